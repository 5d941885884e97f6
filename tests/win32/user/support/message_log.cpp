// The message log behind the window system's order tables.
#include "message_log.h"

#include <algorithm>
#include <cstdio>

namespace orva::test
{
namespace
{

// Keeps one current message log in a global pointer, set by each log's constructor. It routes
// messages into that log from two entry points: a window procedure for classes registered here,
// and a subclass procedure installed on existing windows. Both record the message first and offer
// it to the log's handlers, passing it on to DefWindowProcA or the earlier procedure only if no
// handler answers. Reading back filters entries by window and drops ignored kinds, and MessageName
// turns a number into its constant's name.
MessageLog* g_current = nullptr;

// With no current log the message is neither recorded nor looked up in the previous map, so it
// goes to DefWindowProcA.
LRESULT CALLBACK RecordingSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog* log = MessageLog::Current();
    WNDPROC previous = nullptr;
    if (log != nullptr)
    {
        log->Record(hwnd, message, wParam, lParam);
        // The earlier procedure is fetched before the handlers run; a handler's answer then
        // replaces it entirely.
        auto it = log->previous.find(hwnd);
        if (it != log->previous.end())
            previous = it->second;
        if (auto answer = log->Dispatch(hwnd, message, wParam, lParam))
            return *answer;
    }
    return previous != nullptr ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                               : DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

// The newest log becomes current, so a second live log takes over recording from the first.
MessageLog::MessageLog()
{
    g_current = this;
    // Asked for by the system itself at every turn; tables leave them out.
    for (UINT m : {WM_GETICON, WM_GETTEXTLENGTH, WM_GETTEXT})
        m_ignored.insert(m);
}

// Only the current log clears the pointer; destroying an older log leaves a newer one in place.
MessageLog::~MessageLog()
{
    if (g_current == this)
        g_current = nullptr;
}

MessageLog* MessageLog::Current()
{
    return g_current;
}

// Every message is kept, ignored kinds included; the ignore set applies only when Messages and
// Trace read the entries.
void MessageLog::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_entries.push_back({hwnd, message, wParam, lParam});
}

// A null hwnd matches every window; the order is the order of arrival.
std::vector<UINT> MessageLog::Messages(HWND hwnd) const
{
    std::vector<UINT> out;
    for (const LoggedMessage& e : m_entries)
        if ((hwnd == nullptr || e.hwnd == hwnd) && m_ignored.count(e.message) == 0)
            out.push_back(e.message);
    return out;
}

// Unlike Messages, this does not consult the ignore set, so asking for WM_GETTEXT still returns
// its entries.
std::vector<LoggedMessage> MessageLog::Of(UINT message) const
{
    std::vector<LoggedMessage> out;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(out),
                 [message](const LoggedMessage& e) { return e.message == message; });
    return out;
}

// Windows never given a name through Name show as "?", so such an entry reads like "?:WM_PAINT".
std::vector<std::string> MessageLog::Trace() const
{
    std::vector<std::string> out;
    for (const LoggedMessage& e : m_entries)
    {
        if (m_ignored.count(e.message) != 0)
            continue;
        auto name = m_names.find(e.hwnd);
        out.push_back((name != m_names.end() ? name->second : std::string("?")) + ":" +
                      MessageName(e.message));
    }
    return out;
}

// A window's own handler wins; an entry holding an empty function falls through to the default
// handler, but a handler that returns nothing does not.
std::optional<LRESULT> MessageLog::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = m_handlers.find(hwnd);
    if (it != m_handlers.end() && it->second)
        return it->second(hwnd, message, wParam, lParam);
    if (m_default)
        return m_default(hwnd, message, wParam, lParam);
    return std::nullopt;
}

LRESULT CALLBACK RecordingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (MessageLog* log = MessageLog::Current())
    {
        log->Record(hwnd, message, wParam, lParam);
        if (auto answer = log->Dispatch(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// With no current log the window is left unsubclassed; otherwise its earlier procedure is stored
// for RecordingSubclassProc to call.
void RecordWindow(HWND hwnd)
{
    MessageLog* log = MessageLog::Current();
    if (log == nullptr)
        return;
    const LONG_PTR previous =
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingSubclassProc));
    log->previous[hwnd] = reinterpret_cast<WNDPROC>(previous);
}

// Returns RegisterClassExA's atom, which is zero when registration fails.
ATOM RegisterRecorderClass(const char* name, UINT style, HBRUSH background)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &RecordingWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc);
}

// Each listed constant returns its own name through the stringizing macro; any other number comes
// back as at least four hex digits, so 0x400 prints as "0x0400".
std::string MessageName(UINT message)
{
    switch (message)
    {
#define ORVA_NAME(m)                                                                               \
    case m:                                                                                        \
        return #m;
        ORVA_NAME(WM_NULL)
        ORVA_NAME(WM_CREATE)
        ORVA_NAME(WM_DESTROY)
        ORVA_NAME(WM_MOVE)
        ORVA_NAME(WM_SIZE)
        ORVA_NAME(WM_ACTIVATE)
        ORVA_NAME(WM_SETFOCUS)
        ORVA_NAME(WM_KILLFOCUS)
        ORVA_NAME(WM_ENABLE)
        ORVA_NAME(WM_SETTEXT)
        ORVA_NAME(WM_GETTEXT)
        ORVA_NAME(WM_GETTEXTLENGTH)
        ORVA_NAME(WM_PAINT)
        ORVA_NAME(WM_CLOSE)
        ORVA_NAME(WM_QUIT)
        ORVA_NAME(WM_QUERYOPEN)
        ORVA_NAME(WM_ERASEBKGND)
        ORVA_NAME(WM_SHOWWINDOW)
        ORVA_NAME(WM_ACTIVATEAPP)
        ORVA_NAME(WM_CANCELMODE)
        ORVA_NAME(WM_SETCURSOR)
        ORVA_NAME(WM_MOUSEACTIVATE)
        ORVA_NAME(WM_GETMINMAXINFO)
        ORVA_NAME(WM_ICONERASEBKGND)
        ORVA_NAME(WM_SETFONT)
        ORVA_NAME(WM_QUERYDRAGICON)
        ORVA_NAME(WM_WINDOWPOSCHANGING)
        ORVA_NAME(WM_WINDOWPOSCHANGED)
        ORVA_NAME(WM_CONTEXTMENU)
        ORVA_NAME(WM_STYLECHANGING)
        ORVA_NAME(WM_STYLECHANGED)
        ORVA_NAME(WM_GETICON)
        ORVA_NAME(WM_SETICON)
        ORVA_NAME(WM_NCCREATE)
        ORVA_NAME(WM_NCDESTROY)
        ORVA_NAME(WM_NCCALCSIZE)
        ORVA_NAME(WM_NCHITTEST)
        ORVA_NAME(WM_NCPAINT)
        ORVA_NAME(WM_NCACTIVATE)
        ORVA_NAME(WM_GETDLGCODE)
        ORVA_NAME(WM_NCMOUSEMOVE)
        ORVA_NAME(WM_NCLBUTTONDOWN)
        ORVA_NAME(WM_NCLBUTTONUP)
        ORVA_NAME(WM_NCLBUTTONDBLCLK)
        ORVA_NAME(WM_NCRBUTTONDOWN)
        ORVA_NAME(WM_NCRBUTTONUP)
        ORVA_NAME(WM_KEYDOWN)
        ORVA_NAME(WM_KEYUP)
        ORVA_NAME(WM_CHAR)
        ORVA_NAME(WM_SYSKEYDOWN)
        ORVA_NAME(WM_SYSKEYUP)
        ORVA_NAME(WM_SYSCHAR)
        ORVA_NAME(WM_INITDIALOG)
        ORVA_NAME(WM_COMMAND)
        ORVA_NAME(WM_SYSCOMMAND)
        ORVA_NAME(WM_TIMER)
        ORVA_NAME(WM_CTLCOLORBTN)
        ORVA_NAME(WM_CTLCOLORDLG)
        ORVA_NAME(WM_CTLCOLORSTATIC)
        ORVA_NAME(WM_MOUSEMOVE)
        ORVA_NAME(WM_LBUTTONDOWN)
        ORVA_NAME(WM_LBUTTONUP)
        ORVA_NAME(WM_LBUTTONDBLCLK)
        ORVA_NAME(WM_RBUTTONDOWN)
        ORVA_NAME(WM_RBUTTONUP)
        ORVA_NAME(WM_RBUTTONDBLCLK)
        ORVA_NAME(WM_MOUSEWHEEL)
        ORVA_NAME(WM_PARENTNOTIFY)
        ORVA_NAME(WM_CAPTURECHANGED)
        ORVA_NAME(WM_INITMENU)
        ORVA_NAME(WM_INITMENUPOPUP)
        ORVA_NAME(WM_MENUSELECT)
        ORVA_NAME(WM_ENTERMENULOOP)
        ORVA_NAME(WM_EXITMENULOOP)
        ORVA_NAME(WM_ENTERSIZEMOVE)
        ORVA_NAME(WM_EXITSIZEMOVE)
        ORVA_NAME(WM_MOVING)
#undef ORVA_NAME
    default:
    {
        // Sixteen bytes hold "0x", the eight hex digits of the largest 32-bit UINT and the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X", message);
        return text;
    }
    }
}

// Keeps the input order, one name for each number.
std::vector<std::string> MessageNames(const std::vector<UINT>& messages)
{
    std::vector<std::string> out;
    for (UINT m : messages)
        out.push_back(MessageName(m));
    return out;
}

} // namespace orva::test
