// What SetWindowLongPtr does at each index, for a child and a top-level
// window: the previous value it returns, what GetWindowLongPtr reads after,
// and the indexes it refuses.
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

#include <string>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

class WindowLongs : public UserTest
{
};

// A second procedure to install through GWLP_WNDPROC; it passes everything to DefWindowProcA, so
// the window still works while it is in place.
LRESULT CALLBACK OtherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// One parameter row: name labels the test, child picks the child or the top-level window, and
// value is written at index.
struct LongCase
{
    const char* name;
    bool child;
    int index;
    LONG_PTR value;
};

// Makes GoogleTest print a case by its name alone in failure output.
void PrintTo(const LongCase& c, std::ostream* out)
{
    *out << c.name;
}

class Indexes : public WindowLongs, public ::testing::WithParamInterface<LongCase>
{
};

// The value read right after creation must be exactly what the first set returns; then the created
// value is written back, and that set must return c.value.
TEST_P(Indexes, SetReturnsThePreviousValueAndGetTheNewOne)
{
    const LongCase& c = GetParam();
    HWND top = CreateTopLevel(0, 0, 100, 100);
    HWND child = CreateChild(top, 7, 0, 0, 10, 10);
    HWND w = c.child ? child : top;
    const LONG_PTR created = GetWindowLongPtrA(w, c.index);
    SetLastError(0);
    const LONG_PTR previous = SetWindowLongPtrA(w, c.index, c.value);
    // A zero previous value is only known to be real, and not a failure, because the last error
    // stays 0.
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(previous, created);
    EXPECT_EQ(GetWindowLongPtrA(w, c.index), c.value);
    EXPECT_EQ(SetWindowLongPtrA(w, c.index, created), c.value);
    EXPECT_EQ(GetWindowLongPtrA(w, c.index), created);
    DestroyWindow(top);
}

const auto kProc = reinterpret_cast<LONG_PTR>(&OtherProc);

// On the top-level window GWLP_ID is read and written the same way as the child's id; the negative
// ChildUserData value checks that the sign survives.
INSTANTIATE_TEST_SUITE_P(, Indexes,
                         ::testing::Values(LongCase{"ChildProc", true, GWLP_WNDPROC, kProc},
                                           LongCase{"TopProc", false, GWLP_WNDPROC, kProc},
                                           LongCase{"ChildInstance", true, GWLP_HINSTANCE,
                                                    0x400000},
                                           LongCase{"ChildId", true, GWLP_ID, 42},
                                           LongCase{"TopMenu", false, GWLP_ID, 0x1234},
                                           LongCase{"ChildUserData", true, GWLP_USERDATA, -9},
                                           LongCase{"TopUserData", false, GWLP_USERDATA, 1 << 20}),
                         orva::test::TestNameOf<LongCase>);

// On a child, setting GWLP_HWNDPARENT returns the parent, but the parent does not change.
TEST_F(WindowLongs, AChildsParentIsNotChangedThroughTheOwnerIndex)
{
    HWND top = CreateTopLevel(0, 0, 100, 100);
    HWND other = CreateTopLevel(0, 0, 100, 100);
    HWND child = CreateChild(top, 7, 0, 0, 10, 10);
    EXPECT_EQ(SetWindowLongPtrA(child, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(other)),
              reinterpret_cast<LONG_PTR>(top));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    DestroyWindow(top);
    DestroyWindow(other);
}

// On a top-level window the same index sets the owner: it returns 0 while there is none, and
// writing 0 clears it again.
TEST_F(WindowLongs, ATopLevelWindowsOwnerIsItsParentIndex)
{
    HWND owner = CreateTopLevel(0, 0, 100, 100);
    HWND box = CreateTopLevel(0, 0, 50, 50);
    EXPECT_EQ(SetWindowLongPtrA(box, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)), 0);
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    EXPECT_EQ(SetWindowLongPtrA(box, GWLP_HWNDPARENT, 0), reinterpret_cast<LONG_PTR>(owner));
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    DestroyWindow(box);
    DestroyWindow(owner);
}

TEST_F(WindowLongs, ANullProcedureIsRefused)
{
    HWND w = CreateTopLevel(0, 0, 100, 100);
    const LONG_PTR proc = GetWindowLongPtrA(w, GWLP_WNDPROC);
    SetLastError(0);
    // A null procedure is refused with ERROR_INVALID_PARAMETER, and the old procedure stays in
    // place.
    EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), proc);
    DestroyWindow(w);
}

TEST_F(WindowLongs, StylesChangeThroughStyleChangingWhoseAnswerIsKept)
{
    HWND w = CreateTopLevel(0, 0, 100, 100, WS_POPUP);
    log.Handle(w,
               [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
               {
                   // The handler rewrites styleNew for extended-style changes; the test checks
                   // that the window keeps this changed value, not the one passed in.
                   if (message == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_EXSTYLE))
                       reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_EX_TOOLWINDOW;
                   return std::nullopt;
               });
    // Cleared after the handler is set, so the log holds only what SetWindowLongPtrA sends.
    log.Clear();
    const LONG_PTR before = GetWindowLongPtrA(w, GWL_EXSTYLE);
    EXPECT_EQ(SetWindowLongPtrA(w, GWL_EXSTYLE, WS_EX_TOPMOST), before);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(w, GWL_EXSTYLE)),
              static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    const auto changed = log.Of(WM_STYLECHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, static_cast<WPARAM>(GWL_EXSTYLE));
    EXPECT_THAT(MessageNames(log.Messages(w)), ElementsAre("WM_STYLECHANGING", "WM_STYLECHANGED"));
    DestroyWindow(w);
}

TEST_F(WindowLongs, NegativeAndExtraIndexesOfTheShortCalls)
{
    HWND top = CreateTopLevel(0, 0, 100, 100);
    HWND child = CreateChild(top, 7, 0, 0, 10, 10);
    EXPECT_EQ(GetWindowLongA(child, GWLP_ID), 7);
    EXPECT_EQ(SetWindowLongA(child, GWLP_ID, 8), 7);
    EXPECT_EQ(GetWindowLongA(child, GWLP_ID), 8);
    // The child created by CreateChild has exactly WS_CHILD and WS_VISIBLE.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    SetLastError(0);
    // Index 0 addresses extra window bytes; the class has none, so both calls fail with
    // ERROR_INVALID_INDEX.
    EXPECT_EQ(SetWindowLongA(child, 0, 5), 0) << "a class without extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtrA(child, 0, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetLastError(0);
    // A handle that names no window fails with ERROR_INVALID_WINDOW_HANDLE, not with an index
    // error.
    EXPECT_EQ(SetWindowLongPtrA(reinterpret_cast<HWND>(0x1234), GWLP_USERDATA, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(top);
}

} // namespace
