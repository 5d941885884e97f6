// From a dialog template to windows: the template's font and base units, the
// dialog window at its place, the controls in template order with WM_SETFONT,
// then WM_INITDIALOG and the first focus. CreateDialogIndirectParam and
// CreateDialogParam.
#include "user/dialogs/dialogs.h"

#include "user/core/window_system.h"

#include "kernel/ansi_text.h"
#include "kernel/dialog_template.h"
#include "kernel/resource_bytes.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace orva::user::dialogs
{
namespace
{

using kernel::DialogItemTemplate;
using kernel::DialogTemplate;
using kernel::NameOrOrdinal;

// How many screens wide or high a dialog or control may be; anything larger
// is refused as the nonsense it is.
constexpr int kScreensAtMost = 4;

// A class or title named by text or ordinal, as CreateWindowEx takes it. An
// ordinal title travels as 0xFF and the ordinal's two bytes, which a static
// control reads as the resource id of its image.
struct NameArgument
{
    std::string text;
    LPCSTR pointer = nullptr;
};

NameArgument ClassArgument(const NameOrOrdinal& name)
{
    NameArgument a;
    switch (name.kind)
    {
    case NameOrOrdinal::Kind::Ordinal:
        switch (name.ordinal)
        {
        case kernel::kButtonClassOrdinal:
            a.text = "Button";
            break;
        case kernel::kEditClassOrdinal:
            a.text = "Edit";
            break;
        case kernel::kStaticClassOrdinal:
            a.text = "Static";
            break;
        case kernel::kListBoxClassOrdinal:
            a.text = "ListBox";
            break;
        case kernel::kScrollBarClassOrdinal:
            a.text = "ScrollBar";
            break;
        case kernel::kComboBoxClassOrdinal:
            a.text = "ComboBox";
            break;
        default:
            a.pointer = MAKEINTATOM(name.ordinal);
            return a;
        }
        break;
    case NameOrOrdinal::Kind::Name:
        a.text = kernel::ToAnsi(name.name);
        break;
    case NameOrOrdinal::Kind::None:
        a.pointer = WC_DIALOG;
        return a;
    }
    a.pointer = nullptr;
    return a;
}

std::string TitleArgument(const NameOrOrdinal& title)
{
    switch (title.kind)
    {
    case NameOrOrdinal::Kind::Ordinal:
        return std::string{'\xFF', static_cast<char>(LOBYTE(title.ordinal)),
                           static_cast<char>(HIBYTE(title.ordinal))};
    case NameOrOrdinal::Kind::Name:
        return kernel::ToAnsi(title.name);
    case NameOrOrdinal::Kind::None:
        break;
    }
    return {};
}

LPCSTR Pointer(const NameArgument& a)
{
    return a.pointer != nullptr ? a.pointer : a.text.c_str();
}

// The font the template names, at 96 dots per inch.
LOGFONTA TemplateLogFont(const DialogTemplate& t)
{
    LOGFONTA lf{};
    lf.lfHeight = -MulDivRounded(t.pointSize, 96, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = static_cast<BYTE>(t.italic != 0);
    lf.lfCharSet = static_cast<BYTE>(t.charSet);
    std::strncpy(lf.lfFaceName, kernel::ToAnsi(t.typeface).c_str(), LF_FACESIZE - 1);
    return lf;
}

bool Absurd(int width, int height)
{
    return width < 0 || height < 0 ||
           width > kScreensAtMost * std::max(1, GetSystemMetrics(SM_CXSCREEN)) ||
           height > kScreensAtMost * std::max(1, GetSystemMetrics(SM_CYSCREEN));
}

DWORD DialogStyle(const DialogTemplate& t)
{
    DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    if ((style & DS_CONTROL) != 0)
    {
        // A dialog inside another dialog has neither caption nor frame.
        style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
        style |= WS_CHILD;
    }
    return style;
}

DWORD DialogExStyle(const DialogTemplate& t)
{
    DWORD ex = t.exStyle;
    if ((t.style & DS_MODALFRAME) != 0)
        ex |= WS_EX_DLGMODALFRAME;
    if ((t.style & DS_CONTEXTHELP) != 0)
        ex |= WS_EX_CONTEXTHELP;
    if ((t.style & DS_SYSMODAL) != 0)
        ex |= WS_EX_TOPMOST;
    if ((t.style & DS_CONTROL) != 0)
        ex |= WS_EX_CONTROLPARENT;
    return ex;
}

// The dialog's window rectangle: the template gives the client area in
// dialog units, relative to the owner's client area unless DS_ABSALIGN; a
// top-level dialog is then kept on the screen.
std::optional<RECT> DialogRect(const DialogTemplate& t, SIZE units, DWORD style, DWORD exStyle,
                               HWND parent)
{
    const int width = MulDivRounded(t.cx, units.cx, 4);
    const int height = MulDivRounded(t.cy, units.cy, 8);
    if (Absurd(width, height))
        return std::nullopt;
    RECT r{0, 0, width, height};
    OffsetRect(&r, MulDivRounded(t.x, units.cx, 4), MulDivRounded(t.y, units.cy, 8));
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const bool child = (style & WS_CHILD) != 0;
    if (!child && (t.style & DS_ABSALIGN) == 0 && parent != nullptr)
    {
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    if (child)
        return r;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if ((t.style & DS_CENTER) != 0)
        SetRect(&r, (screenWidth - w) / 2, (screenHeight - h) / 2, 0, 0);
    else if ((t.style & DS_CENTERMOUSE) != 0)
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        SetRect(&r, cursor.x - w / 2, cursor.y - h / 2, 0, 0);
    }
    r.left = std::max(0, std::min(r.left, screenWidth - w));
    r.top = std::max(0, std::min(r.top, screenHeight - h));
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// Every dialog has the three-dimensional look that version 4.0 programs get
// whether or not the template asks for DS_3DLOOK: a control's flat border
// becomes the sunken client edge.
DWORD ItemStyle(const DialogItemTemplate& item)
{
    return (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP | WS_BORDER);
}

DWORD ItemExStyle(const DialogItemTemplate& item)
{
    DWORD ex = item.exStyle | WS_EX_NOPARENTNOTIFY;
    if ((item.style & WS_BORDER) != 0)
        ex |= WS_EX_CLIENTEDGE;
    return ex;
}

// One control at its place; the template's font, if any, sent to it.
bool CreateItem(HWND dialog, HINSTANCE instance, const DialogItemTemplate& item, SIZE units,
                HFONT font)
{
    const int x = MulDivRounded(item.x, units.cx, 4);
    const int y = MulDivRounded(item.y, units.cy, 8);
    const int cx = MulDivRounded(item.cx, units.cx, 4);
    const int cy = MulDivRounded(item.cy, units.cy, 8);
    if (Absurd(cx, cy))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const NameArgument windowClass = ClassArgument(item.windowClass);
    if (item.windowClass.kind == NameOrOrdinal::Kind::None)
    {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return false;
    }
    const std::string title = TitleArgument(item.title);
    void* creationData =
        item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND control = CreateWindowExA(
        ItemExStyle(item), Pointer(windowClass), title.c_str(), ItemStyle(item), x, y, cx, cy,
        dialog, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)), instance, creationData);
    if (control == nullptr)
        return false;
    if (font != nullptr)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return IsWindow(dialog) != FALSE;
}

HWND Fail(HWND dialog, HFONT font)
{
    const DWORD error = GetLastError();
    if (dialog != nullptr && IsWindow(dialog))
        DestroyWindow(dialog);
    else if (font != nullptr)
        DeleteObject(font);
    SetLastError(error);
    return nullptr;
}

// The phases of CreateFromTemplate, in their order.

std::optional<DialogTemplate> ParseTemplate(std::span<const BYTE> bytes)
{
    std::optional<DialogTemplate> parsed = kernel::ParseDialogTemplate(bytes);
    if (!parsed)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return parsed;
}

// The template's font, made before the dialog so that its base units can place
// it; without one, the system font's units.
struct TemplateFont
{
    HFONT font = nullptr;
    SIZE units{};
};

TemplateFont MakeTemplateFont(const DialogTemplate& t)
{
    TemplateFont made;
    const LOGFONTA asked = TemplateLogFont(t);
    if (t.hasFont)
        made.font = CreateFontIndirectA(&asked);
    made.units = BaseUnitsOf(made.font, t.hasFont ? &asked : nullptr);
    return made;
}

// The dialog window's styles and rectangle; nothing, with the error set, for a
// size out of reason.
struct DialogFrame
{
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT place{};
};

std::optional<DialogFrame> FrameOf(const DialogTemplate& t, SIZE units, HWND parent)
{
    DialogFrame frame{DialogStyle(t), DialogExStyle(t), {}};
    const std::optional<RECT> place = DialogRect(t, units, frame.style, frame.exStyle, parent);
    if (!place)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    frame.place = *place;
    return frame;
}

HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& t, const DialogFrame& frame,
                        HWND parent, LPARAM param)
{
    const NameArgument windowClass = ClassArgument(t.windowClass);
    const std::string title = kernel::ToAnsi(t.title);
    const RECT& r = frame.place;
    return CreateWindowExA(frame.exStyle, Pointer(windowClass), title.c_str(), frame.style, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, parent, nullptr, instance,
                           reinterpret_cast<LPVOID>(param));
}

// The dialog manager's state for the new window, which owns the template's
// font from now on, and the dialog procedure DefDlgProc calls.
void AttachState(HWND dialog, const TemplateFont& font, DLGPROC proc, DialogRun run)
{
    DialogState& state = StateOf(dialog);
    state.modal = run == DialogRun::Modal;
    state.font = font.font;
    state.ownsFont = font.font != nullptr;
    state.baseUnits = font.units;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
}

// The phases from here on may see the dialog destroyed by its own procedure;
// each says whether it is still there.

bool SendTemplateFont(HWND dialog, HFONT font)
{
    if (font == nullptr)
        return true;
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return IsWindow(dialog) != FALSE;
}

// The controls in template order; with DS_NOFAILCREATE one that cannot be
// made is left out.
bool CreateItems(HWND dialog, HINSTANCE instance, const DialogTemplate& t, const TemplateFont& font)
{
    for (const DialogItemTemplate& item : t.items)
    {
        if (CreateItem(dialog, instance, item, font.units, font.font))
            continue;
        if ((t.style & DS_NOFAILCREATE) == 0 || !IsWindow(dialog))
            return false;
    }
    return true;
}

// The first push button with the default style names the default id.
int DefaultIdOf(HWND dialog)
{
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if ((SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0)
            return GetDlgCtrlID(c);
    return 0;
}

// WM_INITDIALOG, offering the control that would take the focus; its answer,
// or nothing when the dialog did not survive it.
std::optional<LRESULT> SendInitDialog(HWND dialog, LPARAM param)
{
    HWND first = FirstFocusControl(dialog);
    const LRESULT wantsFocus =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog))
        return std::nullopt;
    return wantsFocus;
}

// Ended there, a modal box is destroyed by its loop before it is shown or focused.
bool EndedWhileModal(HWND dialog)
{
    const DialogState* state = FindState(dialog);
    return state != nullptr && state->modal && state->ended;
}

// A dialog procedure that answered WM_INITDIALOG with FALSE set the focus
// itself, or wants none.
void SetFirstFocus(HWND dialog, bool wanted)
{
    if (!wanted)
    {
        if (DialogState* state = FindState(dialog))
            state->focusDeclined = true;
        return;
    }
    // The focus control may have changed during initialisation.
    HWND first = FirstFocusControl(dialog);
    if (DialogState* state = FindState(dialog))
        state->savedFocus = first;
    if (first != nullptr && GetActiveWindow() == GetAncestor(dialog, GA_ROOT))
        SetDialogFocus(dialog, first);
}

// A template with WS_VISIBLE is shown once the dialog is initialised.
bool ShowIfVisible(HWND dialog, const DialogTemplate& t)
{
    if ((t.style & WS_VISIBLE) == 0 || IsWindowVisible(dialog))
        return true;
    ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) != FALSE;
}

} // namespace

HWND CreateFromTemplate(HINSTANCE instance, std::span<const BYTE> bytes, HWND parent, DLGPROC proc,
                        LPARAM param, DialogRun run)
{
    if (parent == GetDesktopWindow())
        parent = nullptr;
    if (parent != nullptr && !CheckLiveWindow(parent))
        return nullptr;
    const std::optional<DialogTemplate> parsed = ParseTemplate(bytes);
    if (!parsed)
        return nullptr;
    const DialogTemplate& t = *parsed;

    const TemplateFont font = MakeTemplateFont(t);
    const std::optional<DialogFrame> frame = FrameOf(t, font.units, parent);
    HWND dialog = frame ? CreateDialogWindow(instance, t, *frame, parent, param) : nullptr;
    if (dialog == nullptr)
        return Fail(nullptr, font.font);
    AttachState(dialog, font, proc, run);

    if (!SendTemplateFont(dialog, font.font))
        return nullptr;
    if (!CreateItems(dialog, instance, t, font))
        return Fail(dialog, nullptr);
    if (DialogState* state = FindState(dialog))
        state->defaultId = DefaultIdOf(dialog);
    const std::optional<LRESULT> wantsFocus = SendInitDialog(dialog, param);
    if (!wantsFocus)
        return nullptr;
    if (EndedWhileModal(dialog))
        return dialog;
    SetFirstFocus(dialog, *wantsFocus != 0);
    return ShowIfVisible(dialog, t) ? dialog : nullptr;
}

std::span<const BYTE> NamedTemplateBytes(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResourceA(instance, name, RT_DIALOG);
    if (found == nullptr)
        return {};
    const void* data = LockResource(LoadResource(instance, found));
    if (data == nullptr)
        return {};
    const DWORD size = SizeofResource(instance, found);
    if (size == 0)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND); // an empty template is none
    return {static_cast<const BYTE*>(data), size};
}

} // namespace orva::user::dialogs

using namespace orva::user::dialogs;

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (lpTemplate == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateFromTemplate(hInstance, orva::kernel::TemplateBytesAt(hInstance, lpTemplate),
                              hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    const std::span<const BYTE> bytes = NamedTemplateBytes(hInstance, lpTemplateName);
    if (bytes.empty())
        return nullptr;
    return CreateFromTemplate(hInstance, bytes, hWndParent, lpDialogFunc, dwInitParam);
}
