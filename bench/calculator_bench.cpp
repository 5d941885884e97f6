// The whole calculator in the headless host: one key press, from the click
// at the key's screen position to the repainted screen presented to the host,
// and the start-up, from the framework's entry to the first complete frame.
// The "Counted" variants run a fixed number of operations for
// callgrind_counts.sh, which takes the instructions of an operation from the
// difference between runs of N and 2N: key presses, start-ups, Clear after a
// word, the colour switch and the About box's round trip.
#include "calculator_session.h"
#include "callgrind_marks.h"

#include "resource.h"
#include "word.h"

#include <windows.h>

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

// What the measured operations presented.
struct Totals
{
    std::int64_t operations = 0;
    std::int64_t presents = 0;
    std::int64_t pixels = 0; // of each operation's last present
    std::vector<orva::host::Rect> lastPresented;

    // One operation's presents, counted from the host's count before it.
    void AddPresented(const orva::host::HeadlessHost& host, std::size_t presentsBefore)
    {
        presents += static_cast<std::int64_t>(host.PresentCount() - presentsBefore);
        pixels += Pixels(host.LastPresentedRects());
        lastPresented = host.LastPresentedRects();
    }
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
Totals PressAleph(CalculatorSession& session, const std::function<bool()>& another,
                  const std::function<void()>& pause, const std::function<void()>& resume)
{
    Totals totals;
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
                totals.AddPresented(host, presentsBefore);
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
                if (totals.operations > 0 && !paused)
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
            ++totals.operations;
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

// `what` names one operation: "press", "operation".
void ReportTotals(benchmark::State& state, const Totals& totals, const std::string& what)
{
    if (totals.operations == 0)
    {
        state.SkipWithError(("the calculator finished no " + what).c_str());
        return;
    }
    const double operations = static_cast<double>(totals.operations);
    state.counters["presents"] = static_cast<double>(totals.presents) / operations;
    state.counters["pixels"] = static_cast<double>(totals.pixels) / operations;
    state.SetItemsProcessed(totals.operations);
    // Where the last one reached the screen, in the dialog's surface.
    state.SetLabel("last " + what + " presented " + Describe(totals.lastPresented));
}

void KeyPress(benchmark::State& state)
{
    CalculatorSession session;
    const Totals totals = PressAleph(
        session, [&] { return state.KeepRunning(); }, [&] { state.PauseTiming(); },
        [&] { state.ResumeTiming(); });
    ReportTotals(state, totals, "press");
}
BENCHMARK(KeyPress)->Unit(benchmark::kMicrosecond);

void KeyPressesCounted(benchmark::State& state)
{
    Totals totals;
    for (auto _ : state)
    {
        CalculatorSession session;
        std::int64_t left = state.range(0);
        totals = PressAleph(
            session, [&] { return left-- > 0; }, [] {}, [] {});
    }
    ReportTotals(state, totals, "press");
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

// An operation as a person does it, given step by step whenever the program
// waits for input: steps that prepare it, not counted, then the steps it is
// made of. Counting stops while the program waits, so the host's wait is left
// out, and the operation ends once the program waits after its last step,
// with everything it changed presented.
struct Operation
{
    using Step = std::function<void(CalculatorSession&)>;
    std::vector<Step> prepare;
    std::vector<Step> steps;
};

// Runs `count` operations one after another in one run of the program.
Totals RunOperations(CalculatorSession& session, const Operation& operation, std::int64_t count)
{
    Totals totals;
    CountedStretches counted;
    std::size_t next = 0; // of the prepare steps, then of the counted ones
    std::size_t presentsBefore = 0;
    session.Run(
        [&]
        {
            counted.End();
            orva::host::HeadlessHost& host = session.Host();
            const std::size_t prepared = operation.prepare.size();
            if (next == prepared + operation.steps.size())
            {
                totals.AddPresented(host, presentsBefore);
                ++totals.operations;
                next = 0;
            }
            if (totals.operations == count)
                return false;
            if (next < prepared)
            {
                operation.prepare[next++](session);
                return true;
            }
            if (next == prepared)
                presentsBefore = host.PresentCount();
            const Operation::Step& step = operation.steps[next++ - prepared];
            counted.Begin();
            step(session);
            return true;
        });
    return totals;
}

void RunCounted(benchmark::State& state, const Operation& operation)
{
    Totals totals;
    for (auto _ : state)
    {
        CalculatorSession session;
        totals = RunOperations(session, operation, state.range(0));
    }
    ReportTotals(state, totals, "operation");
}

void ClickControl(CalculatorSession& session, int id)
{
    session.Click(session.Control(id));
}

void ClickInBox(CalculatorSession& session, int id)
{
    session.Click(GetDlgItem(CalculatorSession::ActiveBox(), id));
}

// Clear after a word of three letters.
void ClearsCounted(benchmark::State& state)
{
    const Operation::Step aleph = [](CalculatorSession& s)
    { ClickControl(s, IDC_KEY_FIRST + ALEPH); };
    RunCounted(state,
               {{aleph, aleph, aleph}, {[](CalculatorSession& s) { ClickControl(s, IDC_CLEAR); }}});
}
BENCHMARK(ClearsCounted)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

// The colour switch: with the About box open (not counted), its check box
// turned over and OK, so the glyph strip is loaded in the other mode and the
// whole calculator repainted. The modes alternate, so an even count switches
// each way as often.
void ColorSwitchesCounted(benchmark::State& state)
{
    RunCounted(state, {{&CalculatorSession::ChooseAbout},
                       {[](CalculatorSession& s) { ClickInBox(s, IDC_COLOR); },
                        [](CalculatorSession& s) { ClickInBox(s, IDOK); }}});
}
BENCHMARK(ColorSwitchesCounted)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// The About box opened from the system menu and closed with OK, nothing
// changed: the calculator repaints what the box covered.
void AboutRoundTripsCounted(benchmark::State& state)
{
    RunCounted(state, {{}, {&CalculatorSession::ChooseAbout, [](CalculatorSession& s) {
                                ClickInBox(s, IDOK);
                            }}});
}
BENCHMARK(AboutRoundTripsCounted)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
