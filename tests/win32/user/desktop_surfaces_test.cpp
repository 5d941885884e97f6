// What the window system tells a desktop host about its top-level windows:
// the role of each surface (taskbar window, owned box, popup menu), which
// part of a window the desktop may drag, windows the desktop moved, and a
// host that cannot make a surface.
#include "frame_fixture.h"

#include "user/core/window_system.h"

using namespace orva::test;
using orva::host::SurfaceArea;
using orva::host::SurfaceRole;

namespace
{

class DesktopSurfaces : public FrameTest
{
protected:
    // The host's record of the surface shown at `window`'s rectangle.
    std::optional<orva::host::SurfaceState> SurfaceOf(HWND window) const
    {
        RECT r{};
        GetWindowRect(window, &r);
        // Windows are matched to host surfaces by exact rectangle, and the first match wins. A
        // window whose rectangle no surface has yields nullopt.
        for (const auto& s : host.Surfaces())
            if (s.rect.left == r.left && s.rect.top == r.top && s.rect.right == r.right &&
                s.rect.bottom == r.bottom)
                return s;
        return std::nullopt;
    }
};

// One window to create: its styles, whether the framed owner owns it, and the surface role the
// host should record.
struct RoleCase
{
    const char* name;
    DWORD exStyle;
    DWORD style;
    bool owned;
    SurfaceRole expected;
};

TEST_F(DesktopSurfaces, RolesFollowTheTaskbarRules)
{
    HWND owner = CreateFramed();
    // Owned windows are Owned unless WS_EX_APPWINDOW puts them on the taskbar as Main. A tool
    // window is Owned even without an owner. The captionless topmost tool popup alone is a Popup.
    const RoleCase cases[] = {
        {"unowned window", 0, WS_POPUP | WS_CAPTION, false, SurfaceRole::Main},
        {"owned dialog box", WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION, true, SurfaceRole::Owned},
        {"owned, forced onto the taskbar", WS_EX_APPWINDOW, WS_POPUP | WS_CAPTION, true,
         SurfaceRole::Main},
        {"unowned tool window with a caption", WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION, false,
         SurfaceRole::Owned},
        {"owned captionless tool popup", WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP, true,
         SurfaceRole::Popup},
        {"owned captionless popup", 0, WS_POPUP, true, SurfaceRole::Owned},
    };
    // The owner's surface must exist before its id can be compared with each owned surface's
    // owner.
    RunUntilIdle();
    const auto ownerSurface = SurfaceOf(owner);
    ASSERT_TRUE(ownerSurface.has_value());
    int place = 0;
    for (const RoleCase& c : cases)
    {
        // x runs 400, 410, 420 and so on, so each window gets its own rectangle and SurfaceOf
        // finds the right surface.
        const int x = 400 + 10 * place++;
        HWND w =
            CreateWindowExA(c.exStyle, RecorderClass(), "", c.style, x, 300, 50, 40,
                            c.owned ? owner : nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(w, nullptr) << c.name;
        const auto s = SurfaceOf(w);
        ASSERT_TRUE(s.has_value()) << c.name;
        EXPECT_EQ(s->role, c.expected) << c.name;
        // Owned surfaces name the owner's surface; unowned ones report kNoSurface.
        EXPECT_EQ(s->owner, c.owned ? ownerSurface->id : orva::host::kNoSurface) << c.name;
        DestroyWindow(w);
    }
    DestroyWindow(owner);
}

TEST_F(DesktopSurfaces, TheHostHasTheTitleFromTheStart)
{
    HWND w = CreateFramed();
    auto s = SurfaceOf(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->title, "ORVA NUMERIKA") << "before the window ever showed";
    // Renaming the window is expected to update the host's title straight away.
    SetWindowTextA(w, "renamed");
    s = SurfaceOf(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->title, "renamed");
    DestroyWindow(w);
}

TEST_F(DesktopSurfaces, TheSystemMenuIsAPopupOfItsWindow)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    const auto framed = SurfaceOf(w);
    ASSERT_TRUE(framed.has_value());
    std::vector<orva::host::SurfaceState> whileOpen;
    // The first idle call, with the menu open, snapshots the surfaces and presses Escape. Later
    // calls find the snapshot taken and return false, so the menu is closed only once.
    host.SetIdleHandler(
        [&]
        {
            if (!whileOpen.empty())
                return false;
            whileOpen = host.Surfaces();
            host.Key(VK_ESCAPE);
            return true;
        });
    host.KeyDown(VK_MENU);
    host.Key(VK_SPACE);
    host.KeyUp(VK_MENU);
    RunUntilIdle();
    // Cleared because the handler captures locals by reference, and they die with the test.
    host.SetIdleHandler(nullptr);
    // Two surfaces while open, the window and its menu. The menu is last, which is the top of the
    // stack.
    ASSERT_EQ(whileOpen.size(), 2u);
    EXPECT_EQ(whileOpen.back().role, SurfaceRole::Popup) << "the menu, on top";
    EXPECT_EQ(whileOpen.back().owner, framed->id);
    EXPECT_TRUE(whileOpen.back().shown);
    EXPECT_EQ(host.Surfaces().size(), 1u) << "the menu's surface goes with it";
    DestroyWindow(w);
}

TEST_F(DesktopSurfaces, OnlyTheCaptionOfAnEnabledWindowIsTheDesktopsToDrag)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    const auto s = SurfaceOf(w);
    ASSERT_TRUE(s.has_value());
    // Asks which area of this surface lies under a point given in window coordinates.
    const auto at = [&](POINT p) { return orva::host::SurfaceAreaAt(s->id, ToHost(p)); };
    EXPECT_EQ(at(Caption()), SurfaceArea::Caption);
    EXPECT_EQ(at(Icon()), SurfaceArea::Other) << "the system menu opens there";
    EXPECT_EQ(at(CloseBox()), SurfaceArea::Other);
    EXPECT_EQ(at(MinimizeBox()), SurfaceArea::Other);
    EXPECT_EQ(at(ClientPoint()), SurfaceArea::Other);
    // An id one hundred past the window's own matches no window and answers Other.
    EXPECT_EQ(orva::host::SurfaceAreaAt(s->id + 100, ToHost(Caption())), SurfaceArea::Other)
        << "a surface no window has";

    SetCapture(w);
    // While the window holds the mouse capture, even the caption is not the desktop's to drag.
    EXPECT_EQ(at(Caption()), SurfaceArea::Other) << "the mouse is held for the window";
    ReleaseCapture();
    EnableWindow(w, FALSE);
    EXPECT_EQ(at(Caption()), SurfaceArea::Other) << "a disabled window stays put";
    DestroyWindow(w);
}

TEST_F(DesktopSurfaces, AWindowTheDesktopMovedFollows)
{
    HWND w = CreateFramed();
    RunUntilIdle();
    const auto s = SurfaceOf(w);
    ASSERT_TRUE(s.has_value());
    // Cleared so that any WM_MOVE found afterwards came from the injected event.
    log.Clear();
    orva::host::Event moved;
    moved.kind = orva::host::EventKind::Moved;
    moved.surface = s->id;
    moved.position = {300, 200};
    // A Moved event stands for the desktop having dragged the surface. Only its position is set,
    // so the window must keep its size.
    host.Inject(moved);
    RunUntilIdle();
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.right - r.left, kWidth) << "moved, not sized";
    EXPECT_EQ(r.bottom - r.top, kHeight);
    EXPECT_FALSE(log.Of(WM_MOVE).empty()) << "the window hears of it";
    // The host's own record follows as well, not just the window.
    const auto after = host.Surface(s->id);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->rect.left, 300);
    EXPECT_EQ(after->rect.top, 200);
    DestroyWindow(w);
}

// A host with no screen to make surfaces on.
class RefusingHost final : public orva::host::Host
{
public:
    // A fixed screen size and a clock that stays at zero; everything else is inert.
    orva::host::Size ScreenSize() const override { return {1024, 768}; }
    std::uint32_t Milliseconds() const override { return 0; }
    orva::host::SurfaceId CreateSurface(const orva::host::Rect&, SurfaceRole,
                                        orva::host::SurfaceId) override
    {
        // Counts requests, so the test can check that exactly one surface was asked for.
        ++asked;
        // kNoSurface is the refusal the window system must handle.
        return orva::host::kNoSurface;
    }
    void DestroySurface(orva::host::SurfaceId) override {}
    void MoveSurface(orva::host::SurfaceId, const orva::host::Rect&) override {}
    void ShowSurface(orva::host::SurfaceId, bool) override {}
    void MinimizeSurface(orva::host::SurfaceId, bool) override {}
    void StackSurfaces(std::span<const orva::host::SurfaceId>) override {}
    void ActivateSurface(orva::host::SurfaceId) override {}
    void SetSurfaceTitle(orva::host::SurfaceId, std::string_view) override {}
    void SetSurfaceIcon(orva::host::SurfaceId, const orva::host::PixelView&) override {}
    void Present(orva::host::SurfaceId, const orva::host::PixelView&,
                 std::span<const orva::host::Rect>) override
    {
    }
    // No event ever arrives from this host.
    std::optional<orva::host::Event> WaitEvent(std::uint32_t) override { return std::nullopt; }
    void SetClipboardText(std::string_view) override {}
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
    bool EndRequested() const override { return false; }

    int asked = 0;
};

TEST_F(DesktopSurfaces, NoSurfaceNoWindow)
{
    // The class name is fetched while the normal host is active, so the refusing host sees only
    // the window creation.
    const char* recorder = RecorderClass();
    const std::size_t before = orva::user::LiveWindowCount();
    RefusingHost refusing;
    log.Clear();
    orva::host::SetActiveHost(&refusing);
    // Clearing the last error first ensures the value read afterwards comes from this creation.
    SetLastError(0);
    HWND w = CreateWindowExA(0, recorder, "top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    const DWORD error = GetLastError();
    // The fixture's host is put back right after the call, before any check, so the rest of the
    // test and teardown never use the local refusing host.
    orva::host::SetActiveHost(&host);
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // The live window count is unchanged, so nothing of the refused window remains.
    EXPECT_EQ(orva::user::LiveWindowCount(), before);
    EXPECT_TRUE(log.Of(WM_NCCREATE).empty()) << "it never came to life";
}

} // namespace
