// For tests of the window system: a log of the messages windows receive, a
// recording window procedure and subclass, and per-window handlers a test
// adds to shape a window's answers. Reading the names of messages makes
// failed order tables readable.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orva::test
{

struct LoggedMessage
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A handler returns a value to answer the message itself, or nothing to let
// the default processing (or the subclassed procedure) have it.
using MessageHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    static MessageLog* Current();

    void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Clear() { m_entries.clear(); }
    const std::vector<LoggedMessage>& Entries() const { return m_entries; }

    // The messages `hwnd` (or any window, for null) got, in order, leaving
    // out the noisy ones unless asked for.
    std::vector<UINT> Messages(HWND hwnd = nullptr) const;
    // Entries of one kind of message, in order.
    std::vector<LoggedMessage> Of(UINT message) const;
    // "hwnd-name:MESSAGE" for each entry, windows named by Name().
    std::vector<std::string> Trace() const;

    void Name(HWND hwnd, std::string name) { m_names[hwnd] = std::move(name); }
    // Messages left out of Messages() and Trace() (WM_GETICON and the like).
    void Ignore(UINT message) { m_ignored.insert(message); }
    void Unignore(UINT message) { m_ignored.erase(message); }

    // A handler for one window, or for every window without its own.
    void Handle(HWND hwnd, MessageHandler handler) { m_handlers[hwnd] = std::move(handler); }
    void HandleAll(MessageHandler handler) { m_default = std::move(handler); }
    std::optional<LRESULT> Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // For the subclass recorder.
    std::map<HWND, WNDPROC> previous;

private:
    std::vector<LoggedMessage> m_entries;
    std::map<HWND, std::string> m_names;
    std::set<UINT> m_ignored;
    std::map<HWND, MessageHandler> m_handlers;
    MessageHandler m_default;
};

// Records every message, offers it to the log's handlers, then DefWindowProc.
LRESULT CALLBACK RecordingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Subclasses a window (a control of any class) so that what it receives is
// recorded and offered to the handlers before its own procedure.
void RecordWindow(HWND hwnd);

// A class whose windows use RecordingWindowProc.
ATOM RegisterRecorderClass(const char* name, UINT style = 0, HBRUSH background = nullptr);

std::string MessageName(UINT message);
std::vector<std::string> MessageNames(const std::vector<UINT>& messages);

} // namespace orva::test
