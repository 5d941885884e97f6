// Repainting a dialog of 30 owner-drawn buttons, as the calculator's keyboard
// is repainted after a colour switch: RedrawWindow of the dialog with
// invalidate, erase and update-now, the parent erasing and every button
// asking its owner with WM_DRAWITEM.
#include "headless_host.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

INT_PTR CALLBACK KeysProc(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_DRAWITEM)
        return FALSE;
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    DrawFrameControl(item->hDC, &item->rcItem, DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((item->itemState & ODS_SELECTED) != 0 ? DFCS_PUSHED : 0u));
    return TRUE;
}

// An empty extended template: the keys are made by code, as the program does.
struct EmptyTemplate
{
    alignas(4) WORD words[16] = {1, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

void BM_RepaintThirtyOwnerDrawnButtons(benchmark::State& state)
{
    orva::host::HeadlessHost host;
    EmptyTemplate t;
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    std::memcpy(&t.words[6], &style, sizeof style); // after the help id and extended style
    t.words[11] = 680 * 4 / 8; // a client as large as the calculator's, in system font units
    t.words[12] = 360 * 8 / 16;
    HWND dialog = CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(&t), nullptr, &KeysProc, 0);
    if (dialog == nullptr)
    {
        state.SkipWithError("the dialog was not created");
        return;
    }
    for (int i = 0; i < 30; ++i)
        CreateWindowExA(0, "Button", "", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, 10 + (i % 10) * 40,
                        60 + (i / 10) * 40, 36, 36, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(10000 + i)),
                        GetModuleHandleA(nullptr), nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    for (auto _ : state)
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    DestroyWindow(dialog);
}
BENCHMARK(BM_RepaintThirtyOwnerDrawnButtons);

} // namespace
