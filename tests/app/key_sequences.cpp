/*
 * Builds the table of typed sequences and performs each of their actions on a ProgramRun. The
 * Letter values are key indices that ProgramRun's key methods take. Click, DoubleClick, Hover,
 * Repeated and Then compose the action lists, and Action::Do turns each kind into one ProgramRun
 * call, with Clear going to the IDC_CLEAR button.
 */
#include "key_sequences.h"

#include "resource.h"

namespace orva::test
{
namespace
{

// These are key indices, not numeric values. The gaps are keys that no sequence names.
enum Letter
{
    Space = 0,
    Aleph = 1,
    Beth = 2,
    Guimel = 3,
    Heh = 5,
    Vav = 6,
    Lamed = 12,
    Tav = 22,
    Delete = 23,
    ThousandAleph = 29,
};

Action Click(int key)
{
    return {Action::Click, key};
}
Action DoubleClick(int key)
{
    return {Action::DoubleClick, key};
}
// A dx of 0 hovers the key's centre, and dx shifts the pointer left or right of it.
Action Hover(int key, int dx = 0)
{
    return {Action::Hover, key, dx};
}
const Action kClear{Action::Clear};

std::vector<Action> Repeated(const Action& action, int times)
{
    return std::vector<Action>(static_cast<std::size_t>(times), action);
}

std::vector<Action> Then(std::vector<Action> first, const std::vector<Action>& next)
{
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

} // namespace

void Action::Do(ProgramRun& run) const
{
    switch (kind)
    {
    case Click:
        run.ClickKey(key);
        break;
    case DoubleClick:
        run.DoubleClickKey(key);
        break;
    case Hover:
        run.MoveOverKey(key, dx);
        break;
    case Clear:
        run.Click(run.Control(IDC_CLEAR));
        break;
    }
}

// Worked values: Aleph, Beth and Guimel sum to 1 + 2 + 3 = 6. Thirty-two Tavs give 12800, so each
// Tav is 400, and the 33rd letter leaves both the word and the sum unchanged but still sets the
// hover text. A double click on Lamed types two Lameds: 2 * 30 = 60, and adding two Alephs gives
// 62. The hover text reads as key index, name, then value after the colon.
const std::vector<KeySequence> kKeySequences = {
    {"nothing pressed yet", {}, "", "", {}},
    {"Aleph Beth Guimel",
     {Click(Aleph), Click(Beth), Click(Guimel)},
     " 6 ",
     " 2 Guimel : 3",
     {Aleph, Beth, Guimel}},
    {"Clear after a word", {Click(Aleph), Click(Beth), kClear}, " 0 ", " 1 Beth : 2", {}},
    {"Clear before any key", {kClear}, " 0 ", "", {}},
    {"a 33rd letter is ignored", Then(Repeated(Click(Tav), 32), {Click(Aleph)}), " 12800 ",
     " 0 Aleph : 1", std::vector<int>(32, Tav)},
    {"thirty-two thousand-Alephs", Repeated(Click(ThousandAleph), 32), " 32000 ", " 1 Aleph : 1000",
     std::vector<int>(32, ThousandAleph)},
    {"Delete takes the last letter",
     {Click(Aleph), Click(Beth), Click(Delete)},
     " 1 ",
     "Delete last letter",
     {Aleph}},
    {"Delete on an empty word", {Click(Delete)}, " 0 ", "Delete last letter", {}},
    {"more Deletes than letters",
     {Click(Heh), Click(Delete), Click(Delete), Click(Vav)},
     " 6 ",
     " 5 Vav : 6",
     {Vav}},
    {"spaces stand in the word",
     {Click(Aleph), Click(Space), Click(Space), Click(Beth)},
     " 3 ",
     " 1 Beth : 2",
     {Aleph, Space, Space, Beth}},
    {"hovering one key again and again",
     {Hover(Aleph), Hover(Aleph, 5), Hover(Aleph, -5)},
     "",
     " 0 Aleph : 1",
     {}},
    {"hovering another key", {Hover(Aleph), Hover(Beth)}, "", " 1 Beth : 2", {}},
    {"hovering the last key again after Clear",
     {Click(Beth), kClear, Hover(Beth)},
     " 0 ",
     " 1 Beth : 2",
     {}},
    {"hovering another key after Clear",
     {Click(Beth), kClear, Hover(Guimel)},
     " 0 ",
     " 2 Guimel : 3",
     {}},
    {"a double click on Lamed is two Lameds",
     {DoubleClick(Lamed)},
     " 60 ",
     " 11 Lamed : 30",
     {Lamed, Lamed}},
    {"double clicks on two keys",
     {DoubleClick(Lamed), DoubleClick(Aleph)},
     " 62 ",
     " 0 Aleph : 1",
     {Lamed, Lamed, Aleph, Aleph}},
};

// Prints only the name, which is what gtest shows for a failing row.
std::ostream& operator<<(std::ostream& out, const KeySequence& sequence)
{
    return out << sequence.name;
}

} // namespace orva::test
