#include "key_table.h"

#include <utility>

// Five rows on the keyboard: space, Aleph and delete; three rows of seven
// letters; the final forms with the thousand-Aleph. Within a row the
// alphabet runs left to right. The number a letter's label opens with is its
// place in the alphabet from 0; a final form repeats its letter's.
constexpr CKeyRow g_keyRows[KEY_COUNT] = {
    // name, number, values {great, standard, ordinal, reduced}, x, y, scan code, letter
    {"Space", -1, {0, 0, 0, 0}, 120, 100, 0x39, 0x0020},
    {"Aleph", 0, {1, 1, 1, 1}, 200, 100, 0x14, 0x05D0},
    {"Beth", 1, {2, 2, 2, 2}, 80, 140, 0x2E, 0x05D1},
    {"Guimel", 2, {3, 3, 3, 3}, 120, 140, 0x20, 0x05D2},
    {"Daleth", 3, {4, 4, 4, 4}, 160, 140, 0x1F, 0x05D3},
    {"Heh", 4, {5, 5, 5, 5}, 200, 140, 0x2F, 0x05D4},
    {"Vav", 5, {6, 6, 6, 6}, 240, 140, 0x16, 0x05D5},
    {"Zain", 6, {7, 7, 7, 7}, 280, 140, 0x2C, 0x05D6},
    {"Cheth", 7, {8, 8, 8, 8}, 320, 140, 0x24, 0x05D7},
    {"Teth", 8, {9, 9, 9, 9}, 80, 180, 0x15, 0x05D8},
    {"Yod", 9, {10, 10, 10, 1}, 120, 180, 0x23, 0x05D9},
    {"Kaph", 10, {20, 20, 11, 2}, 160, 180, 0x21, 0x05DB},
    {"Lamed", 11, {30, 30, 12, 3}, 200, 180, 0x25, 0x05DC},
    {"Mem", 12, {40, 40, 13, 4}, 240, 180, 0x31, 0x05DE},
    {"Nun", 13, {50, 50, 14, 5}, 280, 180, 0x30, 0x05E0},
    {"Samekh", 14, {60, 60, 15, 6}, 320, 180, 0x2D, 0x05E1},
    {"Ayin", 15, {70, 70, 16, 7}, 80, 220, 0x22, 0x05E2},
    {"Peh", 16, {80, 80, 17, 8}, 120, 220, 0x19, 0x05E4},
    {"Tzaddi", 17, {90, 90, 18, 9}, 160, 220, 0x32, 0x05E6},
    {"Qoph", 18, {100, 100, 19, 1}, 200, 220, 0x12, 0x05E7},
    {"Resh", 19, {200, 200, 20, 2}, 240, 220, 0x13, 0x05E8},
    {"Shin", 20, {300, 300, 21, 3}, 280, 220, 0x1E, 0x05E9},
    {"Tav", 21, {400, 400, 22, 4}, 320, 220, 0x33, 0x05EA},
    {"Delete last letter", -1, {0, 0, 0, 0}, 280, 100, 0x0E, 0}, // Backspace
    {"Kaph", 10, {500, 20, 23, 2}, 84, 270, 0x26, 0x05DA},
    {"Mem", 12, {600, 40, 24, 4}, 130, 270, 0x18, 0x05DD},
    {"Nun", 13, {700, 50, 25, 5}, 176, 270, 0x17, 0x05DF},
    {"Peh", 16, {800, 80, 26, 8}, 222, 270, 0x27, 0x05E3},
    {"Tzaddi", 17, {900, 90, 27, 9}, 268, 270, 0x34, 0x05E5},
    {"Aleph", 1, {1000, 1000, 1, 1}, 314, 270, 0, 0x05D0}, // the label has always said 1
};

namespace
{

template <std::size_t... I> std::array<CString, KEY_COUNT> Labels(std::index_sequence<I...>)
{
    return {KeyLabel(static_cast<int>(I), METHOD_GREAT)...}; // in index order
}

template <typename Cell> constexpr std::array<int, KEY_COUNT> Column(Cell cell)
{
    std::array<int, KEY_COUNT> column{};
    for (int i = 0; i < KEY_COUNT; i++)
        column[i] = cell(g_keyRows[i]);
    return column;
}

} // namespace

int KeyValue(int nKey, int nMethod)
{
    return g_keyRows[nKey].nValues[IsMethod(nMethod) ? nMethod : METHOD_GREAT];
}

CString KeyLabel(int nKey, int nMethod)
{
    const CKeyRow& row = g_keyRows[nKey];
    if (row.nNumber < 0)
        return row.pszName;
    CString label;
    label.Format(" %d %s : %d", row.nNumber, row.pszName, KeyValue(nKey, nMethod));
    return label;
}

const std::array<CString, KEY_COUNT> g_keyLabels AFX_INIT_AFTER_APP =
    Labels(std::make_index_sequence<KEY_COUNT>());
constinit const std::array<int, KEY_COUNT> g_keyValues =
    Column([](const CKeyRow& row) { return row.nValues[METHOD_GREAT]; });
constinit const std::array<int, KEY_COUNT> g_keyX =
    Column([](const CKeyRow& row) { return row.x; });
constinit const std::array<int, KEY_COUNT> g_keyY =
    Column([](const CKeyRow& row) { return row.y; });
