// The clipboard on X: the CLIPBOARD selection. Setting text makes a small
// unmapped window of the host the selection's owner, which answers the
// targets of its table until another client takes the selection or the
// program ends. Each request costs one reply of the program's own small
// text: a flood of them, a requestor gone before its answer (whose errors
// the host ignores), an obsolete client naming no property or a target the
// table lacks (MULTIPLE among them) leave nothing behind.
#include "x11_host.h"

#include "latin1_text.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <vector>

namespace orva::host
{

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
        // Told each time the clipboard changes hands, so what its owner
        // offers is asked once per owner.
        int errors = 0;
        int major = 1; // the version selection events came in
        int minor = 0;
        if (XFixesQueryExtension(m_display, &m_fixesEvents, &errors) &&
            XFixesQueryVersion(m_display, &major, &minor))
            XFixesSelectSelectionInput(m_display, m_clipboardWindow, AtomOf(kClipboard),
                                       XFixesSetSelectionOwnerNotifyMask |
                                           XFixesSelectionWindowDestroyNotifyMask |
                                           XFixesSelectionClientCloseNotifyMask);
        else
            m_fixesEvents = -1;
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
    m_clipboardTime = m_serverTime;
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
    else if (IsOwnerChange(e))
    {
        m_offer.reset();
        m_requestUnanswered = false;
    }
    else
        NoteLateReply(e);
    return true;
}

std::span<const X11Host::TargetEncoder> X11Host::ClipboardTargets()
{
    static constexpr TargetEncoder kTable[] = {
        {kTargets, &X11Host::TargetsAnswer}, {kTimestamp, &X11Host::TimestampAnswer},
        {kUtf8String, &X11Host::Utf8Answer}, {kText, &X11Host::Utf8Answer},
        {kString, &X11Host::Latin1Answer},
    };
    return kTable;
}

namespace
{

template <typename Item> std::string BytesOf(const Item* items, std::size_t count)
{
    return std::string(reinterpret_cast<const char*>(items), count * sizeof(Item));
}

} // namespace

X11Host::Encoded X11Host::TargetsAnswer() const
{
    std::vector<::Atom> targets;
    for (const TargetEncoder& t : ClipboardTargets())
        targets.push_back(AtomOf(t.target));
    return {XA_ATOM, 32, BytesOf(targets.data(), targets.size())};
}

X11Host::Encoded X11Host::TimestampAnswer() const
{
    const long time = static_cast<long>(m_clipboardTime);
    return {XA_INTEGER, 32, BytesOf(&time, 1)};
}

X11Host::Encoded X11Host::Utf8Answer() const
{
    return {AtomOf(kUtf8String), 8, m_clipboardText};
}

X11Host::Encoded X11Host::Latin1Answer() const
{
    return {XA_STRING, 8, Latin1FromUtf8(m_clipboardText)};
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
    if (m_clipboardOwned && request.selection == AtomOf(kClipboard))
        for (const TargetEncoder& t : ClipboardTargets())
        {
            if (AtomOf(t.target) != request.target)
                continue;
            const Encoded answer = (this->*t.encode)();
            // An answer that would not fit one request is refused rather than
            // sent in INCR pieces: the program's texts are a number and a word.
            if (answer.bytes.size() + 64 >=
                static_cast<std::size_t>(XMaxRequestSize(m_display)) * 4)
                break;
            const std::size_t itemSize = answer.format == 32 ? sizeof(long) : 1;
            XChangeProperty(m_display, request.requestor, property, answer.type, answer.format,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(answer.bytes.data()),
                            static_cast<int>(answer.bytes.size() / itemSize));
            reply.xselection.property = property;
            break;
        }
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
}

} // namespace orva::host
