// WM_CONTEXTMENU from DefWindowProc: a right click in the client area at its
// screen point, Shift+F10 and the Apps key with no point; a child passes it
// to its parent. (A right click on the caption opens the window menu: see
// frame_commands_test.cpp.)
#include "frame_fixture.h"

#include <gmock/gmock.h>

#include <string>

using namespace orva::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class ContextMenu : public FrameTest
{
protected:
    ContextMenu()
    {
        // A framed top-level window with a child inside it; both are named so Requests can print
        // them.
        top = CreateFramed();
        child = CreateChild(top, 7, 20, 20, 60, 40);
        log.Name(top, "top");
        log.Name(child, "child");
        // The child has the focus, so keyboard requests start at the child.
        SetFocus(child);
        RunUntilIdle();
        // Cleared once the setup's own messages have run, so each test sees only what it causes.
        log.Clear();
    }
    ~ContextMenu() override { DestroyWindow(top); }

    // Each WM_CONTEXTMENU as "receiver(window asked in) x,y".
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> requests;
        // wParam is the window the request came from and lParam the packed screen point;
        // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so the keyboard's -1 prints as -1,-1.
        for (const LoggedMessage& m : log.Of(WM_CONTEXTMENU))
            requests.push_back(Name(m.hwnd) + "(" + Name(reinterpret_cast<HWND>(m.wParam)) + ") " +
                               std::to_string(GET_X_LPARAM(m.lParam)) + "," +
                               std::to_string(GET_Y_LPARAM(m.lParam)));
        return requests;
    }
    std::string Name(HWND hwnd) const
    {
        // Any other window prints as "?", which no expected string contains.
        return hwnd == top ? "top" : hwnd == child ? "child" : "?";
    }

    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(ContextMenu, ARightClickInTheClientAreaGivesItsScreenPoint)
{
    // Client points turned into screen points, which both the click and the expected lParam use.
    POINT inChild{30, 25};
    ClientToScreen(child, &inChild);
    POINT inTop{150, 60};
    ClientToScreen(top, &inTop);
    // First a click in top's own client area, then one inside the child.
    host.Click({inTop.x, inTop.y}, orva::host::MouseButton::Right);
    host.Click({inChild.x, inChild.y}, orva::host::MouseButton::Right);
    RunUntilIdle();
    const std::string at = std::to_string(inChild.x) + "," + std::to_string(inChild.y);
    // The child's request reaches the child, then top with the child still as wParam; top's own
    // click reaches only top.
    EXPECT_THAT(Requests(),
                ElementsAre("top(top) " + std::to_string(inTop.x) + "," + std::to_string(inTop.y),
                            "child(child) " + at, "top(child) " + at));
    EXPECT_EQ(log.Of(WM_CONTEXTMENU).at(0).hwnd, top);
}

struct KeyCase
{
    const char* name;
    // Virtual key and whether it goes down (true) or up (false), sent in this order.
    std::vector<std::pair<std::uint16_t, bool>> keys; // key, down
    bool asked;
};

TEST_F(ContextMenu, ShiftF10AndTheAppsKeyAskWithoutAPoint)
{
    // The Apps key asks only when released, and F10 asks only with Shift held and Alt not.
    const std::vector<KeyCase> cases = {
        {"Shift+F10", {{VK_SHIFT, true}, {VK_F10, true}, {VK_F10, false}, {VK_SHIFT, false}}, true},
        {"the Apps key pressed and released", {{VK_APPS, true}, {VK_APPS, false}}, true},
        {"the Apps key only pressed", {{VK_APPS, true}}, false},
        {"F10 alone", {{VK_F10, true}, {VK_F10, false}}, false},
        {"Alt+Shift+F10",
         {{VK_MENU, true},
          {VK_SHIFT, true},
          {VK_F10, true},
          {VK_F10, false},
          {VK_SHIFT, false},
          {VK_MENU, false}},
         false},
    };
    for (const KeyCase& c : cases)
    {
        log.Clear();
        for (const auto& [key, down] : c.keys)
            down ? host.KeyDown(key) : host.KeyUp(key);
        RunUntilIdle();
        if (c.asked)
        {
            EXPECT_THAT(Requests(), ElementsAre("child(child) -1,-1", "top(child) -1,-1"))
                << c.name;
            // -1 in lParam marks a request from the keyboard, which has no point.
            EXPECT_EQ(log.Of(WM_CONTEXTMENU).at(0).lParam, -1) << c.name;
        }
        else
            EXPECT_THAT(Requests(), IsEmpty()) << c.name;
        // A case that left its one key down releases it, so the next case starts with no key held.
        if (c.keys.size() == 1)
            host.KeyUp(c.keys[0].first);
        RunUntilIdle();
    }
}

TEST_F(ContextMenu, AKeyboardRequestOnATopLevelWindowOpensNoMenu)
{
    SetFocus(top);
    RunUntilIdle();
    log.Clear();
    host.Key(VK_APPS);
    RunUntilIdle();
    // Only top receives it, since the request starts at top and there is no child to pass it on
    // from.
    EXPECT_THAT(Requests(), ElementsAre("top(top) -1,-1"));
    EXPECT_TRUE(log.Of(WM_ENTERMENULOOP).empty());
}

} // namespace
