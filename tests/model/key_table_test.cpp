// The key table against the alphabet as a reader knows it: labels, values and
// keyboard places are derived here from the letters' names and the row rules,
// not copied from the table under test.
#include "key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A letter's name as the labels spell it, and its standard value.
struct Letter
{
    const char* name;
    int value;
};

// The 22 letters in order: units 1 to 9, tens 10 to 90, hundreds 100 to 400.
const Letter kAlphabet[22] = {
    {"Aleph", 1},  {"Beth", 2},   {"Guimel", 3},  {"Daleth", 4}, {"Heh", 5},   {"Vav", 6},
    {"Zain", 7},   {"Cheth", 8},  {"Teth", 9},    {"Yod", 10},   {"Kaph", 20}, {"Lamed", 30},
    {"Mem", 40},   {"Nun", 50},   {"Samekh", 60}, {"Ayin", 70},  {"Peh", 80},  {"Tzaddi", 90},
    {"Qoph", 100}, {"Resh", 200}, {"Shin", 300},  {"Tav", 400},
};

// Builds " place name : value" from a zero-based place in the alphabet, so LetterLabel(1, 2) is "
// 1 Beth : 2". The value is passed in separately so that the finals can carry their own.
std::string LetterLabel(int place, int value)
{
    return ' ' + std::to_string(place) + ' ' + kAlphabet[place].name + " : " +
           std::to_string(value);
}

struct ExpectedKey
{
    std::string label;
    int value;
    int x;
    int y;
};

// Derives every key from its index. Index 0 is Space, 23 is Delete, 1 is Aleph alone on the top
// row, and 2 to 22 fill three rows of seven. For key 9 (Teth, place 8) the row is (9 - 2) / 7 = 1
// and the column 0, so it sits at (80, 180) with value 9.
ExpectedKey Expected(int key)
{
    if (key == 0)
        return {"Space", 0, 120, 100};
    if (key == 23)
        return {"Delete last letter", 0, 280, 100};
    if (key == 1)
        return {LetterLabel(0, 1), 1, 200, 100};
    if (key <= 22) // three rows of seven from Beth on, 40 pixels apart
    {
        const int place = key - 1;
        const int row = (key - 2) / 7;
        const int column = (key - 2) % 7;
        return {LetterLabel(place, kAlphabet[place].value), kAlphabet[place].value,
                80 + 40 * column, 140 + 40 * row};
    }
    // Final Kaph, Mem, Nun, Peh, Tzaddi and the thousand-Aleph, 46 pixels apart.
    const int finalPlaces[6] = {10, 12, 13, 16, 17, 0};
    // Keys 24 to 29 form one row. Key 28, final Tzaddi, has column 4, value 500 + 400 = 900, place
    // 17 and x 84 + 184 = 268.
    const int column = key - 24;
    const int value = column < 5 ? 500 + 100 * column : 1000;
    const int place = finalPlaces[column];
    // The thousand-Aleph's label is written out because it does not follow LetterLabel's place
    // numbering.
    return {column < 5 ? LetterLabel(place, value) : " 1 Aleph : 1000", value, 84 + 46 * column,
            270};
}

TEST(KeyTable, EveryKeyMatchesTheAlphabet)
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        const ExpectedKey expected = Expected(key);
        SCOPED_TRACE("key " + std::to_string(key));
        // The label is checked both as text and by GetLength, so a stored length that disagrees
        // with the text also fails.
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(g_keyLabels[key])), expected.label);
        EXPECT_EQ(g_keyLabels[key].GetLength(), static_cast<int>(expected.label.size()));
        EXPECT_EQ(g_keyValues[key], expected.value);
        EXPECT_EQ(g_keyX[key], expected.x);
        EXPECT_EQ(g_keyY[key], expected.y);
    }
}

// The labels as the program has always shown them, written out in full:
// built from the rows, they must stay the same bytes.
const char* const kShippedLabels[KEY_COUNT] = {
    "Space",           " 0 Aleph : 1",   " 1 Beth : 2",    " 2 Guimel : 3",      " 3 Daleth : 4",
    " 4 Heh : 5",      " 5 Vav : 6",     " 6 Zain : 7",    " 7 Cheth : 8",       " 8 Teth : 9",
    " 9 Yod : 10",     " 10 Kaph : 20",  " 11 Lamed : 30", " 12 Mem : 40",       " 13 Nun : 50",
    " 14 Samekh : 60", " 15 Ayin : 70",  " 16 Peh : 80",   " 17 Tzaddi : 90",    " 18 Qoph : 100",
    " 19 Resh : 200",  " 20 Shin : 300", " 21 Tav : 400",  "Delete last letter", " 10 Kaph : 500",
    " 12 Mem : 600",   " 13 Nun : 700",  " 16 Peh : 800",  " 17 Tzaddi : 900",   " 1 Aleph : 1000",
};

TEST(KeyTable, LabelsAreByteForByteTheShippedOnes)
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        const std::string shipped = kShippedLabels[key];
        // The string is built from the stored length, not up to the first NUL, so every byte
        // counts.
        EXPECT_EQ(
            std::string(g_keyLabels[key], static_cast<std::size_t>(g_keyLabels[key].GetLength())),
            shipped)
            << "key " << key;
    }
}

TEST(KeyTable, EachPlaceAndEachLetterBelongsToOneKey)
{
    for (int a = 0; a < KEY_COUNT; ++a)
        for (int b = a + 1; b < KEY_COUNT; ++b)
        {
            const CKeyRow& one = g_keyRows[a];
            const CKeyRow& other = g_keyRows[b];
            // A scan code of 0 means no keyboard place and may repeat, and so may a letter of 0.
            EXPECT_TRUE(one.nScanCode == 0 || one.nScanCode != other.nScanCode) << a << ", " << b;
            // The thousand-Aleph is written as Aleph (and a geresh).
            EXPECT_TRUE(one.chLetter == 0 || b == KEY_THOUSAND_ALEPH ||
                        one.chLetter != other.chLetter)
                << a << ", " << b;
        }
    EXPECT_EQ(g_keyRows[KEY_THOUSAND_ALEPH].chLetter, g_keyRows[KEY_ALEPH].chLetter);
    EXPECT_EQ(g_keyRows[KEY_THOUSAND_ALEPH].nScanCode, 0u) << "Shift+Aleph, no place of its own";
}

TEST(KeyTable, SumsOfTheAlphabet)
{
    int baseLetters = 0;
    for (int key = 1; key <= 22; ++key)
        baseLetters += g_keyValues[key];
    int allKeys = 0;
    for (int key = 0; key < KEY_COUNT; ++key)
        allKeys += g_keyValues[key];
    // 1495 is 45 for the units, 450 for the tens and 1000 for the hundreds. The finals add 500 +
    // 600 + 700 + 800 + 900 = 3500 and the thousand-Aleph adds 1000, giving 5995.
    EXPECT_EQ(baseLetters, 1495);
    EXPECT_EQ(allKeys, 5995);
    EXPECT_EQ(g_keyValues[KEY_SPACE], 0);
    EXPECT_EQ(g_keyValues[KEY_DELETE], 0);
}

struct MethodSums
{
    const char* name;
    int method;
    int letters; // the 22 letters
    int keys;    // all 30 keys
};

TEST(KeyTable, SumsUnderEachMethod)
{
    // Standard counts each final as its base letter (20 + 40 + 50 + 80 + 90 = 280) and keeps the
    // thousand-Aleph at 1000. Ordinal numbers the letters 1 to 22 and the finals 23 to 27 (sum
    // 125), and counts the thousand-Aleph as 1. Reduced drops the zeros of the standard value, so
    // the letters give 45 + 45 + 10 and the finals 2 + 4 + 5 + 8 + 9 = 28.
    const MethodSums cases[] = {
        {"great", METHOD_GREAT, 1495, 5995},
        {"standard", METHOD_STANDARD, 1495, 1495 + 280 + 1000},
        {"ordinal", METHOD_ORDINAL, 253, 253 + 125 + 1},
        {"reduced", METHOD_REDUCED, 100, 100 + 28 + 1},
    };
    for (const MethodSums& c : cases)
    {
        int letters = 0;
        for (int key = 1; key <= 22; ++key)
            letters += KeyValue(key, c.method);
        int keys = 0;
        for (int key = 0; key < KEY_COUNT; ++key)
            keys += KeyValue(key, c.method);
        EXPECT_EQ(letters, c.letters) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(KeyValue(KEY_SPACE, c.method), 0) << c.name;
        EXPECT_EQ(KeyValue(KEY_DELETE, c.method), 0) << c.name;
    }
}

TEST(KeyTable, GreatIsWhatTheProgramAlwaysCounted)
{
    for (int key = 0; key < KEY_COUNT; ++key)
    {
        // Great must equal the stored tables exactly, value and label alike.
        EXPECT_EQ(KeyValue(key, METHOD_GREAT), g_keyValues[key]) << "key " << key;
        EXPECT_EQ(KeyLabel(key, METHOD_GREAT), g_keyLabels[key]) << "key " << key;
    }
}

struct LabelCase
{
    const char* name;
    int key;
    int method;
    const char* label;
};

TEST(KeyTable, LabelsShowTheMethodsValue)
{
    // Final Mem is 24 under ordinal because the finals follow Tav as 23 to 27. A method of 4 lies
    // outside the four and falls back to great.
    const LabelCase cases[] = {
        {"final Mem, standard", 25, METHOD_STANDARD, " 12 Mem : 40"},
        {"final Mem, ordinal", 25, METHOD_ORDINAL, " 12 Mem : 24"},
        {"final Tzaddi, reduced", 28, METHOD_REDUCED, " 17 Tzaddi : 9"},
        {"Tav, reduced", 22, METHOD_REDUCED, " 21 Tav : 4"},
        {"the thousand-Aleph, ordinal", 29, METHOD_ORDINAL, " 1 Aleph : 1"},
        {"space, standard", KEY_SPACE, METHOD_STANDARD, "Space"},
        {"delete, reduced", KEY_DELETE, METHOD_REDUCED, "Delete last letter"},
        {"a method out of range is great", 25, 4, " 12 Mem : 600"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(KeyLabel(c.key, c.method))), c.label) << c.name;
}

TEST(KeyTable, KeysLieInsideTheKeyboardAndNeverOverlap)
{
    for (int a = 0; a < KEY_COUNT; ++a)
    {
        // Every key stays within x 80 to 356 and y 100 to 306. Two squares of side KEY_SIZE are
        // apart when one lies wholly left of, right of, above or below the other.
        EXPECT_GE(g_keyX[a], 80) << "key " << a;
        EXPECT_LE(g_keyX[a] + KEY_SIZE, 356) << "key " << a;
        EXPECT_GE(g_keyY[a], 100) << "key " << a;
        EXPECT_LE(g_keyY[a] + KEY_SIZE, 306) << "key " << a;
        for (int b = a + 1; b < KEY_COUNT; ++b)
        {
            const bool apart =
                g_keyX[a] + KEY_SIZE <= g_keyX[b] || g_keyX[b] + KEY_SIZE <= g_keyX[a] ||
                g_keyY[a] + KEY_SIZE <= g_keyY[b] || g_keyY[b] + KEY_SIZE <= g_keyY[a];
            EXPECT_TRUE(apart) << "keys " << a << " and " << b << " overlap";
        }
    }
}

TEST(KeyTable, OnlyIndicesZeroToTwentyNineAreKeys)
{
    EXPECT_FALSE(IsKeyIndex(-1));
    EXPECT_TRUE(IsKeyIndex(0));
    EXPECT_TRUE(IsKeyIndex(29));
    EXPECT_FALSE(IsKeyIndex(30));
    // INT_MIN, written this way so that the literal does not overflow.
    EXPECT_FALSE(IsKeyIndex(-2147483647 - 1));
}

} // namespace
