// The result and hover fields as a person reads them after each sequence of
// the key table: their texts, and their pixels against fields made to show
// the texts the table expects.
#include "calculator_screen.h"
#include "key_sequences.h"
#include "reference_field.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orva::test;

namespace
{

// Each test instance receives one row of kKeySequences through GetParam(). The fixture adds no
// setup of its own.
class Fields : public ::testing::TestWithParam<KeySequence>
{
};

TEST_P(Fields, ShowTheSumAndTheLastKeyHovered)
{
    const KeySequence& sequence = GetParam();
    // Each action becomes one step. ProgramRun runs the steps one per idle turn, in the table's
    // order.
    std::vector<ProgramRun::Step> steps;
    for (const Action& action : sequence.actions)
        steps.push_back([action](ProgramRun& p) { action.Do(p); });

    // These are captured by reference. They are created in the text step and compared in the next
    // step, so the program returns to its message loop between building the reference fields and
    // reading the screen.
    std::unique_ptr<ReferenceField> result, hover;
    steps.push_back(
        [&](ProgramRun& p)
        {
            EXPECT_EQ(p.FieldText(IDC_RESULT), sequence.result);
            EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT), sequence.hover);
            result = std::make_unique<ReferenceField>(p.Control(IDC_RESULT), sequence.result, 0);
            hover = std::make_unique<ReferenceField>(p.Control(IDC_HOVER_TEXT), sequence.hover, 50);
        });
    steps.push_back(
        [&](ProgramRun& p)
        {
            EXPECT_TRUE(SamePixels(p.ScreenArea(ProgramRun::ScreenRect(p.Control(IDC_RESULT))),
                                   result->Pixels(p)))
                << "the result field";
            EXPECT_TRUE(SamePixels(p.ScreenArea(ProgramRun::ScreenRect(p.Control(IDC_HOVER_TEXT))),
                                   hover->Pixels(p)))
                << "the hover field";
            // The reference fields are dropped before the click on Exit, while the program is
            // still running.
            result.reset();
            hover.reset();
            // Exit must be the last step. Without it, Run reports that the program still waits for
            // input after its steps.
            p.Click(p.Control(IDOK));
        });
    ProgramRun run;
    run.Run(std::move(steps));
}

// TestNameOf gives each instance its test name, so a failure names the sequence that failed.
INSTANTIATE_TEST_SUITE_P(KeySequences, Fields, ::testing::ValuesIn(kKeySequences),
                         TestNameOf<KeySequence>);

} // namespace
