// A long session of seeded random input: mouse moves, clicks and double
// clicks on the keys, Clear, Tab, the space bar (a space in the word) and Enter on the focused
// control, the system menu (Alt+Space or the caption icon) and the About box with its check box,
// OK, Enter and Escape. After every step back on the calculator what a person sees is checked
// against what they typed, and at the end the program has left no window and no GDI object behind.
#include "calculator_screen.h"
#include "gdi_leak_check.h"

#include "user/core/window_system.h"

#include "key_table.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>

using namespace orva::test;

namespace
{

constexpr std::uint32_t kSeed = 20261216;
constexpr int kActions = 300;

class Session
{
public:
    explicit Session(std::uint32_t seed) : m_random(seed) {}

    // One step of input for the place the session is at; then the next.
    void Step(ProgramRun& p);

private:
    enum class Place
    {
        Calculator,
        SystemMenu,
        AboutBox,
    };

    void OnCalculator(ProgramRun& p);
    void InAboutBox(ProgramRun& p);
    void CheckWhatIsSeen(const ProgramRun& p) const;

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    void Log(const std::string& action);

    // What the person typed, as they expect the calculator to show it.
    void Type(int key);
    void Hovered(int key) { m_hover = key; }

    std::mt19937 m_random;
    int m_actionsLeft = kActions;
    Place m_place = Place::Calculator;
    std::vector<int> m_word;
    bool m_resultShown = false; // the result field is empty until a key or Clear
    int m_hover = -1;
    Strip m_mode = Strip::Color;
    int m_toggles = 0; // of the check box, since the About box opened
    std::deque<std::string> m_recent;
};

void Session::Log(const std::string& action)
{
    m_recent.push_back(action);
    if (m_recent.size() > 12)
        m_recent.pop_front();
}

void Session::Type(int key)
{
    m_resultShown = true;
    if (key == kDeleteKey)
    {
        if (!m_word.empty())
            m_word.pop_back();
    }
    else if (m_word.size() < kSlots)
        m_word.push_back(key);
}

void Session::Step(ProgramRun& p)
{
    switch (m_place)
    {
    case Place::Calculator:
        CheckWhatIsSeen(p);
        if (m_actionsLeft-- == 0)
        {
            p.Click(p.Control(IDOK));
            return; // the program ends here
        }
        OnCalculator(p);
        break;
    case Place::SystemMenu:
        Log("A, the About item");
        p.Type('A');
        m_place = Place::AboutBox;
        m_toggles = 0;
        break;
    case Place::AboutBox:
        InAboutBox(p);
        break;
    }
    // After a failure the run ends: the fixture stops a program left waiting.
    if (!::testing::Test::HasFailure())
        p.Then([this](ProgramRun& next) { Step(next); });
}

void Session::OnCalculator(ProgramRun& p)
{
    const int key = Below(kKeys);
    const HWND focus = GetFocus();
    const int focusId = GetDlgCtrlID(focus);
    const int choice = Below(100);
    if (choice < 36)
    {
        Log("click on key " + std::to_string(key));
        p.ClickKey(key);
        Type(key);
        Hovered(key);
    }
    else if (choice < 46)
    {
        Log("double click on key " + std::to_string(key));
        p.DoubleClickKey(key);
        Type(key);
        Type(key);
        Hovered(key);
    }
    else if (choice < 62)
    {
        const int dx = Below(31) - 15;
        Log("pointer onto key " + std::to_string(key) + " off its centre by " + std::to_string(dx));
        p.MoveOverKey(key, dx);
        Hovered(key);
    }
    else if (choice < 66)
    {
        Log("pointer onto the result field");
        p.MoveOver(p.Control(IDC_RESULT));
    }
    else if (choice < 68)
    {
        Log("click on Clear");
        p.Click(p.Control(IDC_CLEAR));
        m_word.clear();
        m_resultShown = true;
    }
    else if (choice < 76 || focusId == IDOK)
    {
        // Space or Enter on Exit would end the session early.
        Log("Tab");
        p.Type(VK_TAB);
    }
    else if (choice < 86)
    {
        // The space bar enters a space, whatever control has the focus.
        Log("Space on control " + std::to_string(focusId));
        p.Type(VK_SPACE);
        Type(kSpaceKey);
    }
    else if (choice < 88 && focusId == IDC_CLEAR)
    {
        Log("Enter on Clear");
        p.Type(VK_RETURN);
        m_word.clear();
        m_resultShown = true;
    }
    else
    {
        const bool fromIcon = Below(2) == 0;
        Log(fromIcon ? "click on the caption icon" : "Alt+Space");
        if (fromIcon)
            p.ClickCaptionIcon(p.Calculator());
        else
            p.OpenSystemMenu();
        m_place = Place::SystemMenu;
    }
}

void Session::InAboutBox(ProgramRun& p)
{
    const HWND box = p.ActiveBox();
    const HWND check = GetDlgItem(box, IDC_COLOR);
    ASSERT_NE(check, nullptr) << "the About box is not the active window";
    bool confirmed = false;
    bool closed = true;
    const int choice = Below(100);
    if (choice < 35)
    {
        Log("click on the check box");
        p.Click(check);
        ++m_toggles;
        closed = false;
    }
    else if (choice < 45)
    {
        Log("Tab in the About box");
        p.Type(VK_TAB);
        closed = false;
    }
    else if (choice < 66)
    {
        // On the check box it turns it over; on OK it presses OK.
        const bool onCheckBox = GetFocus() == check;
        Log(onCheckBox ? "Space on the check box" : "Space on OK");
        p.Type(VK_SPACE);
        m_toggles += onCheckBox ? 1 : 0;
        closed = !onCheckBox;
        confirmed = !onCheckBox;
    }
    else if (choice < 75)
    {
        Log("click on OK");
        p.Click(GetDlgItem(box, IDOK));
        confirmed = true;
    }
    else if (choice < 85)
    {
        Log("Enter in the About box");
        p.Type(VK_RETURN);
        confirmed = true;
    }
    else
    {
        Log("Escape in the About box");
        p.Type(VK_ESCAPE);
    }
    if (!closed)
        return;
    if (confirmed && m_toggles % 2 == 1)
        m_mode = m_mode == Strip::Color ? Strip::Black : Strip::Color;
    m_place = Place::Calculator;
}

void Session::CheckWhatIsSeen(const ProgramRun& p) const
{
    std::ostringstream recent;
    for (const std::string& action : m_recent)
        recent << "\n  " << action;
    SCOPED_TRACE("after " + std::to_string(kActions - m_actionsLeft) +
                 " actions; the last:" + recent.str());

    ASSERT_EQ(p.ActiveBox(), p.Calculator());
    // The strip, read back slot by slot against the strip of the mode.
    const Image screen = p.Screen();
    const Image client = ProgramRun::ClientArea(p.Calculator(), screen);
    std::vector<int> shown;
    int sum = 0;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const std::optional<int> cell = CellInSlot(client, slot, m_mode);
        ASSERT_TRUE(cell) << "slot " << slot << " shows no cell of the " << NameOf(m_mode)
                          << " strip";
        shown.push_back(*cell);
        sum += g_keyValues[*cell];
    }
    const std::string result = p.FieldText(IDC_RESULT);
    if (m_resultShown)
    {
        EXPECT_EQ(result, ' ' + std::to_string(sum) + ' ') << "the sum of what the strip shows";
    }
    else
    {
        EXPECT_EQ(result, "");
    }
    std::vector<int> typed = m_word;
    typed.resize(kSlots, 0); // free slots are blank
    EXPECT_EQ(shown, typed) << "the strip against what was typed";
    EXPECT_EQ(p.FieldText(IDC_HOVER_TEXT),
              m_hover < 0 ? "" : static_cast<LPCTSTR>(g_keyLabels[m_hover]));
    EXPECT_TRUE(KeysShow(p, screen, m_mode));
}

TEST(RandomSession, ShowsWhatWasTypedAfterEveryStepAndLeavesNothingBehind)
{
    const std::size_t windowsBefore = orva::user::LiveWindowCount();
    const GdiLeakCheck gdi;
    Session session(kSeed);
    ProgramRun run;
    EXPECT_TRUE(run.Run({[&](ProgramRun& p) { session.Step(p); }}));
    EXPECT_EQ(orva::user::LiveWindowCount(), windowsBefore) << "windows were left alive";
    EXPECT_TRUE(gdi.Clean());
}

} // namespace
