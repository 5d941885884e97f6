// What a person types on the calculator, as a table: each sequence of
// clicks, double clicks and hovers over the keys and of Clear, with what the
// result field, the hover field and the word strip show afterwards.
#pragma once

#include "program_run.h"
#include "test_names.h"

#include <ostream>
#include <string>
#include <vector>

namespace orva::test
{

struct Action
{
    enum Kind
    {
        Click,       // a key
        DoubleClick, // a key, through the input path
        Hover,       // the pointer onto a key, off its centre by dx
        Clear,       // the Clear button
    };
    Kind kind;
    int key = 0;
    int dx = 0;

    void Do(ProgramRun& run) const;
};

struct KeySequence
{
    const char* name;
    std::vector<Action> actions;
    std::string result;    // the result field's text afterwards
    std::string hover;     // the hover field's
    std::vector<int> word; // the cells the strip shows, first letter first
};

extern const std::vector<KeySequence> kKeySequences;

// For failure messages.
std::ostream& operator<<(std::ostream& out, const KeySequence& sequence);

} // namespace orva::test
