// The calculator as a program of its own in the headless host, for the runs
// a test makes in another process: a copy under another file name has another
// application name, and a run as an ordinary user meets a hive it may only
// read. The hive is the one the environment names.
//
//   orvanume SWITCHES
//
// It clicks Aleph and writes a line naming the strip the screen shows
// ("colour", "black" or "neither"); then, SWITCHES times, it switches the
// colour mode in the About box and writes the line again; then it clicks
// Exit. The exit status is 0 when the program ended right after that.
#include "calculator_screen.h"

#include "resource.h"

#include <cstdio>
#include <cstdlib>

using namespace orva::test;

namespace
{

void WriteStripShown(ProgramRun& p)
{
    const std::optional<Strip> shown = StripShown(p, {1});
    std::printf("%s\n", shown ? NameOf(*shown) : "neither");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int switches = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<ProgramRun::Step> steps = {[](ProgramRun& p) { p.ClickKey(1); }};
    for (int i = 0; i < switches; ++i)
    {
        steps.push_back(WriteStripShown);
        Append(steps, SwitchColorMode());
    }
    steps.push_back(WriteStripShown);
    steps.push_back([](ProgramRun& p) { p.Click(p.Control(IDOK)); });
    ProgramRun run{ProgramRun::InheritedHive{}};
    return run.Run(std::move(steps)) ? 0 : 1;
}
