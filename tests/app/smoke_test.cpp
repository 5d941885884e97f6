/*
 * Clicks keys 1, 2 and 3 and hovers over key 12, then expects the result field to read " 6 "
 * before OK closes the calculator. Each lambda is one step of the run, and two of the steps save a
 * screenshot as PNG.
 */
#include "program_run.h"

#include "resource.h"

#include <gtest/gtest.h>

using namespace orva::test;

TEST(Smoke, Starts)
{
    ProgramRun run;
    run.Run({
        [](ProgramRun& p)
        {
            WritePng("/tmp/orva_start.png", p.Screen());
            p.ClickKey(1);
        },
        [](ProgramRun& p) { p.ClickKey(2); },
        [](ProgramRun& p)
        {
            p.ClickKey(3);
            p.MoveOver(p.Key(12));
        },
        [](ProgramRun& p)
        {
            WritePng("/tmp/orva_6.png", p.Screen());
            EXPECT_EQ(p.FieldText(IDC_RESULT), " 6 ");
            p.Click(GetDlgItem(p.Calculator(), IDOK));
        },
    });
    EXPECT_FALSE(run.RanOutOfSteps());
}
