// DefWindowProc's WM_NCHITTEST over the parts of classic frames.
#include "frame_fixture.h"

using namespace orva::test;

namespace
{

// One probe: a label printed when the check fails, a screen point, and the hit code DefWindowProc
// should answer.
struct HitCase
{
    const char* name;
    POINT at;
    int expected;
};

class FrameHitTest : public FrameTest
{
protected:
    int HitAt(HWND w, POINT p)
    {
        // Each coordinate is cut to 16 bits before packing, so a negative screen coordinate keeps
        // its two's-complement low word and reads back signed through GET_X_LPARAM.
        return static_cast<int>(SendMessageA(
            w, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))));
    }
    void ExpectHits(HWND w, std::initializer_list<HitCase> cases)
    {
        // The name is streamed into each failure, so a wrong code points straight at the frame
        // part.
        for (const HitCase& c : cases)
            EXPECT_EQ(HitAt(w, c.at), c.expected) << c.name;
    }
};

// The last pixel column and row inside the window: 100 + 240 - 1 = 339 and 80 + 120 - 1 = 199.
constexpr int kRight = FrameTest::kLeft + FrameTest::kWidth - 1;
constexpr int kBottom = FrameTest::kTop + FrameTest::kHeight - 1;

TEST_F(FrameHitTest, CalculatorFrame)
{
    HWND w = CreateFramed();
    // First client row: 80 + 3 + 19 = 102, so row 101 is still the line under the caption.
    const int clientTop = kTop + kFrame + kCaption;
    // With the fixture's numbers the close box probe is (327, 92), maximize (309, 92), minimize
    // (293, 92), and the gap probe (318, 92); the client's first pixel is (103, 102) and its last
    // (336, 196).
    ExpectHits(w, {
                      {"left of the window", {kLeft - 1, 120}, HTNOWHERE},
                      {"right of the window", {kRight + 1, 120}, HTNOWHERE},
                      {"left frame", {kLeft, 150}, HTBORDER},
                      {"top frame", {200, kTop}, HTBORDER},
                      {"right frame", {kRight, 150}, HTBORDER},
                      {"bottom frame", {200, kBottom}, HTBORDER},
                      {"caption", Caption(), HTCAPTION},
                      {"line beneath the caption", {200, clientTop - 1}, HTCAPTION},
                      {"icon", Icon(), HTSYSMENU},
                      {"minimize box", MinimizeBox(), HTMINBUTTON},
                      {"maximize box, shown disabled", MaximizeBox(), HTMAXBUTTON},
                      {"between maximize and close", {CloseBox().x - 9, Caption().y}, HTCAPTION},
                      {"close box", CloseBox(), HTCLOSE},
                      {"below the buttons", {CloseBox().x, clientTop - 2}, HTCAPTION},
                      {"client", ClientPoint(), HTCLIENT},
                      {"client's first pixel", {kLeft + kFrame, clientTop}, HTCLIENT},
                      {"client's last pixel", {kRight - kFrame, kBottom - kFrame}, HTCLIENT},
                  });
    DestroyWindow(w);
}

TEST_F(FrameHitTest, SizingFrameHasEdgesAndCorners)
{
    // A resizable frame with no extended style; the probes show that the corner codes also cover a
    // stretch of each edge, as at 15 pixels down the left edge or 2 pixels in along the bottom.
    HWND w = CreateFramed(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    ExpectHits(w, {
                      {"top-left corner", {kLeft, kTop}, HTTOPLEFT},
                      {"top edge", {200, kTop}, HTTOP},
                      {"top-right corner", {kRight, kTop}, HTTOPRIGHT},
                      {"left edge near the top", {kLeft, kTop + 15}, HTTOPLEFT},
                      {"left edge", {kLeft, 150}, HTLEFT},
                      {"right edge", {kRight, 150}, HTRIGHT},
                      {"bottom edge", {200, kBottom}, HTBOTTOM},
                      {"bottom-left corner", {kLeft + 2, kBottom}, HTBOTTOMLEFT},
                      {"bottom-right corner", {kRight, kBottom - 1}, HTBOTTOMRIGHT},
                      {"caption", {200, kTop + 12}, HTCAPTION},
                  });
    DestroyWindow(w);
}

TEST_F(FrameHitTest, WithoutAnIconTheCaptionReachesTheLeftEdge)
{
    // Unlike CreateFramed, no WM_SETICON is sent here, and the icon's probe point is expected to
    // read as plain caption while the close box stays.
    HWND w = CreateWindowExA(WS_EX_DLGMODALFRAME, RecorderClass(), "no icon", kDialogStyle, kLeft,
                             kTop, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(HitAt(w, Icon()), HTCAPTION);
    EXPECT_EQ(HitAt(w, CloseBox()), HTCLOSE);
    DestroyWindow(w);
}

TEST_F(FrameHitTest, CaptionWithoutSystemMenuHasNoButtons)
{
    // Without WS_SYSMENU the minimize style alone yields no buttons, so each button position reads
    // as caption.
    HWND w = CreateFramed(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_MINIMIZEBOX);
    EXPECT_EQ(HitAt(w, Icon()), HTCAPTION);
    EXPECT_EQ(HitAt(w, CloseBox()), HTCAPTION);
    EXPECT_EQ(HitAt(w, MinimizeBox()), HTCAPTION);
    DestroyWindow(w);
}

TEST_F(FrameHitTest, ChildWithABorder)
{
    HWND top = CreateTopLevel(0, 0, 200, 100);
    HWND child = CreateChild(top, 1, 10, 10, 50, 20, WS_CHILD | WS_VISIBLE | WS_BORDER);
    // The probes are screen points; they place the child's one-pixel border at x 10 and 59 and y
    // 10 and 29, with (60, 30) just outside it.
    EXPECT_EQ(HitAt(child, {10, 10}), HTBORDER);
    EXPECT_EQ(HitAt(child, {11, 11}), HTCLIENT);
    EXPECT_EQ(HitAt(child, {59, 29}), HTBORDER);
    EXPECT_EQ(HitAt(child, {60, 30}), HTNOWHERE);
    DestroyWindow(top);
}

TEST_F(FrameHitTest, RealPressesOnTheCaptionAreNonClient)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    // Creation and activation messages are already processed, so the log holds only what the press
    // and release cause.
    log.Clear();
    host.Press(ToHost(Caption()));
    host.Release(ToHost(Caption()));
    RunUntilIdle();
    const auto downs = log.Of(WM_NCLBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The non-client press carries the hit code in wParam, and no client press is sent at all.
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_TRUE(log.Of(WM_LBUTTONDOWN).empty());
    DestroyWindow(w);
}

} // namespace
