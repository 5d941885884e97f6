// The clipboard on X: the CLIPBOARD selection. Setting text makes a small
// unmapped window of the host the selection's owner, which answers TARGETS,
// UTF8_STRING, TEXT and STRING requests until another client takes the
// selection or the program ends. Reading asks the owner for UTF8_STRING,
// then STRING, and gives up after a second; large answers come in INCR
// pieces.
#include "x11_host.h"

#include "latin1_text.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <climits>
#include <vector>

namespace orva::host
{
namespace
{

constexpr int kClipboardTimeoutMs = 1000;

} // namespace

::Window X11Host::ClipboardWindow()
{
    if (!Connected())
        return 0;
    if (m_clipboardWindow == 0)
    {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_clipboardWindow =
            XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, InputOnly,
                          CopyFromParent, CWEventMask, &attributes);
    }
    return m_clipboardWindow;
}

void X11Host::SetClipboardText(std::string_view utf8)
{
    m_clipboardText = std::string(utf8);
    const ::Window window = ClipboardWindow();
    if (window == 0)
    {
        m_clipboardOwned = true; // the program's own clipboard, without a display
        return;
    }
    XSetSelectionOwner(m_display, AtomOf(kClipboard), window, m_serverTime);
    m_clipboardOwned = XGetSelectionOwner(m_display, AtomOf(kClipboard)) == window;
}

std::optional<std::string> X11Host::ClipboardText()
{
    if (!Connected())
        return m_clipboardOwned ? std::optional<std::string>(m_clipboardText) : std::nullopt;
    const ::Window owner = XGetSelectionOwner(m_display, AtomOf(kClipboard));
    if (owner == None)
        return std::nullopt;
    if (owner == m_clipboardWindow && m_clipboardOwned)
        return m_clipboardText;
    const long deadline = static_cast<long>(Milliseconds()) + kClipboardTimeoutMs;
    if (auto text = ReadSelection(AtomOf(kUtf8String), kClipboardTimeoutMs))
        return text;
    const long left = deadline - static_cast<long>(Milliseconds());
    if (left <= 0)
        return std::nullopt;
    if (auto latin1 = ReadSelection(XA_STRING, static_cast<int>(left)))
        return Utf8FromLatin1(*latin1);
    return std::nullopt;
}

// Waits for an event of `type` on the clipboard window, leaving every other
// event queued for the program; false at the deadline.
bool X11Host::WaitForClipboardEvent(int type, XEvent& out, long deadlineMs)
{
    for (;;)
    {
        if (XCheckTypedWindowEvent(m_display, m_clipboardWindow, type, &out))
            return true;
        const long left = deadlineMs - static_cast<long>(Milliseconds());
        if (left <= 0)
            return false;
        XFlush(m_display);
        pollfd watched{ConnectionNumber(m_display), POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(left)) > 0)
            XEventsQueued(m_display, QueuedAfterReading);
    }
}

std::optional<std::string> X11Host::ReadSelection(::Atom target, int timeoutMs)
{
    const ::Window window = ClipboardWindow();
    const ::Atom property = AtomOf(kClipboardProperty);
    const long deadline = static_cast<long>(Milliseconds()) + timeoutMs;
    XDeleteProperty(m_display, window, property);
    XConvertSelection(m_display, AtomOf(kClipboard), target, property, window, m_serverTime);
    XEvent e;
    if (!WaitForClipboardEvent(SelectionNotify, e, deadline) || e.xselection.property == None)
        return std::nullopt;

    // Takes the property's whole value, deleting it, which asks an INCR
    // sender for its next piece.
    const auto take = [&](::Atom& type) -> std::optional<std::string>
    {
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) != Success)
            return std::nullopt;
        std::string bytes;
        if (data != nullptr && format == 8)
            bytes.assign(reinterpret_cast<const char*>(data), count);
        if (data != nullptr)
            XFree(data);
        return bytes;
    };
    ::Atom type = None;
    auto value = take(type);
    if (!value || type != AtomOf(kIncr))
        return type == target || (target == XA_STRING && type == XA_STRING) ? value : std::nullopt;
    std::string whole;
    for (;;)
    {
        XEvent notify;
        do
        {
            if (!WaitForClipboardEvent(PropertyNotify, notify, deadline))
                return std::nullopt;
        } while (notify.xproperty.atom != property || notify.xproperty.state != PropertyNewValue);
        auto piece = take(type);
        if (!piece)
            return std::nullopt;
        if (piece->empty())
            return whole;
        whole += *piece;
    }
}

bool X11Host::HandleSelectionEvent(const XEvent& e)
{
    if (m_clipboardWindow == 0 || e.xany.window != m_clipboardWindow)
        return false;
    if (e.type == SelectionRequest)
        AnswerSelectionRequest(e.xselectionrequest);
    else if (e.type == SelectionClear)
    {
        m_clipboardOwned = false;
        m_clipboardText.clear();
    }
    return true;
}

void X11Host::AnswerSelectionRequest(const XSelectionRequestEvent& request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Old clients name no property: the target's name serves.
    const ::Atom property = request.property != None ? request.property : request.target;
    reply.xselection.property = None;
    // An answer that would not fit one request is refused rather than sent in
    // INCR pieces: the program's texts are a number and a word.
    const auto fits = [&](std::size_t bytes)
    { return bytes + 64 < static_cast<std::size_t>(XMaxRequestSize(m_display)) * 4; };
    if (m_clipboardOwned && request.selection == AtomOf(kClipboard))
    {
        if (request.target == AtomOf(kTargets))
        {
            const ::Atom targets[] = {AtomOf(kTargets), AtomOf(kUtf8String), AtomOf(kText),
                                      XA_STRING};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.xselection.property = property;
        }
        else if ((request.target == AtomOf(kUtf8String) || request.target == AtomOf(kText)) &&
                 fits(m_clipboardText.size()))
        {
            XChangeProperty(m_display, request.requestor, property, AtomOf(kUtf8String), 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_clipboardText.data()),
                            static_cast<int>(m_clipboardText.size()));
            reply.xselection.property = property;
        }
        else if (request.target == XA_STRING && fits(m_clipboardText.size()))
        {
            const std::string latin1 = Latin1FromUtf8(m_clipboardText);
            XChangeProperty(m_display, request.requestor, property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(latin1.data()),
                            static_cast<int>(latin1.size()));
            reply.xselection.property = property;
        }
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
}

} // namespace orva::host
