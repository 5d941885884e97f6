// The whole calculator in the headless host: one key press, from the click
// at the key's screen position to the repainted screen presented to the host,
// and the start-up, from the framework's entry to the first complete frame.
// The "Counted" variants run a fixed number of operations for
// callgrind_counts.sh, which takes the instructions of an operation from the
// difference between runs of N and 2N.
#include "calculator_session.h"
#include "callgrind_marks.h"

#include "resource.h"
#include "word.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

using orva::bench::CalculatorSession;
using orva::bench::CountedStretches;

namespace
{

const int ALEPH = 1;

std::int64_t Pixels(const std::vector<orva::host::Rect>& rects)
{
    std::int64_t pixels = 0;
    for (const orva::host::Rect& r : rects)
        pixels += static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
    return pixels;
}

struct PressTotals
{
    std::int64_t presses = 0;
    std::int64_t presents = 0;
    std::int64_t pixels = 0;
    std::vector<orva::host::Rect> lastPress;
};

// Presses Aleph again and again, each press measured alike: the pointer
// already rests on the key and the key has the focus, so neither the hover
// field nor the focus has anything new to show, and the word has room, so
// the press adds a letter and changes the sum. The word's first press (which
// brings the pointer and the focus to the key) and the click on Clear once
// it is full are not measured, and timing pauses around them. `another`
// says whether one more measured press is wanted. A press that presented
// more than once counts the pixels of its last present only; `presents`
// shows whether that happened.
PressTotals PressAleph(CalculatorSession& session, const std::function<bool()>& another,
                       const std::function<void()>& pause, const std::function<void()>& resume)
{
    PressTotals totals;
    CountedStretches counted;
    POINT key{};
    POINT clear{};
    bool located = false;
    int letters = 0;
    bool measuring = false;
    bool paused = false;
    std::size_t presentsBefore = 0;
    session.Run(
        [&]
        {
            orva::host::HeadlessHost& host = session.Host();
            if (measuring)
            {
                counted.End();
                measuring = false;
                totals.presents += static_cast<std::int64_t>(host.PresentCount() - presentsBefore);
                totals.pixels += Pixels(host.LastPresentedRects());
                totals.lastPress = host.LastPresentedRects();
            }
            if (!located)
            {
                key = CalculatorSession::CentreOf(session.Control(IDC_KEY_FIRST + ALEPH));
                clear = CalculatorSession::CentreOf(session.Control(IDC_CLEAR));
                located = true;
            }
            // The first press of a word and the Clear after a full one are
            // not measured.
            if (letters == 0 || letters == MAX_LETTERS)
            {
                if (totals.presses > 0 && !paused)
                {
                    pause();
                    paused = true;
                }
                session.ClickAt(letters == 0 ? key : clear);
                letters = letters == 0 ? 1 : 0;
                return true;
            }
            if (paused)
            {
                resume();
                paused = false;
            }
            if (!another())
                return false;
            presentsBefore = host.PresentCount();
            measuring = true;
            counted.Begin();
            session.ClickAt(key);
            ++letters;
            ++totals.presses;
            return true;
        });
    return totals;
}

std::string Describe(const std::vector<orva::host::Rect>& rects)
{
    std::string text;
    for (const orva::host::Rect& r : rects)
    {
        char one[64];
        std::snprintf(one, sizeof one, "%s%dx%d@%d,%d", text.empty() ? "" : " ", r.right - r.left,
                      r.bottom - r.top, r.left, r.top);
        text += one;
    }
    return text;
}

void ReportPresses(benchmark::State& state, const PressTotals& totals)
{
    if (totals.presses == 0)
    {
        state.SkipWithError("the calculator never took a key press");
        return;
    }
    const double presses = static_cast<double>(totals.presses);
    state.counters["presents"] = static_cast<double>(totals.presents) / presses;
    state.counters["pixels"] = static_cast<double>(totals.pixels) / presses;
    state.SetItemsProcessed(totals.presses);
    // Where the last press reached the screen, in the dialog's surface.
    state.SetLabel("last press presented " + Describe(totals.lastPress));
}

void KeyPress(benchmark::State& state)
{
    CalculatorSession session;
    const PressTotals totals = PressAleph(
        session, [&] { return state.KeepRunning(); }, [&] { state.PauseTiming(); },
        [&] { state.ResumeTiming(); });
    ReportPresses(state, totals);
}
BENCHMARK(KeyPress)->Unit(benchmark::kMicrosecond);

void KeyPressesCounted(benchmark::State& state)
{
    PressTotals totals;
    for (auto _ : state)
    {
        CalculatorSession session;
        std::int64_t left = state.range(0);
        totals = PressAleph(
            session, [&] { return left-- > 0; }, [] {}, [] {});
    }
    ReportPresses(state, totals);
}
BENCHMARK(KeyPressesCounted)->Arg(62)->Arg(124)->Iterations(1)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct StartUp
{
    bool shown = false;
    double seconds = 0;    // on the clock
    double cpuSeconds = 0; // of this thread, which a loaded machine inflates less
    std::size_t presents = 0;
    std::vector<orva::host::Rect> lastPresented;
};

// One run of the program: timed and counted from the framework's entry until
// it first waits for input, by which time the dialog is shown and every
// change presented; then it is closed, outside the measurement.
StartUp StartOnce(CalculatorSession& session)
{
    StartUp result;
    CountedStretches counted;
    const std::size_t presentsBefore = session.Host().PresentCount();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    counted.Begin();
    session.Run(
        [&]
        {
            counted.End();
            result.cpuSeconds = ThreadCpuSeconds() - cpuStart;
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.presents = session.Host().PresentCount() - presentsBefore;
            result.lastPresented = session.Host().LastPresentedRects();
            result.shown = IsWindowVisible(session.Calculator()) != FALSE && result.presents > 0;
            return false;
        });
    return result;
}

void ReportStartUp(benchmark::State& state, const StartUp& last)
{
    if (!last.shown)
    {
        state.SkipWithError("the calculator was not shown and presented");
        return;
    }
    // The pixels of the last present, as for a key press.
    state.counters["presents"] = static_cast<double>(last.presents);
    state.counters["pixels"] = static_cast<double>(Pixels(last.lastPresented));
    state.SetLabel("last present " + Describe(last.lastPresented));
}

void StartUpToFirstFrame(benchmark::State& state)
{
    CalculatorSession session;
    StartUp last;
    double cpuMilliseconds = 0;
    for (auto _ : state)
    {
        last = StartOnce(session);
        state.SetIterationTime(last.seconds);
        cpuMilliseconds += last.cpuSeconds * 1e3;
        if (!last.shown)
            break;
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuMilliseconds, benchmark::Counter::kAvgIterations);
    ReportStartUp(state, last);
}
BENCHMARK(StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartUpsCounted(benchmark::State& state)
{
    StartUp last;
    for (auto _ : state)
    {
        CalculatorSession session;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            last = StartOnce(session);
    }
    state.SetItemsProcessed(state.range(0));
    ReportStartUp(state, last);
}
BENCHMARK(StartUpsCounted)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
