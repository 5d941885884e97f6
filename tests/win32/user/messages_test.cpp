// The queue and the ways into window procedures: posting, sending,
// subclassing, WM_QUIT, and messages with nowhere sensible to go.
#include "user_test.h"

#include <gmock/gmock.h>

using namespace orva::test;
using ::testing::ElementsAre;

namespace
{

class Messages : public UserTest
{
};

// The procedure that Subclass replaced and forwards to. It is kept global because a WNDPROC
// receives no context pointer.
WNDPROC g_previous = nullptr;
// Every message Subclass received, cleared at the start of the test that installs it.
std::vector<UINT> g_seenBySubclass;

// Answers WM_USER + 1 with 42 by itself, without forwarding, so the recorder never logs it. Every
// other message goes on through CallWindowProcA.
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    g_seenBySubclass.push_back(msg);
    if (msg == WM_USER + 1)
        return 42;
    return CallWindowProcA(g_previous, hwnd, msg, wp, lp);
}

TEST_F(Messages, PostedMessagesArriveInOrderAfterSentOnesReturnAtOnce)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    log.Clear();
    EXPECT_TRUE(PostMessageA(w, WM_USER + 1, 1, 10));
    EXPECT_TRUE(PostMessageA(w, WM_USER + 2, 2, 20));
    // SendMessageA runs the procedure before returning, ahead of the two messages posted earlier.
    // User messages have no names, so WM_USER + 3 shows as 0x0403.
    SendMessageA(w, WM_USER + 3, 3, 30);
    EXPECT_THAT(MessageNames(log.Messages(w)), ElementsAre("0x0403"));
    RunUntilIdle();
    // Posted messages are dispatched in posting order. Entry 1 is WM_USER + 1, carrying lParam 10.
    EXPECT_THAT(MessageNames(log.Messages(w)), ElementsAre("0x0403", "0x0401", "0x0402"));
    EXPECT_EQ(log.Entries()[1].lParam, 10);
    DestroyWindow(w);
}

TEST_F(Messages, PeekCanLookWithoutRemovingAndFilter)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    PostMessageA(w, WM_USER + 5, 0, 0);
    PostMessageA(nullptr, WM_APP, 7, 0); // a thread message
    MSG msg;
    // PM_NOREMOVE leaves the window message queued for the removal further down.
    ASSERT_TRUE(PeekMessageA(&msg, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    // A window filter of -1 selects only thread messages, those posted with a null window.
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(msg.hwnd, nullptr);
    // WM_APP was removed above, so the same filter now finds nothing.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    // DispatchMessageA returns whatever the window procedure returned.
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    DestroyWindow(w);
}

TEST_F(Messages, GetMessageReturnsZeroForQuitAfterThePostedMessages)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    // Although posted first, WM_QUIT comes after WM_USER: it is delivered only when no other
    // posted message is waiting. GetMessageA then returns FALSE and puts the exit code in wParam.
    PostQuitMessage(3);
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(w);
}

TEST_F(Messages, SubclassingSeesSentAndDispatchedMessagesFirst)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    g_seenBySubclass.clear();
    // SetWindowLongPtrA returns the old procedure, the recorder, which Subclass must call for
    // everything it does not answer itself.
    g_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    ASSERT_EQ(g_previous, &RecordingWindowProc);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
    log.Clear();
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 42);
    EXPECT_TRUE(log.Entries().empty()) << "the subclass answered alone";
    // SetWindowTextA goes through WM_SETTEXT, so the subclass sees it.
    EXPECT_TRUE(SetWindowTextA(w, "hello"));
    char text[16];
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "hello");
    // A buffer of 3 takes 2 characters plus the terminator, and the returned count leaves the
    // terminator out.
    EXPECT_EQ(GetWindowTextA(w, text, 3), 2);
    EXPECT_STREQ(text, "he");
    EXPECT_EQ(GetWindowTextLengthA(w), 5);
    EXPECT_THAT(g_seenBySubclass, ::testing::Contains(static_cast<UINT>(WM_SETTEXT)));
    DestroyWindow(w);
}

TEST_F(Messages, WindowLongsAndExtraBytes)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &RecordingWindowProc;
    // DLGWINDOWEXTRA extra bytes give the window its DWLP_ slots. The first set of each slot
    // returns the old value, 0.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "ExtraBytes";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND w = CreateWindowExA(0, "ExtraBytes", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    EXPECT_EQ(SetWindowLongPtrA(w, DWLP_USER, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, DWLP_USER), 1234);
    EXPECT_EQ(SetWindowLongPtrA(w, DWLP_MSGRESULT, -5), 0);
    EXPECT_EQ(GetWindowLongPtrA(w, DWLP_MSGRESULT), -5);
    SetLastError(0);
    // The offset DLGWINDOWEXTRA - 4 is refused: it returns 0 and sets ERROR_INVALID_INDEX.
    EXPECT_EQ(GetWindowLongPtrA(w, DLGWINDOWEXTRA - 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetWindowLongPtrA(w, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 77);
    log.Clear();
    // Changing GWL_STYLE sends WM_STYLECHANGING and then WM_STYLECHANGED, and the new style reads
    // back afterwards.
    SetWindowLongPtrA(w, GWL_STYLE, WS_POPUP | WS_BORDER);
    EXPECT_THAT(MessageNames(log.Messages(w)), ElementsAre("WM_STYLECHANGING", "WM_STYLECHANGED"));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(w, GWL_STYLE)),
              static_cast<DWORD>(WS_POPUP | WS_BORDER));
    DestroyWindow(w);
    // Unregistering lets a later test in the same process register the class name again.
    UnregisterClassA("ExtraBytes", nullptr);
}

TEST_F(Messages, MessagesToADestroyedWindowAreDropped)
{
    HWND w = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    // The message posted before DestroyWindow goes away with the window and is never dispatched.
    PostMessageA(w, WM_USER, 0, 0);
    DestroyWindow(w);
    log.Clear();
    RunUntilIdle();
    EXPECT_TRUE(log.Entries().empty());
    SetLastError(0);
    // After destruction, posting fails with ERROR_INVALID_WINDOW_HANDLE and sending returns 0.
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
    // The next window may reuse the slot, never the handle.
    HWND next = CreateTopLevel(0, 0, 50, 50, WS_POPUP);
    EXPECT_NE(next, w);
    EXPECT_FALSE(IsWindow(w));
    DestroyWindow(next);
}

TEST_F(Messages, PostedMessagesWithNonsenseParametersFailOrArriveHarmlessly)
{
    HWND w = CreateTopLevel(0, 0, 50, 50);
    RunUntilIdle();
    // Messages whose parameters are pointers cannot be posted.
    for (UINT m : {WM_SETTEXT, WM_GETTEXT, WM_CREATE, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED})
    {
        SetLastError(0);
        EXPECT_FALSE(PostMessageA(w, m, 0, static_cast<LPARAM>(0xDEADBEEF))) << MessageName(m);
        // Each of these is refused with ERROR_MESSAGE_SYNC_ONLY.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
    }
    // The rest reach default processing with handles that are not handles.
    const LPARAM junk = static_cast<LPARAM>(0x5A5A5A5A);
    for (UINT m : {WM_ERASEBKGND, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_ICONERASEBKGND, WM_SETFONT,
                   WM_SYSCOMMAND, WM_NCPAINT, WM_SETICON, WM_CAPTURECHANGED, WM_ACTIVATE,
                   WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCHITTEST, WM_PAINT})
        EXPECT_TRUE(PostMessageA(w, m, static_cast<WPARAM>(junk), junk)) << MessageName(m);
    RunUntilIdle();
    EXPECT_TRUE(IsWindow(w));
    DestroyWindow(w);
}

TEST_F(Messages, GeometryOfTheClassicFrames)
{
    struct Case
    {
        DWORD style;
        DWORD exStyle;
        RECT insets; // left, top, right, bottom added around the client area
    };
    const Case cases[] = {
        {WS_POPUP, 0, {0, 0, 0, 0}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 22, 3, 3}},
        {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 22, 3, 3}},
        {WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
        {WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}},
        {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {WS_CHILD | WS_BORDER, WS_EX_STATICEDGE, {2, 2, 2, 2}},
    };
    for (const Case& c : cases)
    {
        RECT r{0, 0, 100, 50};
        // AdjustWindowRectEx grows the client rectangle by the frame. For WS_OVERLAPPEDWINDOW,
        // 0,0,100,50 becomes -4,-23,104,54, and a caption's 22 is a 3-pixel frame plus
        // SM_CYCAPTION 19.
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle));
        EXPECT_EQ(-r.left, c.insets.left) << std::hex << c.style;
        EXPECT_EQ(-r.top, c.insets.top) << std::hex << c.style;
        EXPECT_EQ(r.right - 100, c.insets.right) << std::hex << c.style;
        EXPECT_EQ(r.bottom - 50, c.insets.bottom) << std::hex << c.style;
    }
    // A window's client area is what the default WM_NCCALCSIZE leaves.
    HWND w = CreateWindowExA(WS_EX_DLGMODALFRAME, RecorderClass(), "", WS_POPUP | WS_CAPTION, 40,
                             30, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(w, &client);
    // A 200 by 100 window loses 3 + 3 across and 22 + 3 down, leaving 194 by 75.
    EXPECT_EQ(client.right, 200 - 6);
    EXPECT_EQ(client.bottom, 100 - 25);
    POINT p{0, 0};
    ClientToScreen(w, &p);
    // Client (0, 0) is the window origin (40, 30) plus the left and top insets, 3 and 22.
    EXPECT_EQ(p.x, 43);
    EXPECT_EQ(p.y, 52);
    POINT q{43, 52};
    ScreenToClient(w, &q);
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    DestroyWindow(w);
}

TEST_F(Messages, MinimizeAndRestore)
{
    HWND w = CreateTopLevel(40, 30, 200, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    RunUntilIdle();
    const auto id = host.Surfaces().at(0).id;
    log.Clear();
    ShowWindow(w, SW_MINIMIZE);
    // Minimizing marks the host surface minimized, sends a final WM_SIZE with SIZE_MINIMIZED and
    // empties the client rectangle.
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(host.Surface(id)->minimized);
    const auto sizes = log.Of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    RECT client;
    GetClientRect(w, &client);
    EXPECT_TRUE(IsRectEmpty(&client));
    RunUntilIdle();
    // (100, 60) lay inside the window, which covered 40..240 by 30..130, and now shows the
    // desktop.
    EXPECT_EQ(Screen().at(100, 60), orva::host::HeadlessHost::kDesktopColor);
    // SC_RESTORE brings back the old window rectangle and makes the window active again.
    SendMessageA(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_FALSE(host.Surface(id)->minimized);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(GetActiveWindow(), w);
    DestroyWindow(w);
}

} // namespace
