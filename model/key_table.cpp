#include "key_table.h"

// One key a line, the columns kept in step with the key order.
// clang-format off

// Built at static initialisation in index order right after the application
// object, destroyed in reverse order before it.
const CString g_keyLabels[KEY_COUNT] AFX_INIT_AFTER_APP = {
    "Space",
    " 0 Aleph : 1",
    " 1 Beth : 2",
    " 2 Guimel : 3",
    " 3 Daleth : 4",
    " 4 Heh : 5",
    " 5 Vav : 6",
    " 6 Zain : 7",
    " 7 Cheth : 8",
    " 8 Teth : 9",
    " 9 Yod : 10",
    " 10 Kaph : 20",
    " 11 Lamed : 30",
    " 12 Mem : 40",
    " 13 Nun : 50",
    " 14 Samekh : 60",
    " 15 Ayin : 70",
    " 16 Peh : 80",
    " 17 Tzaddi : 90",
    " 18 Qoph : 100",
    " 19 Resh : 200",
    " 20 Shin : 300",
    " 21 Tav : 400",
    "Delete last letter",
    " 10 Kaph : 500",
    " 12 Mem : 600",
    " 13 Nun : 700",
    " 16 Peh : 800",
    " 17 Tzaddi : 900",
    " 1 Aleph : 1000",
};

const int g_keyValues[KEY_COUNT] = {
    0,                                 // space
    1,   2,   3,   4,   5,   6,  7, 8, 9, // Aleph ... Teth
    10,  20,  30,  40,  50,  60, 70, 80, 90, // Yod ... Tzaddi
    100, 200, 300, 400,                // Qoph ... Tav
    0,                                 // delete
    500, 600, 700, 800, 900,           // final Kaph, Mem, Nun, Peh, Tzaddi
    1000,                              // thousand-Aleph
};

// Five rows: space, Aleph and delete; three rows of seven letters; the final
// forms with the thousand-Aleph. Within a row the alphabet runs left to right.
const int g_keyX[KEY_COUNT] = {
    120, 200,                          // space, Aleph
    80,  120, 160, 200, 240, 280, 320, // Beth ... Cheth
    80,  120, 160, 200, 240, 280, 320, // Teth ... Samekh
    80,  120, 160, 200, 240, 280, 320, // Ayin ... Tav
    280,                               // delete
    84,  130, 176, 222, 268, 314,      // final forms, thousand-Aleph
};

const int g_keyY[KEY_COUNT] = {
    100, 100,
    140, 140, 140, 140, 140, 140, 140,
    180, 180, 180, 180, 180, 180, 180,
    220, 220, 220, 220, 220, 220, 220,
    100,
    270, 270, 270, 270, 270, 270,
};
// clang-format on
