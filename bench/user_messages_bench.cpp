// The window system's message paths, timed per operation: a posted message
// going round the queue to its window procedure, and a click travelling from
// the host through hit testing and routing to the window's button messages.
#include <windows.h>

#include "headless_host.h"
#include "run_until_idle.h"

#include <benchmark/benchmark.h>

namespace
{

long g_handled = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER || msg == WM_LBUTTONUP)
        ++g_handled;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

struct BenchWindow
{
    BenchWindow()
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CountingProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchWindow";
        RegisterClassExA(&wc);
        top = CreateWindowExA(0, "BenchWindow", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
        // A row of children, so hit testing has something to look through.
        for (int i = 0; i < 30; ++i)
            CreateWindowExA(
                0, "BenchWindow", "", WS_CHILD | WS_VISIBLE, (i % 10) * 30, (i / 10) * 30, 28, 28,
                top, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), nullptr, nullptr);
        orva::host::RunUntilIdle();
    }
    ~BenchWindow()
    {
        DestroyWindow(top);
        UnregisterClassA("BenchWindow", nullptr);
    }
    HWND top = nullptr;
};

void PostedMessageRoundTrip(benchmark::State& state)
{
    orva::host::HeadlessHost host;
    BenchWindow window;
    MSG msg;
    for (auto _ : state)
    {
        PostMessageA(window.top, WM_USER, 1, 2);
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageA(&msg);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PostedMessageRoundTrip);

void ClickThroughTheInputPath(benchmark::State& state)
{
    orva::host::HeadlessHost host;
    BenchWindow window;
    for (auto _ : state)
    {
        // Far enough apart in time that no click becomes a double click.
        host.AdvanceClock(1000);
        host.Click({215, 45});
        orva::host::RunUntilIdle();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClickThroughTheInputPath);

} // namespace
