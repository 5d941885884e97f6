// The thread's queue: PostMessage, GetMessage, PeekMessage, WaitMessage and
// PostQuitMessage. Retrieval order: posted messages, input, WM_QUIT, WM_PAINT.
#include "user/core/message_queue.h"

#include "user/core/input_router.h"
#include "user/core/painting.h"
#include "user/core/pointer_target.h"
#include "user/core/surfaces.h"
#include "user/core/window_table.h"

#include "host/host.h"

#include "kernel/winbase.h"
#include "winerror.h"

#include <algorithm>
#include <deque>

namespace orva::user
{
namespace
{

// PostToQueue fills g_posted; Retrieve fills g_input through ConvertNextInput.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;
// WM_QUIT is never stored. This flag makes one only after the posted messages, the input and the
// raw events are used up, and it carries the code from the latest PostQuitMessage.
bool g_quitPending = false;
int g_quitCode = 0;
DWORD g_lastTime = 0;
POINT g_lastPos{};

bool InRange(UINT msg, UINT min, UINT max)
{
    // A range of 0 to 0 means no range filter.
    if (min == 0 && max == 0)
        return true;
    return msg >= min && msg <= max;
}

bool Matches(const MSG& m, HWND filter, UINT min, UINT max)
{
    if (!InRange(m.message, min, max))
        return false;
    if (filter == nullptr)
        return true;
    // A filter of -1 matches only thread messages, which have a null window; a null filter matches
    // every message.
    if (filter == reinterpret_cast<HWND>(-1))
        return m.hwnd == nullptr;
    return m.hwnd == filter;
}

// Messages that carry pointers cannot wait in a queue.
bool CarriesPointer(UINT msg)
{
    switch (msg)
    {
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETMINMAXINFO:
    case WM_NCCALCSIZE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_HELP:
    case WM_NOTIFY:
    case WM_SETTINGCHANGE:
    case WM_GETDLGCODE:
        return true;
    default:
        return false;
    }
}

// Starting at `from` lets Retrieve search only the messages it has just converted. The first match
// in queue order wins, and removing it leaves the rest in order.
bool TakeFrom(std::deque<MSG>& queue, std::size_t from, MSG& out, HWND filter, UINT min, UINT max,
              bool remove)
{
    for (std::size_t i = from; i < queue.size(); ++i)
        if (Matches(queue[i], filter, min, max))
        {
            out = queue[i];
            if (remove)
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

bool Retrieve(MSG& out, HWND filter, UINT min, UINT max, bool remove)
{
    // Takes in any host events first, so raw input is current before the queues are searched.
    PollHost();
    if (TakeFrom(g_posted, 0, out, filter, min, max, remove) ||
        TakeFrom(g_input, 0, out, filter, min, max, remove))
        return true;
    // Raw input becomes messages only now, so that each event is routed to
    // the windows as they are after the messages before it were handled.
    while (HasRawInput())
    {
        // Messages already in g_input were searched above and did not match, so only what this
        // event adds is searched.
        const std::size_t before = g_input.size();
        ConvertNextInput(g_input);
        if (TakeFrom(g_input, before, out, filter, min, max, remove))
            return true;
        // Sending WM_NCHITTEST may have posted something.
        if (TakeFrom(g_posted, 0, out, filter, min, max, remove))
            return true;
    }
    if (g_quitPending)
    {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Now(), CursorPosition()};
        // Without removal the quit stays pending, so PeekMessage without PM_REMOVE keeps finding
        // it.
        if (remove)
            g_quitPending = false;
        return true;
    }
    // WM_PAINT is made fresh each time and `remove` has no effect on it; a filter of -1 skips it,
    // because painting always goes to a window.
    if (InRange(WM_PAINT, min, max) && filter != reinterpret_cast<HWND>(-1))
    {
        if (HWND target = NextWindowToPaint(filter))
        {
            out = MSG{target, WM_PAINT, 0, 0, Now(), CursorPosition()};
            return true;
        }
    }
    return false;
}

bool ValidFilter(HWND filter)
{
    // A stale filter handle makes GetMessage return -1 and PeekMessage return FALSE.
    return filter == nullptr || filter == reinterpret_cast<HWND>(-1) ||
           CheckedWindow(filter) != nullptr;
}

// Only messages that GetMessage or PeekMessage return update what GetMessageTime and GetMessagePos
// report.
void Remember(const MSG& m)
{
    g_lastTime = m.time;
    g_lastPos = m.pt;
}

} // namespace

DWORD Now()
{
    return host::ActiveHost().Milliseconds();
}

void PostToQueue(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The time and cursor position are taken when the message is posted, not when it is retrieved.
    g_posted.push_back(MSG{hwnd, msg, wParam, lParam, Now(), CursorPosition()});
}

void PurgeMessagesFor(HWND hwnd)
{
    // Both queues are purged; raw events and a pending quit stay.
    auto gone = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
    g_posted.erase(std::remove_if(g_posted.begin(), g_posted.end(), gone), g_posted.end());
    g_input.erase(std::remove_if(g_input.begin(), g_input.end(), gone), g_input.end());
}

} // namespace orva::user

using namespace orva::user;

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (CarriesPointer(Msg))
    {
        SetLastError(ERROR_MESSAGE_SYNC_ONLY);
        return FALSE;
    }
    if (hWnd == HWND_BROADCAST)
    {
        // Posts to a copy of the top-level list without checking the handles.
        for (HWND top : std::vector<HWND>(TopLevelWindows()))
            PostToQueue(top, Msg, wParam, lParam);
        return TRUE;
    }
    // A null window posts to the thread itself.
    if (hWnd != nullptr && CheckedWindow(hWnd) == nullptr)
        return FALSE;
    PostToQueue(hWnd, Msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode)
{
    g_quitPending = true;
    g_quitCode = nExitCode;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!ValidFilter(hWnd))
        return FALSE;
    MSG m;
    if (!Retrieve(m, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0))
    {
        // Nothing left: the idle moment at which the screen catches up.
        PresentChanges();
        return FALSE;
    }
    Remember(m);
    *lpMsg = m;
    return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (lpMsg == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!ValidFilter(hWnd))
        return -1;
    MSG m;
    // Blocks by showing pending changes, waiting for a host event and retrying; the filter window
    // is checked again after each wait.
    while (!Retrieve(m, hWnd, wMsgFilterMin, wMsgFilterMax, true))
    {
        PresentChanges();
        WaitForHost(orva::host::kWaitForever);
        // The filter window may have died while we waited.
        if (!ValidFilter(hWnd))
            return -1;
    }
    Remember(m);
    *lpMsg = m;
    // WM_QUIT gives FALSE, errors give -1, and any other message gives TRUE.
    return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI WaitMessage()
{
    PollHost();
    // Returns at once when anything can be retrieved, including a paint for any window; otherwise
    // it waits for one host event. It returns TRUE either way.
    if (!g_posted.empty() || !g_input.empty() || HasRawInput() || g_quitPending ||
        NextWindowToPaint(nullptr) != nullptr)
        return TRUE;
    PresentChanges();
    WaitForHost(orva::host::kWaitForever);
    return TRUE;
}

LONG WINAPI GetMessageTime()
{
    return static_cast<LONG>(g_lastTime);
}

DWORD WINAPI GetMessagePos()
{
    // Each coordinate is cut to 16 bits, x in the low word and y in the high word; a negative x
    // keeps its two's-complement low word.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(g_lastPos.x), static_cast<WORD>(g_lastPos.y)));
}

BOOL WINAPI InSendMessage()
{
    // SendMessageA calls the window procedure directly on the calling thread, so this always
    // answers FALSE.
    return FALSE;
}
