// The word as sequences of key presses: what a user types, what the word then
// holds slot by slot, and the sum and result text it shows.
#include "word.h"

#include "key_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const int DEL = KEY_DELETE;

// The keys typed in order, the slots they must leave filled, and the great sum.
struct Case
{
    const char* name;
    std::vector<int> keys;
    std::vector<int> letters; // the slots that hold letters; all others must read 0
    int sum;
};

std::vector<int> Repeat(int key, int times)
{
    return std::vector<int>(static_cast<std::size_t>(times), key);
}

// Takes the first sequence by value and returns it with the second appended.
std::vector<int> Then(std::vector<int> first, const std::vector<int>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Inclusive at both ends, so Range(1, 22) is all 22 letter keys.
std::vector<int> Range(int from, int to)
{
    std::vector<int> keys;
    for (int key = from; key <= to; ++key)
        keys.push_back(key);
    return keys;
}

// The keys of the five final forms and of the thousand-Aleph.
const std::vector<int> kFinalsAndThousand = {24, 25, 26, 27, 28, 29};

// These rows pin how AddLetter behaves. Delete drops the last slot and does nothing on an empty
// word. Space takes a slot worth 0. A word holds 32 letters and ignores any more, yet Delete still
// works on a full word. An index outside 0..29 takes no slot, even when the word is full. "delete
// then retype" is Aleph then Tav, 1 + 400 = 401.
const Case kCases[] = {
    {"empty word", {}, {}, 0},
    {"Aleph Beth Guimel", {1, 2, 3}, {1, 2, 3}, 6},
    {"delete on an empty word", {DEL}, {}, 0},
    {"deletes beyond the word's start", {5, DEL, DEL, DEL}, {}, 0},
    {"delete frees the last slot", {1, 2, 3, DEL}, {1, 2}, 3},
    {"delete then retype", {1, 2, DEL, 22}, {1, 22}, 401},
    {"three spaces", {0, 0, 0}, {0, 0, 0}, 0},
    {"space between letters", {5, 0, 6}, {5, 0, 6}, 11},
    {"the 22 base letters", Range(1, 22), Range(1, 22), 1495},
    {"every wordable key", Then(Range(1, 22), kFinalsAndThousand),
     Then(Range(1, 22), kFinalsAndThousand), 5995},
    {"32 thousand-Alephs", Repeat(29, 32), Repeat(29, 32), 32000},
    {"the 33rd letter is ignored", Then(Repeat(29, 32), {1}), Repeat(29, 32), 32000},
    {"a full word still deletes", Then(Repeat(29, 33), {DEL}), Repeat(29, 31), 31000},
    {"out-of-range indices change nothing", {2, -1, 30, INT_MAX, INT_MIN, 1000, 3}, {2, 3}, 5},
    {"out-of-range on a full word", Then(Repeat(1, 32), {-5, 99}), Repeat(1, 32), 32},
};

// Lets googletest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class WordSequence : public testing::TestWithParam<Case>
{
};

TEST_P(WordSequence, HoldsTheTypedLettersAndTheirSum)
{
    const Case& c = GetParam();
    CWord word;
    for (int key : c.keys)
        word.AddLetter(key);

    // ASSERT here means the loop below only indexes c.letters below its size.
    ASSERT_EQ(word.m_count, static_cast<int>(c.letters.size()));
    for (int slot = 0; slot < MAX_LETTERS; ++slot)
    {
        // Slots past the count must read 0, so Delete has to clear the slot it frees.
        const int expected = slot < word.m_count ? c.letters[static_cast<std::size_t>(slot)] : 0;
        EXPECT_EQ(word.m_letters[slot], expected) << "slot " << slot;
    }
    EXPECT_EQ(word.WordSum(), c.sum);
    EXPECT_EQ(std::string(ResultText(word.WordSum())), ' ' + std::to_string(c.sum) + ' ');
}

// googletest accepts only letters, digits and underscores in parameter names, so every other
// character becomes '_'. The names must still differ from each other after that.
std::string CaseName(const testing::TestParamInfo<Case>& param)
{
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Typing, WordSequence, testing::ValuesIn(kCases), CaseName);

TEST(Word, ClearEmptiesEverySlot)
{
    CWord word;
    for (int key : Repeat(17, 32))
        word.AddLetter(key);
    word.Clear();
    EXPECT_EQ(word.m_count, 0);
    for (int letter : word.m_letters)
        EXPECT_EQ(letter, 0);
    EXPECT_EQ(word.WordSum(), 0);
    // After Clear the word fills from slot 0 again.
    word.AddLetter(4);
    EXPECT_EQ(word.m_count, 1);
    EXPECT_EQ(word.WordSum(), 4);
}

TEST(Word, ResultTextHasOneBlankEachSideAndNoPadding)
{
    EXPECT_STREQ(ResultText(0), " 0 ");
    EXPECT_STREQ(ResultText(6), " 6 ");
    EXPECT_STREQ(ResultText(32000), " 32000 ");
}

// Words under the four ways of counting, each written by its letters' keys.
struct MethodCase
{
    const char* name;
    std::vector<int> keys;
    int sums[METHOD_COUNT]; // great, standard, ordinal, reduced
};

// Shalom under each method: great 300 + 30 + 6 + 600 = 936, standard 300 + 30 + 6 + 40 = 376,
// ordinal 21 + 12 + 6 + 24 = 63, reduced 3 + 3 + 6 + 4 = 16. Tav Qoph gives 500, 41 and 5, where
// reducing drops the zeros.
const MethodCase kMethodCases[] = {
    {"Shalom, Shin Lamed Vav final Mem", {21, 12, 6, 25}, {936, 376, 63, 16}},
    {"the five final forms", {24, 25, 26, 27, 28}, {3500, 280, 125, 28}},
    {"the thousand-Aleph, a space and Aleph", {29, KEY_SPACE, 1}, {1001, 1001, 2, 2}},
    {"Tav Qoph, where the zeros go", {22, 19}, {500, 500, 41, 5}},
    {"the empty word", {}, {0, 0, 0, 0}},
};

TEST(WordSum, UnderEachMethod)
{
    for (const MethodCase& c : kMethodCases)
    {
        CWord word;
        for (int key : c.keys)
            word.AddLetter(key);
        for (int method = 0; method < METHOD_COUNT; ++method)
            EXPECT_EQ(word.WordSum(method), c.sums[method]) << c.name << ", method " << method;
        // With no argument, with METHOD_COUNT and with -1 the sum is the great one.
        EXPECT_EQ(word.WordSum(), c.sums[METHOD_GREAT]) << c.name << ": the default is great";
        EXPECT_EQ(word.WordSum(METHOD_COUNT), c.sums[METHOD_GREAT]) << c.name << ": out of range";
        EXPECT_EQ(word.WordSum(-1), c.sums[METHOD_GREAT]) << c.name << ": out of range";
    }
}

} // namespace
