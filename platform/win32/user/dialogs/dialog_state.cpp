// The dialog manager's per-dialog state, kept in a table of its own and
// dropped when the dialog's WM_NCDESTROY reaches DefDlgProc.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include <map>

namespace orva::user::dialogs
{
namespace
{

std::map<HWND, DialogState>& States()
{
    static std::map<HWND, DialogState> states;
    return states;
}

} // namespace

DialogState& StateOf(HWND dialog)
{
    auto& states = States();
    auto it = states.find(dialog);
    if (it == states.end())
    {
        it = states.emplace(dialog, DialogState{}).first;
        it->second.baseUnits = BaseUnitsOf(nullptr);
    }
    return it->second;
}

DialogState* FindState(HWND dialog)
{
    auto& states = States();
    auto it = states.find(dialog);
    if (it == states.end())
        return nullptr;
    // A handle outlives its window only when WM_NCDESTROY never reached us.
    if (!IsLiveWindow(dialog))
    {
        DropState(dialog);
        return nullptr;
    }
    return &it->second;
}

void DropState(HWND dialog)
{
    auto& states = States();
    auto it = states.find(dialog);
    if (it == states.end())
        return;
    if (it->second.ownsFont && it->second.font != nullptr)
        DeleteObject(it->second.font);
    states.erase(it);
}

HWND DialogOfControl(HWND control)
{
    if (!IsLiveWindow(control) || (GetWindowLongA(control, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    HWND parent = GetParent(control);
    return FindState(parent) != nullptr ? parent : nullptr;
}

} // namespace orva::user::dialogs
