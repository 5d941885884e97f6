// The menu loop. The top menu window holds the capture, so every mouse
// message comes to the loop with its screen position; keys are taken from
// the queue before any window sees them. Everything else is dispatched as
// usual, so windows keep painting while the menu is open. The loop ends when
// an item is chosen, on Escape at the top level, a click outside the menus,
// a fresh press of Alt, WM_QUIT, EndMenu, or when the owner, a menu or the
// capture goes away.
#include "user/menus/menus.h"

#include "user/core/window_system.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace orva::user::menus
{
namespace
{

// One open menu window. Level 0 is the menu passed to TrackMenu, and each later level is a submenu
// opened from the one before it.
struct Level
{
    HMENU menu = nullptr;
    HWND window = nullptr;
    // The item rectangles are in the window's own coordinates. HitAt and OpenSubmenu add the
    // corner of `screen` to place them on the screen.
    PopupLayout layout;
    // -1 means no item is selected.
    int selected = -1;
    int parentItem = -1; // the item of the level above that opened this one
    RECT screen{};
};

// A level of -1 means the point is outside every menu window. An item of -1 means it is on a
// window but not on a selectable item.
struct Hit
{
    int level = -1;
    int item = -1;
};

// These item bits go into WM_MENUSELECT's high word, together with MF_HILITE and, when they apply,
// MF_SYSMENU and MF_MOUSESELECT.
constexpr UINT kSelectFlags =
    MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_POPUP | MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW;

class Tracker
{
public:
    Tracker(HWND owner, const TrackOptions& options)
        : m_owner(owner), m_options(options), m_notify((options.flags & TPM_NONOTIFY) == 0)
    {
    }

    TrackResult Run(HMENU menu, int x, int y);
    void Cancel() { m_done = true; }
    void Relayout(HMENU menu);
    Level* LevelOf(HWND window);

private:
    bool OpenLevel(HMENU menu, int parentItem, int x, int y, UINT align);
    void CloseAbove(std::size_t level);
    void Select(std::size_t level, int item, bool byMouse);
    void SelectFirst(std::size_t level);
    void OpenSubmenu(std::size_t level, int item, bool selectFirst);
    void Step(int delta);
    void Choose(std::size_t level, int item, bool byMouse, POINT at);
    void Activate(std::size_t level, int item, bool byMouse, POINT at);

    void OnMouse(const MSG& m);
    void PointAt(const Hit& hit);
    void MouseMove(const Hit& hit);
    void ButtonDown(const MSG& m, const Hit& hit);
    void PressOutside(const MSG& m);
    void ButtonUp(const MSG& m, const Hit& hit);

    void OnKey(MSG& m);
    void SelectLast(std::size_t level);
    void CloseSubmenu(std::size_t level);
    void Escape(std::size_t level);
    void MenuKey(LPARAM lParam);
    void OnCharacter(char ch);

    Hit HitAt(POINT screen) const;
    const MenuItem* ItemOf(std::size_t level, int item) const;
    bool StillValid() const;
    void InvalidateItem(const Level& l, int item);
    void Send(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_owner;
    TrackOptions m_options;
    bool m_notify;
    bool m_done = false;
    std::vector<Level> m_levels;
    TrackResult m_result;
};

// Points at the running Tracker, which lives on TrackMenu's stack, and only while Run is under
// way. MenuChanged, PaintMenuWindow and EndMenu reach the loop through it.
Tracker* g_tracker = nullptr;

POINT Corner(const RECT& r)
{
    return {r.left, r.top};
}

void Send(HWND owner, bool notify, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Notifications are dropped when TPM_NONOTIFY was given or the owner has been destroyed
    // meanwhile.
    if (notify && IsWindow(owner))
        SendMessageA(owner, msg, wParam, lParam);
}

void Tracker::Send(UINT msg, WPARAM wParam, LPARAM lParam)
{
    ::orva::user::menus::Send(m_owner, m_notify, msg, wParam, lParam);
}

// Used by PaintMenuWindow. A window already popped by CloseAbove is no longer found here.
Level* Tracker::LevelOf(HWND window)
{
    for (Level& l : m_levels)
        if (l.window == window)
            return &l;
    return nullptr;
}

const MenuItem* Tracker::ItemOf(std::size_t level, int item) const
{
    // This gives null for a level not open, an item of -1 or past the end, or a menu destroyed
    // meanwhile.
    if (level >= m_levels.size() || item < 0)
        return nullptr;
    const Menu* m = LookUpMenu(m_levels[level].menu);
    if (m == nullptr || static_cast<std::size_t>(item) >= m->items.size())
        return nullptr;
    return &m->items[static_cast<std::size_t>(item)];
}

// The loop goes on only while the owner, every level's menu and window are alive and the capture
// is still on the top level's window.
bool Tracker::StillValid() const
{
    if (!IsWindow(m_owner) || m_levels.empty())
        return false;
    for (const Level& l : m_levels)
        if (LookUpMenu(l.menu) == nullptr || !IsWindow(l.window))
            return false;
    return GetCapture() == m_levels.front().window;
}

bool Tracker::OpenLevel(HMENU menu, int parentItem, int x, int y, UINT align)
{
    const BOOL system = m_options.system ? TRUE : FALSE;
    // This is sent before the layout is made, so the owner can still change the menu. The low word
    // is the parent item's index (0 for the top level), and the high word says whether this is the
    // system menu.
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
         MAKELPARAM(static_cast<WORD>(std::max(parentItem, 0)), static_cast<WORD>(system)));
    // The menu is looked up again because the owner's handler may have destroyed it or the owner.
    const Menu* m = LookUpMenu(menu);
    if (m == nullptr || !IsWindow(m_owner))
        return false;
    Level l;
    l.menu = menu;
    l.parentItem = parentItem;
    l.layout = LayOutPopup(*m);
    const int w = l.layout.size.cx, h = l.layout.size.cy;
    // For example, with w 100, x 500 and TPM_RIGHTALIGN, the menu opens at x 400.
    if ((align & TPM_RIGHTALIGN) != 0)
        x -= w;
    else if ((align & TPM_CENTERALIGN) != 0)
        x -= w / 2;
    if ((align & TPM_BOTTOMALIGN) != 0)
        y -= h;
    else if ((align & TPM_VCENTERALIGN) != 0)
        y -= h / 2;
    // Kept on the screen: a menu that would run off the bottom opens upwards.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (x + w > sw)
        x = sw - w;
    // For example, on a 768-pixel screen with y 700 and h 200, the menu opens at y 500. With y 150
    // and h 800, y - h is negative, so y becomes 768 - 800 and is then clamped to 0.
    if (y + h > sh)
        y = y - h >= 0 ? y - h : sh - h;
    x = std::max(x, 0);
    y = std::max(y, 0);
    l.screen = {x, y, x + w, y + h};
    l.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MenuWindowClass(), "", WS_POPUP, x,
                               y, w, h, GetAncestor(m_owner, GA_ROOT), nullptr, nullptr, nullptr);
    if (l.window == nullptr)
        return false;
    const HWND window = l.window;
    // The level is pushed before the window is shown and updated, so the paint that UpdateWindow
    // causes finds it through LevelOf.
    m_levels.push_back(std::move(l));
    SetWindowPos(window, HWND_TOPMOST, x, y, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(window);
    return true;
}

void Tracker::CloseAbove(std::size_t level)
{
    while (m_levels.size() > level + 1)
    {
        // Each level is popped before its window is destroyed, so nothing looking through LevelOf
        // finds a window being torn down.
        const HWND window = m_levels.back().window;
        m_levels.pop_back();
        DestroyWindow(window);
    }
}

void Tracker::InvalidateItem(const Level& l, int item)
{
    if (item >= 0 && static_cast<std::size_t>(item) < l.layout.items.size())
        InvalidateRect(l.window, &l.layout.items[static_cast<std::size_t>(item)], FALSE);
}

void Tracker::Select(std::size_t level, int item, bool byMouse)
{
    if (level >= m_levels.size())
        return;
    // Selecting the item whose submenu is open keeps that submenu, as when the pointer moves back
    // onto it. Any other choice closes every level above this one.
    const bool keepChild =
        m_levels.size() > level + 1 && m_levels[level + 1].parentItem == item && item >= 0;
    CloseAbove(keepChild ? level + 1 : level);
    Level& l = m_levels[level];
    // Re-selecting the same item sends no second WM_MENUSELECT.
    if (l.selected == item)
        return;
    InvalidateItem(l, l.selected);
    l.selected = item;
    InvalidateItem(l, item);
    const MenuItem* it = ItemOf(level, item);
    if (it == nullptr)
        return;
    // The low word is the index for a popup item and the command for any other item. Deselecting
    // (item -1) sends nothing.
    const UINT low = it->Popup() ? static_cast<UINT>(item) : static_cast<UINT>(it->id);
    const UINT flags = (it->flags & kSelectFlags) | MF_HILITE |
                       (m_options.system ? MF_SYSMENU : 0u) | (byMouse ? MF_MOUSESELECT : 0u);
    Send(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(low), static_cast<WORD>(flags)),
         reinterpret_cast<LPARAM>(l.menu));
}

void Tracker::SelectFirst(std::size_t level)
{
    const Menu* m = level < m_levels.size() ? LookUpMenu(m_levels[level].menu) : nullptr;
    if (m == nullptr)
        return;
    // The first item that is not a separator is selected. A menu that is empty or all separators
    // selects nothing.
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!m->items[i].Separator())
        {
            Select(level, static_cast<int>(i), false);
            return;
        }
}

void Tracker::OpenSubmenu(std::size_t level, int item, bool selectFirst)
{
    const MenuItem* it = ItemOf(level, item);
    if (it == nullptr || !it->Popup() || !it->Enabled())
        return;
    // If the submenu is already open, it only gets a first selection when one is asked for and it
    // has none.
    if (m_levels.size() > level + 1 && m_levels[level + 1].parentItem == item)
    {
        if (selectFirst && m_levels[level + 1].selected < 0)
            SelectFirst(level + 1);
        return;
    }
    CloseAbove(level);
    const HMENU sub = it->submenu;
    const Level& parent = m_levels[level];
    const RECT& r = parent.layout.items[static_cast<std::size_t>(item)];
    // The submenu opens to the right of its parent, level with the item. The frame width is taken
    // off so its first item lines up with the parent item.
    int x = parent.screen.right - kPopupFrame;
    const int y = parent.screen.top + r.top - kPopupFrame;
    if (const Menu* m = LookUpMenu(sub))
    {
        const int w = LayOutPopup(*m).size.cx;
        // If it would run off the right of the screen, it opens to the left of the parent instead.
        // OpenLevel still keeps it on the screen after that.
        if (x + w > GetSystemMetrics(SM_CXSCREEN))
            x = parent.screen.left - w + kPopupFrame;
    }
    if (OpenLevel(sub, item, x, y, 0) && selectFirst)
        SelectFirst(m_levels.size() - 1);
}

void Tracker::Step(int delta)
{
    // Arrow keys act on the deepest open level only.
    const std::size_t level = m_levels.size() - 1;
    const Menu* m = LookUpMenu(m_levels[level].menu);
    if (m == nullptr || m->items.empty())
        return;
    const int n = static_cast<int>(m->items.size());
    int i = m_levels[level].selected;
    // With nothing selected, Down starts at the first item and Up at the last.
    if (i < 0)
        i = delta > 0 ? -1 : n;
    for (int tries = 0; tries < n; ++tries)
    {
        // The index wraps both ways. For example, with 4 items, +1 from 3 gives 0 and -1 from 0
        // gives 3. At most n tries, so a menu of separators selects nothing.
        i = ((i + delta) % n + n) % n;
        if (!m->items[static_cast<std::size_t>(i)].Separator())
        {
            Select(level, i, false);
            return;
        }
    }
}

void Tracker::Choose(std::size_t level, int item, bool byMouse, POINT at)
{
    const MenuItem* it = ItemOf(level, item);
    // Separators, popup items and disabled items cannot be chosen. The loop then goes on.
    if (it == nullptr || it->Separator() || it->Popup() || !it->Enabled())
        return;
    m_result.chosen = true;
    m_result.command = it->id;
    m_result.byMouse = byMouse;
    m_result.at = at;
    m_done = true;
}

// Enter, a mnemonic or a click: a submenu opens, a command is chosen.
void Tracker::Activate(std::size_t level, int item, bool byMouse, POINT at)
{
    const MenuItem* it = ItemOf(level, item);
    if (it == nullptr)
        return;
    if (it->Popup())
        OpenSubmenu(level, item, !byMouse);
    else
        Choose(level, item, byMouse, at);
}

Hit Tracker::HitAt(POINT screen) const
{
    // Levels are searched from the last opened down, so a submenu lying over its parent takes the
    // point.
    for (std::size_t i = m_levels.size(); i-- > 0;)
    {
        const Level& l = m_levels[i];
        if (!PtInRect(&l.screen, screen))
            continue;
        const POINT corner = Corner(l.screen);
        int item = PopupItemAt(l.layout, {screen.x - corner.x, screen.y - corner.y});
        // A point on a separator counts as on the window but on no item.
        if (const MenuItem* it = ItemOf(i, item); it != nullptr && it->Separator())
            item = -1;
        return {static_cast<int>(i), item};
    }
    return {};
}

// The pointer on an item selects it and opens its submenu.
void Tracker::PointAt(const Hit& hit)
{
    const auto level = static_cast<std::size_t>(hit.level);
    Select(level, hit.item, true);
    // The mouse opens a submenu as soon as the pointer is on its item, with no delay.
    if (const MenuItem* it = ItemOf(level, hit.item); it != nullptr && it->Popup())
        OpenSubmenu(level, hit.item, false);
}

void Tracker::MouseMove(const Hit& hit)
{
    if (hit.level >= 0)
        PointAt(hit);
}

void Tracker::ButtonDown(const MSG& m, const Hit& hit)
{
    if (hit.level >= 0)
        PointAt(hit);
    else
        PressOutside(m);
}

// A press outside the menus ends the loop. A second click on the caption icon
// soon after the one that opened the system menu is a double click: it closes
// the window.
void Tracker::PressOutside(const MSG& m)
{
    const bool left = m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK ||
                      m.message == WM_NCLBUTTONDOWN || m.message == WM_NCLBUTTONDBLCLK;
    // A left press on the caption icon within the double-click time of opening sets
    // closeRequested. Every press outside the menus ends the loop.
    if (left && m_options.fromIcon && PtInRect(&m_options.icon, m.pt) &&
        m.time - m_options.openTime <= GetDoubleClickTime())
        m_result.closeRequested = true;
    Cancel();
}

// A release on a command chooses it; the right button only in the system menu
// or with TPM_RIGHTBUTTON.
void Tracker::ButtonUp(const MSG& m, const Hit& hit)
{
    const bool right = m.message == WM_RBUTTONUP || m.message == WM_NCRBUTTONUP;
    const bool allowed = !right || m_options.system || (m_options.flags & TPM_RIGHTBUTTON) != 0;
    const auto level = static_cast<std::size_t>(hit.level);
    // A release outside the menus, or on a popup item whose submenu is already open, does nothing.
    if (hit.level >= 0 && allowed)
        if (const MenuItem* it = ItemOf(level, hit.item); it != nullptr && !it->Popup())
            Choose(level, hit.item, true, m.pt);
}

void Tracker::OnMouse(const MSG& m)
{
    // m.pt is used because the capture brings every mouse message here with its screen position.
    // Middle button releases fall to the default case and are ignored.
    const Hit hit = HitAt(m.pt);
    // clang-format off
    switch (m.message)
    {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:     return MouseMove(hit);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: return ButtonDown(m, hit);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:     return ButtonUp(m, hit);
    default:                 return;
    }
    // clang-format on
}

void Tracker::OnCharacter(char ch)
{
    // Mnemonics are matched on the deepest open level only, regardless of case.
    const std::size_t level = m_levels.size() - 1;
    const Menu* m = LookUpMenu(m_levels[level].menu);
    if (m == nullptr)
        return;
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::vector<int> matches;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!m->items[i].Separator() && MnemonicOf(m->items[i].text) == wanted)
            matches.push_back(static_cast<int>(i));
    if (matches.empty())
    {
        MessageBeep(0);
        return;
    }
    // A single match acts at once, as Enter would.
    if (matches.size() == 1)
    {
        Select(level, matches.front(), false);
        Activate(level, matches.front(), false, {});
        return;
    }
    // Several items share the letter: each press moves to the next of them.
    const int current = m_levels[level].selected;
    // For example, with matches {1, 4, 6}: from item 4 the selection goes to 6, from 6 it wraps to
    // 1, and with nothing selected (-1) it goes to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    Select(level, next == matches.end() ? matches.front() : *next, false);
}

void Tracker::SelectLast(std::size_t level)
{
    if (const Menu* menu = LookUpMenu(m_levels[level].menu))
        for (std::size_t i = menu->items.size(); i-- > 0;)
            if (!menu->items[i].Separator())
            {
                Select(level, static_cast<int>(i), false);
                return;
            }
}

void Tracker::CloseSubmenu(std::size_t level)
{
    // This closes the deepest level. At the top level Left does nothing.
    if (level > 0)
        CloseAbove(level - 1);
}

// Escape closes the open submenu, or at the top level the menu.
void Tracker::Escape(std::size_t level)
{
    if (level == 0)
        Cancel();
    else
        CloseSubmenu(level);
}

// Alt or F10 pressed afresh, not the key held since the menu opened, closes it.
void Tracker::MenuKey(LPARAM lParam)
{
    // Bit 30 of lParam is the key's previous state. When it is set the message is an auto-repeat
    // of the key held down, which is ignored.
    if ((lParam & (1 << 30)) == 0)
        Cancel();
}

void Tracker::OnKey(MSG& m)
{
    if (m.message == WM_CHAR || m.message == WM_SYSCHAR)
        return OnCharacter(static_cast<char>(m.wParam));
    if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN)
        return;
    const std::size_t level = m_levels.size() - 1;
    const int selected = m_levels[level].selected;
    // clang-format off
    switch (m.wParam)
    {
    case VK_UP:     return Step(-1);
    case VK_DOWN:   return Step(+1);
    case VK_HOME:   return SelectFirst(level);
    case VK_END:    return SelectLast(level);
    case VK_LEFT:   return CloseSubmenu(level);
    // With nothing selected, Right and Enter find no item and do nothing.
    case VK_RIGHT:  return OpenSubmenu(level, selected, true);
    case VK_RETURN: return Activate(level, selected, false, {});
    case VK_ESCAPE: return Escape(level);
    case VK_MENU:
    case VK_F10:    return MenuKey(m.lParam);
    default:        TranslateMessage(&m); return; // its character comes back as a mnemonic
    }
    // clang-format on
}

TrackResult Tracker::Run(HMENU menu, int x, int y)
{
    m_result.ok = true;
    const BOOL shortcut = m_options.system ? FALSE : TRUE;
    // wParam is TRUE for a popup menu and FALSE for the system menu.
    Send(WM_ENTERMENULOOP, static_cast<WPARAM>(shortcut), 0);
    Send(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // If the menu cannot be opened, the loop is skipped, but WM_MENUSELECT and WM_EXITMENULOOP are
    // still sent below.
    if (LookUpMenu(menu) == nullptr || !IsWindow(m_owner) ||
        !OpenLevel(menu, -1, x, y, m_options.flags))
        m_done = true;
    else
    {
        // The capture sends all mouse messages here, wherever the pointer is. StillValid ends the
        // loop if anything takes the capture away.
        SetCapture(m_levels.front().window);
        if (m_options.selectFirst)
            SelectFirst(0);
    }
    while (!m_done && StillValid())
    {
        MSG m;
        // When NextModalMessage yields no message, the loop ends even though no item was chosen.
        if (!NextModalMessage(m))
            break;
        if (IsMouseMessage(m.message))
            OnMouse(m);
        else if (IsKeyMessage(m.message))
            OnKey(m);
        else
            DispatchMessageA(&m);
    }
    // The capture is released only if it is still this menu's.
    if (!m_levels.empty() && GetCapture() == m_levels.front().window)
        ReleaseCapture();
    CloseAbove(0);
    if (!m_levels.empty())
    {
        const HWND window = m_levels.front().window;
        m_levels.clear();
        DestroyWindow(window);
    }
    // A flags word of 0xFFFF with no menu tells the owner the menu has closed.
    Send(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Send(WM_EXITMENULOOP, static_cast<WPARAM>(shortcut), 0);
    return m_result;
}

// MenuChanged calls this while the loop runs. The levels showing that menu keep their corner, are
// resized to the new layout, and drop a selection that is now past the end.
void Tracker::Relayout(HMENU menu)
{
    for (Level& l : m_levels)
    {
        if (l.menu != menu)
            continue;
        const Menu* m = LookUpMenu(menu);
        if (m == nullptr)
            continue; // the loop ends at its next turn
        l.layout = LayOutPopup(*m);
        if (l.selected >= static_cast<int>(m->items.size()))
            l.selected = -1;
        l.screen.right = l.screen.left + l.layout.size.cx;
        l.screen.bottom = l.screen.top + l.layout.size.cy;
        SetWindowPos(l.window, nullptr, l.screen.left, l.screen.top, l.layout.size.cx,
                     l.layout.size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(l.window, nullptr, FALSE);
    }
}

} // namespace

TrackResult TrackMenu(HMENU menu, HWND owner, int x, int y, const TrackOptions& options)
{
    // Only one menu loop may run at a time. A nested call fails with ERROR_POPUP_ALREADY_ACTIVE.
    if (g_tracker != nullptr)
    {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return {};
    }
    if (CheckedMenu(menu) == nullptr || !CheckLiveWindow(owner))
        return {};
    Tracker tracker(owner, options);
    g_tracker = &tracker;
    TrackResult result = tracker.Run(menu, x, y);
    g_tracker = nullptr;
    return result;
}

void MenuChanged(HMENU menu)
{
    // Outside a menu loop, this does nothing.
    if (g_tracker != nullptr)
        g_tracker->Relayout(menu);
}

void PaintMenuWindow(HWND hwnd, HDC hdc)
{
    // Only windows of the running loop are painted. Other windows of the menu class stay blank.
    if (g_tracker == nullptr)
        return;
    const Level* l = g_tracker->LevelOf(hwnd);
    const Menu* m = l != nullptr ? LookUpMenu(l->menu) : nullptr;
    if (m != nullptr)
        PaintPopup(hdc, *m, l->layout, l->selected);
}

} // namespace orva::user::menus

using namespace orva::user;
using namespace orva::user::menus;

BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm)
{
    (void)lptpm; // the area to keep clear is not taken into account
    TrackOptions options;
    options.flags = uFlags;
    const TrackResult r = TrackMenu(hMenu, hwnd, x, y, options);
    // ok is false when TrackMenu refused the call: a loop already running, or a bad menu or owner.
    if (!r.ok)
        return FALSE;
    if ((uFlags & TPM_RETURNCMD) != 0)
        return r.chosen ? static_cast<BOOL>(r.command) : 0;
    // The owner hears of the choice once the menu has gone.
    if (r.chosen && (uFlags & TPM_NONOTIFY) == 0)
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(r.command), 0), 0);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                           const RECT* prcRect)
{
    (void)nReserved;
    (void)prcRect;
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL WINAPI EndMenu()
{
    // Only a flag is set. The loop sees it when it next checks m_done, and the call returns TRUE
    // whether or not a menu was open.
    if (g_tracker != nullptr)
        g_tracker->Cancel();
    return TRUE;
}
