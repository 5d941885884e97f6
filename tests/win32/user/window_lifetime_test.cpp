// Creation and destruction: the order of the messages, parents and owners,
// classes, and what stale handles get.
#include "user_test.h"

#include <gmock/gmock.h>

using namespace orva::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

class WindowLifetime : public UserTest
{
};

// A new top-level window gets exactly these five messages in this order, with WM_NCCALCSIZE
// between WM_NCCREATE and WM_CREATE, and no WM_SHOWWINDOW or position messages, since WS_POPUP
// without WS_VISIBLE leaves it hidden.
TEST_F(WindowLifetime, CreationSendsNcCreateNcCalcSizeCreateSizeMove)
{
    HWND top = CreateTopLevel(10, 20, 200, 100, WS_POPUP);
    ASSERT_NE(top, nullptr);
    EXPECT_THAT(MessageNames(log.Messages(top)),
                ElementsAre("WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_SIZE", "WM_MOVE"));
    DestroyWindow(top);
}

TEST_F(WindowLifetime, VisibleChildIsShownAfterCreationAndParentHearsOfIt)
{
    HWND top = CreateTopLevel(0, 0, 200, 100, WS_POPUP);
    // Clearing here keeps the top-level window's own creation messages out of the trace, so the
    // trace starts with the child's WM_NCCREATE.
    log.Clear();
    HWND child = CreateChild(top, 7, 5, 5, 50, 20);
    log.Name(top, "top");
    log.Name(child, "child");
    // The child is fully created (through WM_MOVE) before the parent gets WM_PARENTNOTIFY, and
    // only then is it shown, with WM_SHOWWINDOW and the two position messages.
    EXPECT_THAT(log.Trace(),
                ElementsAre("child:WM_NCCREATE", "child:WM_NCCALCSIZE", "child:WM_CREATE",
                            "child:WM_SIZE", "child:WM_MOVE", "top:WM_PARENTNOTIFY",
                            "child:WM_SHOWWINDOW", "child:WM_WINDOWPOSCHANGING",
                            "child:WM_WINDOWPOSCHANGED"));
    // The id passed to CreateChild becomes the control id that GetDlgItem looks up.
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_TRUE(IsChild(top, child));
    DestroyWindow(top);
}

TEST_F(WindowLifetime, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
    HWND top = CreateTopLevel(0, 0, 200, 100, WS_POPUP);
    HWND a = CreateChild(top, 1, 0, 0, 10, 10, WS_CHILD);
    HWND b = CreateChild(top, 2, 10, 0, 10, 10, WS_CHILD);
    HWND a1 = CreateChild(a, 3, 0, 0, 5, 5, WS_CHILD);
    log.Name(top, "top");
    log.Name(a, "a");
    log.Name(b, "b");
    log.Name(a1, "a1");
    log.Clear();
    // Children's destruction also sends WM_PARENTNOTIFY to their parents, so it is ignored to keep
    // only the destroy messages in the trace.
    log.Ignore(WM_PARENTNOTIFY);
    ASSERT_TRUE(DestroyWindow(top));
    // WM_DESTROY runs parent first and depth first (top, a, a1, b), while WM_NCDESTROY runs
    // children first (a1 before a, then b, then top).
    EXPECT_THAT(log.Trace(), ElementsAre("top:WM_DESTROY", "a:WM_DESTROY", "a1:WM_DESTROY",
                                         "b:WM_DESTROY", "a1:WM_NCDESTROY", "a:WM_NCDESTROY",
                                         "b:WM_NCDESTROY", "top:WM_NCDESTROY"));
    for (HWND h : {top, a, b, a1})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLifetime, VisibleWindowIsHiddenBeforeItsDestroyMessage)
{
    // No style is passed, so this window is the visible one the test name needs.
    HWND top = CreateTopLevel(0, 0, 200, 100);
    log.Clear();
    DestroyWindow(top);
    const auto trace = MessageNames(log.Messages(top));
    // Hiding shows up as WM_WINDOWPOSCHANGED, and comparing the two iterators checks that it comes
    // earlier in the trace than WM_DESTROY.
    const auto hiding = std::find(trace.begin(), trace.end(), "WM_WINDOWPOSCHANGED");
    const auto destroy = std::find(trace.begin(), trace.end(), "WM_DESTROY");
    ASSERT_NE(hiding, trace.end());
    ASSERT_NE(destroy, trace.end());
    EXPECT_LT(hiding, destroy);
    EXPECT_EQ(trace.back(), "WM_NCDESTROY");
}

TEST_F(WindowLifetime, OwnedWindowsGoBeforeTheirOwner)
{
    HWND owner = CreateTopLevel(0, 0, 200, 100, WS_POPUP);
    HWND owned = CreateTopLevel(10, 10, 50, 50, WS_POPUP);
    DestroyWindow(owned);
    // The owned popup is made again with CreateWindowExA so that owner can be passed as its
    // hWndParent.
    owned = CreateWindowExA(0, RecorderClass(), "owned", WS_POPUP, 10, 10, 50, 50, owner, nullptr,
                            nullptr, nullptr);
    log.Name(owner, "owner");
    log.Name(owned, "owned");
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    EXPECT_EQ(GetParent(owned), owner); // a popup's parent is its owner
    // GA_PARENT gives the real parent, which for a popup is the desktop, while GetParent gave the
    // owner.
    EXPECT_EQ(GetAncestor(owned, GA_PARENT), GetDesktopWindow());
    log.Clear();
    DestroyWindow(owner);
    // The owned window is destroyed completely, down to WM_NCDESTROY, before the owner gets its
    // own WM_DESTROY.
    EXPECT_THAT(log.Trace(), ElementsAre("owned:WM_DESTROY", "owned:WM_NCDESTROY",
                                         "owner:WM_DESTROY", "owner:WM_NCDESTROY"));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowLifetime, CreateFailsWhenNcCreateOrCreateRefuses)
{
    const char* cls = RecorderClass();
    // Returning a value answers the message; std::nullopt lets it go on to default handling.
    log.HandleAll(
        [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            if (m == WM_NCCREATE)
                return FALSE;
            return std::nullopt;
        });
    EXPECT_EQ(
        CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // A refusal at WM_NCCREATE sends only WM_NCDESTROY, with no WM_DESTROY, and creation returns
    // null.
    EXPECT_THAT(MessageNames(log.Messages()), ElementsAre("WM_NCCREATE", "WM_NCDESTROY"));

    log.Clear();
    log.HandleAll(
        [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT>
        {
            // A return of -1 from WM_CREATE refuses creation after WM_NCCALCSIZE, so this time
            // both WM_DESTROY and WM_NCDESTROY follow.
            if (m == WM_CREATE)
                return -1;
            return std::nullopt;
        });
    EXPECT_EQ(
        CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_THAT(
        MessageNames(log.Messages()),
        ElementsAre("WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"));
}

TEST_F(WindowLifetime, CreationFailuresReportTheDocumentedErrors)
{
    // Clearing the error first means the code checked below can only have come from the failing
    // call.
    SetLastError(0);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // WS_CHILD with no parent window is refused with its own error code.
    EXPECT_EQ(CreateWindowExA(0, RecorderClass(), "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

TEST_F(WindowLifetime, OverlappedWindowsGetCaptionAndDefaultPlace)
{
    HWND w = CreateWindowExA(0, RecorderClass(), "t", WS_OVERLAPPED, CW_USEDEFAULT, 0,
                             CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    // WS_OVERLAPPED adds no bits of its own, yet the window comes back with a caption and
    // WS_CLIPSIBLINGS.
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(w, GWL_STYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_NE(style & WS_CLIPSIBLINGS, 0u);
    RECT r;
    GetWindowRect(w, &r);
    // With CW_USEDEFAULT the width comes out as 1024 * 3 / 4 = 768.
    EXPECT_EQ(r.right - r.left, 1024 * 3 / 4);
    DestroyWindow(w);
    // A popup with CW_USEDEFAULT sits at 0, 0 with no size.
    HWND p = CreateWindowExA(0, RecorderClass(), "p", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                             nullptr, nullptr, nullptr, nullptr);
    GetWindowRect(p, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    DestroyWindow(p);
}

TEST_F(WindowLifetime, ChildrenStackInCreationOrderFromTheTop)
{
    HWND top = CreateTopLevel(0, 0, 100, 100, WS_POPUP);
    HWND first = CreateChild(top, 1, 0, 0, 10, 10);
    HWND second = CreateChild(top, 2, 0, 0, 10, 10);
    // The first child created is the one GW_CHILD returns, and GW_HWNDNEXT walks on to later
    // siblings.
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    // HWND_TOP moves second ahead of first, so it becomes the one GW_CHILD returns.
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    DestroyWindow(top);
}

TEST_F(WindowLifetime, ClassesAreFoundByNameOrAtomAndRefuseToGoWhileUsed)
{
    const ATOM atom = RegisterRecorderClass("LifetimeClass", CS_DBLCLKS,
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_NE(atom, 0);
    // Class names compare without case, so the lowercase name clashes with "LifetimeClass".
    EXPECT_EQ(RegisterRecorderClass("lifetimeclass"), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    // Looking up by an all-caps name still finds the class and returns the style and brush it was
    // registered with.
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "LIFETIMECLASS", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    char name[32];
    // The count of 13 is the length of "LifetimeClass" without its terminator, in the case it was
    // registered with.
    EXPECT_EQ(GetClassNameA(w, name, sizeof name), 13);
    EXPECT_STREQ(name, "LifetimeClass");
    // The class cannot be unregistered while w still uses it; after DestroyWindow it can, and a
    // second attempt reports that it does not exist.
    EXPECT_FALSE(UnregisterClassA("LifetimeClass", GetModuleHandleA(nullptr)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("LifetimeClass", GetModuleHandleA(nullptr)));
    EXPECT_FALSE(UnregisterClassA("LifetimeClass", GetModuleHandleA(nullptr)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(WindowLifetime, StaleAndForeignHandlesFailWithInvalidWindowHandle)
{
    HWND w = CreateTopLevel(0, 0, 10, 10, WS_POPUP);
    DestroyWindow(w);
    // The bad handles are: the destroyed window, an arbitrary value, 1, and a value just below the
    // largest pointer.
    const HWND bad[] = {w, reinterpret_cast<HWND>(0x12345678), reinterpret_cast<HWND>(1),
                        reinterpret_cast<HWND>(~static_cast<std::uintptr_t>(0) - 7)};
    for (HWND h : bad)
    {
        RECT r{};
        POINT p{};
        // The buffer starts as "x", so the check below proves GetWindowTextA wrote an empty string
        // into it.
        char text[8] = "x";
        // Reset for each handle, so the ERROR_INVALID_WINDOW_HANDLE checked below belongs to this
        // handle's calls.
        SetLastError(0);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(ClientToScreen(h, &p));
        EXPECT_EQ(SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("y")), 0);
        EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_FALSE(PostMessageA(h, WM_USER, 1, 2));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 1, 1, SWP_NOZORDER));
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
        EXPECT_EQ(GetDC(h), nullptr);
        EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE), 0);
        EXPECT_EQ(SetFocus(h), nullptr);
        MSG msg;
        // GetMessageA reports a bad window with -1 rather than 0, since 0 would mean WM_QUIT.
        EXPECT_EQ(GetMessageA(&msg, h, 0, 0), -1);
        EXPECT_FALSE(PeekMessageA(&msg, h, 0, 0, PM_REMOVE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        // Dispatching a message whose hwnd is stale returns 0.
        msg = MSG{h, WM_PAINT, 0, 0, 0, {}};
        EXPECT_EQ(DispatchMessageA(&msg), 0);
    }
}

} // namespace
