// Painting: update regions, erasing with the right brush only where invalid,
// the order parents and children paint in, validating children with their
// parent, invalidating every window at once, clipping, and what reaches the
// screen.
#include "dialog_test_template.h"
#include "test_names.h"
#include "user_test.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

// Colors as Screen().at reports them, 0xRRGGBB, the reverse byte order of a COLORREF, so RGB(255,
// 0, 0) reads as 0xFF0000.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// 169, 180 and 186 are 0xA9, 0xB4 and 0xBA.
constexpr std::uint32_t kBackground = 0xA9B4BA; // RGB(169, 180, 186)

class Painting : public UserTest
{
protected:
    // Fills the whole client area through GetDC, as a program's stray drawing would.
    void FillClient(HWND hwnd, int stockBrush)
    {
        // Drawing through GetDC rather than BeginPaint leaves the update region alone, so the fill
        // stays until something invalidates that area.
        HDC hdc = GetDC(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(stockBrush)));
        ReleaseDC(hwnd, hdc);
    }
    // One pixel of the composed screen, in screen coordinates.
    std::uint32_t At(int x, int y) { return Screen().at(x, y); }
};

// A dialog procedure that records what it gets and answers WM_CTLCOLORDLG with
// the brush WM_INITDIALOG brought; the erasing itself is the dialog manager's.
INT_PTR CALLBACK BrushDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Records only while a MessageLog is current.
    if (MessageLog* log = MessageLog::Current())
        log->Record(dialog, message, wParam, lParam);
    // The brush passed to CreateDialogIndirectParamA arrives as WM_INITDIALOG's lParam and waits
    // in DWLP_USER until WM_CTLCOLORDLG asks for it.
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    if (message == WM_CTLCOLORDLG)
        return GetWindowLongPtrA(dialog, DWLP_USER);
    // TRUE from WM_INITDIALOG, FALSE from everything else, so the dialog manager does its default
    // processing.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

struct EraseCase
{
    const char* name;
    bool dialog; // a real dialog instead of a window of a class with a brush
    // The color the invalid rectangle shows after erasing.
    std::uint32_t expected;
};

// Gives gtest the case's name for its output. The PrintTo overloads below do the same for their
// cases.
void PrintTo(const EraseCase& c, std::ostream* out)
{
    *out << c.name;
}

class EraseBrush : public Painting, public ::testing::WithParamInterface<EraseCase>
{
};

TEST_P(EraseBrush, ErasesOnlyTheInvalidAreaWithTheBrush)
{
    const EraseCase& c = GetParam();
    HBRUSH background = CreateSolidBrush(RGB(169, 180, 186));
    HWND w = nullptr;
    if (c.dialog)
    {
        const DialogTemplate t(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
        w = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Pointer(), nullptr,
                                       &BrushDialogProc, reinterpret_cast<LPARAM>(background));
        ASSERT_NE(w, nullptr);
        // Moved and sized like the plain window below, so both cases check the same client
        // coordinates.
        SetWindowPos(w, nullptr, 100, 50, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else
        w = CreateTopLevel(100, 50, 120, 80, WS_POPUP | WS_VISIBLE,
                           RecorderClass(0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
    RunUntilIdle();
    // Everything is black first, so any pixel the erase did not touch stays black.
    FillClient(w, BLACK_BRUSH);
    RunUntilIdle();
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    // Turns client coordinates into screen coordinates through the client origin.
    const auto at = [&](int x, int y) { return At(origin.x + x, origin.y + y); };
    ASSERT_EQ(at(0, 0), kBlack);

    log.Clear();
    RECT invalid{10, 10, 30, 20};
    // Right and bottom are exclusive, so (29, 19) is the last invalid pixel. x 9, x 30 and y 20
    // lie just outside and stay black.
    InvalidateRect(w, &invalid, TRUE);
    RunUntilIdle();
    EXPECT_EQ(at(10, 10), c.expected);
    EXPECT_EQ(at(29, 19), c.expected);
    EXPECT_EQ(at(9, 10), kBlack);
    EXPECT_EQ(at(30, 19), kBlack);
    EXPECT_EQ(at(10, 20), kBlack);
    // One WM_ERASEBKGND for the one invalid rectangle.
    EXPECT_EQ(log.Of(WM_ERASEBKGND).size(), 1u);
    DestroyWindow(w);
    DeleteObject(background);
}

INSTANTIATE_TEST_SUITE_P(, EraseBrush,
                         ::testing::Values(EraseCase{"ClassBrush", false, kWhite},
                                           EraseCase{"DialogColorBrush", true, kBackground}),
                         orva::test::TestNameOf<EraseCase>);

TEST_F(Painting, InvalidatingWithoutEraseSkipsTheBackground)
{
    HWND w = CreateTopLevel(0, 0, 50, 50);
    RunUntilIdle();
    log.Clear();
    // With bErase FALSE, only WM_PAINT arrives, and BeginPaint reports fErase FALSE while rcPaint
    // still covers the whole client area.
    InvalidateRect(w, nullptr, FALSE);
    PAINTSTRUCT seen{};
    log.Handle(w,
               [&seen](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m != WM_PAINT)
                       return std::nullopt;
                   BeginPaint(hwnd, &seen);
                   EndPaint(hwnd, &seen);
                   return 0;
               });
    RunUntilIdle();
    EXPECT_THAT(MessageNames(log.Messages(w)), ElementsAre("WM_PAINT"));
    EXPECT_FALSE(seen.fErase);
    EXPECT_EQ(seen.rcPaint.right, 50);
    DestroyWindow(w);
}

TEST_F(Painting, NoBrushLeavesErasingToThePaintHandler)
{
    // The class has no brush. BeginPaint therefore reports fErase TRUE, leaving the handler to
    // erase.
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, RecorderClass(0, nullptr));
    BOOL erase = FALSE;
    log.Handle(w,
               [&erase](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m != WM_PAINT)
                       return std::nullopt;
                   PAINTSTRUCT ps;
                   BeginPaint(hwnd, &ps);
                   erase = ps.fErase;
                   EndPaint(hwnd, &ps);
                   return 0;
               });
    RunUntilIdle();
    EXPECT_TRUE(erase);
    DestroyWindow(w);
}

struct ChildRedrawCase
{
    const char* name;
    DWORD parentStyle;
    UINT flags;
    // Whether a and b get WM_PAINT along with the parent.
    bool childrenRepaint;
};

void PrintTo(const ChildRedrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChildRedraw : public Painting, public ::testing::WithParamInterface<ChildRedrawCase>
{
};

TEST_P(ChildRedraw, ChildrenRepaintAfterTheirParentWhenIncluded)
{
    const ChildRedrawCase& c = GetParam();
    HWND parent = CreateTopLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | c.parentStyle);
    HWND a = CreateChild(parent, 1, 10, 10, 40, 40);
    HWND b = CreateChild(parent, 2, 60, 10, 40, 40);
    log.Name(parent, "parent");
    log.Name(a, "a");
    log.Name(b, "b");
    RunUntilIdle();
    log.Clear();
    // RDW_UPDATENOW paints during the call, parent first. Children join unless the parent has
    // WS_CLIPCHILDREN without RDW_ALLCHILDREN, or RDW_NOCHILDREN is given.
    RedrawWindow(parent, nullptr, nullptr, c.flags);
    // Everything happened before RedrawWindow returned.
    const auto paints = log.Of(WM_PAINT);
    std::vector<HWND> order;
    for (const auto& p : paints)
        order.push_back(p.hwnd);
    if (c.childrenRepaint)
    {
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0], parent);
        EXPECT_THAT(order, ::testing::UnorderedElementsAre(parent, a, b));
    }
    else
        EXPECT_THAT(order, ElementsAre(parent));
    log.Clear();
    // Nothing may be left for the loop; otherwise a window would paint twice.
    RunUntilIdle();
    EXPECT_TRUE(log.Of(WM_PAINT).empty()) << "a window painted twice";
    DestroyWindow(parent);
}

// Invalidate, erase and paint, all before RedrawWindow returns.
constexpr UINT kNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

INSTANTIATE_TEST_SUITE_P(
    , ChildRedraw,
    ::testing::Values(ChildRedrawCase{"ParentWithoutClipChildren", 0, kNow, true},
                      ChildRedrawCase{"ParentClipsChildren", WS_CLIPCHILDREN, kNow, false},
                      ChildRedrawCase{"AllChildrenAsked", WS_CLIPCHILDREN, kNow | RDW_ALLCHILDREN,
                                      true},
                      ChildRedrawCase{"NoChildrenAsked", 0, kNow | RDW_NOCHILDREN, false}),
    orva::test::TestNameOf<ChildRedrawCase>);

TEST_F(Painting, InvalidatedChildrenPaintAfterTheirParentInTheLoop)
{
    HWND parent = CreateTopLevel(0, 0, 200, 100);
    HWND child = CreateChild(parent, 1, 10, 10, 40, 40);
    RunUntilIdle();
    log.Clear();
    // Invalidating the parent reaches its child as well, and the loop paints the parent first.
    InvalidateRect(parent, nullptr, TRUE);
    RunUntilIdle();
    log.Name(parent, "parent");
    log.Name(child, "child");
    std::vector<std::string> paints;
    for (const auto& e : log.Of(WM_PAINT))
        paints.push_back(e.hwnd == parent ? "parent" : "child");
    EXPECT_THAT(paints, ElementsAre("parent", "child"));
    DestroyWindow(parent);
}

TEST_F(Painting, NothingIsPaintedOrPresentedTwiceWhenNothingChanged)
{
    HWND w = CreateTopLevel(0, 0, 100, 100);
    CreateChild(w, 1, 10, 10, 20, 20);
    RunUntilIdle();
    // The count before two more idle passes, which must neither send paint messages nor present
    // again.
    const std::size_t presents = host.PresentCount();
    log.Clear();
    RunUntilIdle();
    RunUntilIdle();
    EXPECT_TRUE(log.Of(WM_PAINT).empty());
    EXPECT_TRUE(log.Of(WM_ERASEBKGND).empty());
    EXPECT_TRUE(log.Of(WM_NCPAINT).empty());
    EXPECT_EQ(host.PresentCount(), presents);
    DestroyWindow(w);
}

TEST_F(Painting, ThePresentCarriesOnlyTheChangedRectanglesOncePerPass)
{
    HWND w = CreateTopLevel(0, 0, 200, 200);
    RunUntilIdle();
    const std::size_t presents = host.PresentCount();
    RECT a{0, 0, 10, 10};
    RECT b{100, 100, 120, 110};
    InvalidateRect(w, &a, TRUE);
    InvalidateRect(w, &b, TRUE);
    RunUntilIdle();
    // Both rectangles go out in one present that carries only them: 10 by 10 plus 20 by 10 gives
    // 300 pixels, because they do not overlap.
    EXPECT_EQ(host.PresentCount(), presents + 1);
    long area = 0;
    for (const auto& r : host.LastPresentedRects())
        area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 10 * 10 + 20 * 10);
    DestroyWindow(w);
}

TEST_F(Painting, TheComposedScreenShowsWhatWasPaintedOverTheDesktop)
{
    // At (300, 200) with WS_BORDER, the client starts at (301, 201). The red 10 by 10 covers
    // 301..310, and (311, 211) shows the class brush's white.
    HWND w = CreateTopLevel(300, 200, 60, 40, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    log.Handle(w,
               [red](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
               {
                   if (m != WM_PAINT)
                       return std::nullopt;
                   PAINTSTRUCT ps;
                   HDC hdc = BeginPaint(hwnd, &ps);
                   RECT r{0, 0, 10, 10};
                   FillRect(hdc, &r, red);
                   EndPaint(hwnd, &ps);
                   return 0;
               });
    RunUntilIdle();
    const auto shot = Screen();
    EXPECT_EQ(shot.at(299, 200), orva::host::HeadlessHost::kDesktopColor);
    EXPECT_EQ(shot.at(300, 200), 0x000000u); // the one-pixel border, COLOR_WINDOWFRAME
    EXPECT_EQ(shot.at(301, 201), 0xFF0000u); // client (0, 0)
    EXPECT_EQ(shot.at(310, 210), 0xFF0000u);
    EXPECT_EQ(shot.at(311, 211), kWhite);
    // Hidden, the window leaves the desktop behind.
    ShowWindow(w, SW_HIDE);
    RunUntilIdle();
    EXPECT_EQ(Screen().at(305, 205), orva::host::HeadlessHost::kDesktopColor);
    DestroyWindow(w);
    DeleteObject(red);
}

struct ClipCase
{
    const char* name;
    DWORD parentStyle;
    DWORD siblingStyle;
    std::uint32_t overChild;   // parent fill red, child green, sibling blue
    std::uint32_t overOverlap; // where the two siblings overlap
};

void PrintTo(const ClipCase& c, std::ostream* out)
{
    *out << c.name;
}

class Clipping : public Painting, public ::testing::WithParamInterface<ClipCase>
{
};

TEST_P(Clipping, DrawingStaysOutOfClippedChildrenAndSiblings)
{
    const ClipCase& c = GetParam();
    HWND parent = CreateTopLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | c.parentStyle);
    // `first` is above `second` in the z-order; they overlap at x 40..50.
    HWND first = CreateChild(parent, 1, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | c.siblingStyle);
    HWND second = CreateChild(parent, 2, 40, 10, 40, 40, WS_CHILD | WS_VISIBLE | c.siblingStyle);
    RunUntilIdle();
    // Fills through GetDC with a rectangle far larger than any window, so only the DC's clipping
    // limits what is drawn.
    auto fill = [](HWND hwnd, COLORREF color)
    {
        HDC hdc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(color);
        RECT r{-1000, -1000, 1000, 1000};
        FillRect(hdc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
    };
    // The order matters. First is filled green, the parent's red covers it unless the parent clips
    // children, and second's blue covers the overlap unless first clips it.
    fill(first, RGB(0, 255, 0));
    fill(parent, RGB(255, 0, 0));
    fill(second, RGB(0, 0, 255));
    RunUntilIdle();
    // (5, 5) belongs to the parent only, (20, 20) lies inside first only, and (45, 20) lies inside
    // both siblings.
    EXPECT_EQ(At(5, 5), 0xFF0000u);
    EXPECT_EQ(At(20, 20), c.overChild);
    EXPECT_EQ(At(45, 20), c.overOverlap);
    DestroyWindow(parent);
}

// With WS_CLIPSIBLINGS, second, lying below first, cannot draw over it, so the overlap stays
// green.
INSTANTIATE_TEST_SUITE_P(, Clipping,
                         ::testing::Values(ClipCase{"NoClipping", 0, 0, 0xFF0000u, 0x0000FFu},
                                           ClipCase{"ParentClipsChildren", WS_CLIPCHILDREN, 0,
                                                    0x00FF00u, 0x0000FFu},
                                           ClipCase{"SiblingsClipEachOther", WS_CLIPCHILDREN,
                                                    WS_CLIPSIBLINGS, 0x00FF00u, 0x00FF00u}),
                         orva::test::TestNameOf<ClipCase>);

TEST_F(Painting, HiddenWindowsGetNoPaintAndShowingPaintsFrameThenClient)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    RunUntilIdle();
    EXPECT_TRUE(log.Of(WM_PAINT).empty());
    // A hidden window gets no WM_PAINT, even with its whole client area invalid.
    InvalidateRect(w, nullptr, TRUE);
    RunUntilIdle();
    EXPECT_TRUE(log.Of(WM_PAINT).empty());
    log.Clear();
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(w, SW_SHOWNA);
    RunUntilIdle();
    const auto names = MessageNames(log.Messages(w));
    const auto nc = std::find(names.begin(), names.end(), "WM_NCPAINT");
    const auto erase = std::find(names.begin(), names.end(), "WM_ERASEBKGND");
    const auto paint = std::find(names.begin(), names.end(), "WM_PAINT");
    ASSERT_NE(nc, names.end());
    ASSERT_NE(paint, names.end());
    ASSERT_NE(erase, names.end());
    EXPECT_LT(nc, paint);
    EXPECT_LT(paint, erase) << "the erase comes from BeginPaint inside WM_PAINT";
    DestroyWindow(w);
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndValidateRectCancels)
{
    HWND w = CreateTopLevel(0, 0, 50, 50);
    RunUntilIdle();
    log.Clear();
    InvalidateRect(w, nullptr, TRUE);
    RECT update;
    // GetUpdateRect reports the pending area. UpdateWindow then sends WM_PAINT at once, outside
    // the loop, and the area is empty afterwards.
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(update.right, 50);
    UpdateWindow(w);
    EXPECT_EQ(log.Of(WM_PAINT).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    log.Clear();
    InvalidateRect(w, nullptr, TRUE);
    // Validating everything before the loop runs cancels the pending paint.
    ValidateRect(w, nullptr);
    RunUntilIdle();
    EXPECT_TRUE(log.Of(WM_PAINT).empty());
    DestroyWindow(w);
}

struct ValidateCase
{
    const char* name;
    DWORD parentStyle;
    DWORD firstStyle;                  // the child holding the grandchild
    RECT validated;                    // in the parent's client area; empty for all of it
    std::vector<std::string> painting; // who still gets WM_PAINT, in no order
};

void PrintTo(const ValidateCase& c, std::ostream* out)
{
    *out << c.name;
}

class ValidateChildren : public Painting, public ::testing::WithParamInterface<ValidateCase>
{
};

TEST_P(ValidateChildren, ValidatingAParentValidatesTheChildrenItDoesNotClip)
{
    const ValidateCase& c = GetParam();
    HWND parent = CreateTopLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | c.parentStyle);
    HWND first = CreateChild(parent, 1, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | c.firstStyle);
    // The grandchild sits at (5, 5) in first, which is (15, 15) to (25, 25) in the parent.
    HWND grandchild = CreateChild(first, 3, 5, 5, 10, 10);
    HWND second = CreateChild(parent, 2, 60, 10, 40, 40);
    log.Name(parent, "parent");
    log.Name(first, "first");
    log.Name(grandchild, "grandchild");
    log.Name(second, "second");
    RunUntilIdle();
    // Every window gets an invalid region before the single ValidateRect on the parent decides who
    // keeps one.
    for (HWND w : {parent, first, grandchild, second})
        InvalidateRect(w, nullptr, TRUE);
    // An empty validated rectangle stands for the whole parent and is passed as nullptr.
    ValidateRect(parent, IsRectEmpty(&c.validated) ? nullptr : &c.validated);
    log.Clear();
    RunUntilIdle();
    std::vector<std::string> painted;
    // Trace entries read "name:MESSAGE", and the part before the colon is the window's name.
    for (const std::string& entry : log.Trace())
        if (entry.ends_with(":WM_PAINT"))
            painted.push_back(entry.substr(0, entry.find(':')));
    EXPECT_THAT(painted, ::testing::UnorderedElementsAreArray(c.painting));
    DestroyWindow(parent);
}

// With no clipping, validating the whole parent clears every window. The left 55 pixels cover
// first and the grandchild but not second, which starts at 60. WS_CLIPCHILDREN on the parent keeps
// every child's region, and first with WS_CLIPCHILDREN is validated itself but shields the
// grandchild.
INSTANTIATE_TEST_SUITE_P(
    , ValidateChildren,
    ::testing::Values(
        ValidateCase{"WholeParentWithoutClipChildren", 0, 0, {}, {}},
        ValidateCase{"LeftPartWithoutClipChildren", 0, 0, {0, 0, 55, 100}, {"parent", "second"}},
        ValidateCase{
            "ParentClipsChildren", WS_CLIPCHILDREN, 0, {}, {"first", "grandchild", "second"}},
        ValidateCase{"StopsAtAChildThatClipsItsOwn", 0, WS_CLIPCHILDREN, {}, {"grandchild"}}),
    orva::test::TestNameOf<ValidateCase>);

TEST_F(Painting, BeginPaintLeavesTheChildrenTheirOwnUpdateRegions)
{
    HWND parent = CreateTopLevel(0, 0, 200, 100);
    HWND child = CreateChild(parent, 1, 10, 10, 40, 40);
    RunUntilIdle();
    InvalidateRect(parent, nullptr, TRUE);
    PAINTSTRUCT ps;
    // BeginPaint validates the parent only. The child keeps its own 40 by 40 region and is the
    // only window the next loop paints.
    ASSERT_NE(BeginPaint(parent, &ps), nullptr);
    EndPaint(parent, &ps);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE));
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_EQ(update.right, 40);
    log.Clear();
    RunUntilIdle();
    ASSERT_EQ(log.Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(log.Of(WM_PAINT).front().hwnd, child);
    DestroyWindow(parent);
}

TEST_F(Painting, InvalidatingEveryWindowErasesBeforeReturningAndPaintsLater)
{
    HWND a = CreateTopLevel(0, 0, 100, 80, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND child = CreateChild(a, 1, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND b = CreateTopLevel(200, 0, 100, 80, WS_POPUP | WS_VISIBLE | WS_BORDER);
    log.Name(a, "a");
    log.Name(child, "child");
    log.Name(b, "b");
    RunUntilIdle();
    log.Clear();
    // A null window invalidates every window. Non-client painting and erasing run before the call
    // returns, parents before their children, while WM_PAINT waits for the queue.
    ASSERT_TRUE(InvalidateRect(nullptr, nullptr, TRUE));
    const auto before = log.Trace();
    for (const char* expected : {"a:WM_NCPAINT", "a:WM_ERASEBKGND", "child:WM_NCPAINT",
                                 "child:WM_ERASEBKGND", "b:WM_NCPAINT", "b:WM_ERASEBKGND"})
        EXPECT_THAT(before, ::testing::Contains(expected));
    const auto at = [&](const char* entry)
    { return std::find(before.begin(), before.end(), entry) - before.begin(); };
    EXPECT_LT(at("a:WM_NCPAINT"), at("a:WM_ERASEBKGND"));
    EXPECT_LT(at("a:WM_ERASEBKGND"), at("child:WM_ERASEBKGND")) << "parents first";
    EXPECT_TRUE(log.Of(WM_PAINT).empty()) << "WM_PAINT waits for the queue";
    log.Clear();
    RunUntilIdle();
    std::vector<HWND> painted;
    for (const LoggedMessage& m : log.Of(WM_PAINT))
        painted.push_back(m.hwnd);
    EXPECT_THAT(painted, ::testing::UnorderedElementsAre(a, child, b));
    EXPECT_TRUE(log.Of(WM_ERASEBKGND).empty()) << "erased once, before InvalidateRect returned";
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(Painting, RegionsThatDoNotExistHereAreRefused)
{
    HWND w = CreateTopLevel(0, 0, 50, 50);
    SetLastError(0);
    // A region handle that was never created is refused with ERROR_INVALID_HANDLE, by both
    // RedrawWindow and InvalidateRgn.
    EXPECT_FALSE(RedrawWindow(w, nullptr, reinterpret_cast<HRGN>(0x1234), RDW_INVALIDATE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(InvalidateRgn(w, reinterpret_cast<HRGN>(0x1234), TRUE));
    DestroyWindow(w);
}

TEST_F(Painting, ScreenDCServesCompatibleColorBitmaps)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    // Bitmaps compatible with the screen DC have 32 bits per pixel.
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
    // The first release returns 1, and releasing the same DC again returns 0.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

} // namespace
