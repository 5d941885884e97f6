// The clipboard on X: the CLIPBOARD selection. Setting text makes a small
// unmapped window of the host the selection's owner, which answers the
// targets of its table, and MULTIPLE of them, until another client takes the
// selection or the program ends. Each request costs one reply of the
// program's own small text, or a bounded list of them: a flood of them, a
// requestor gone before its answer (whose errors the host ignores), an
// obsolete client naming no property or a target the table lacks leave
// nothing behind.
#include "x11_host.h"

#include "latin1_text.h"
#include "x11_selection_transfer.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>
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
    std::vector<::Atom> targets{AtomOf(kMultiple)};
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

// Writes the answer for `target` on the requestor's `property`; false when
// the table has no such target, or its answer would not fit one request (the
// program's texts are a number and a word: no INCR is sent).
bool X11Host::WriteAnswer(::Window requestor, ::Atom target, ::Atom property)
{
    for (const TargetEncoder& t : ClipboardTargets())
    {
        if (AtomOf(t.target) != target)
            continue;
        const Encoded answer = (this->*t.encode)();
        if (answer.bytes.size() + 64 >= static_cast<std::size_t>(XMaxRequestSize(m_display)) * 4)
            return false;
        const std::size_t itemSize = answer.format == 32 ? sizeof(long) : 1;
        XChangeProperty(m_display, requestor, property, answer.type, answer.format, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer.bytes.data()),
                        static_cast<int>(answer.bytes.size() / itemSize));
        return true;
    }
    return false;
}

// MULTIPLE: the requestor's property lists pairs of target and property;
// each is answered, and a pair refused has its target replaced by None, as
// ICCCM says. A list past kMultiplePairs pairs is refused whole, so one
// request costs a bounded amount.
bool X11Host::AnswerMultiple(::Window requestor, ::Atom property)
{
    constexpr std::size_t kMultiplePairs = 64;
    constexpr std::size_t kListBytes = kMultiplePairs * 2 * 4; // 32-bit items on the wire
    const PropertyHead list = ReadHead(m_display, requestor, property, kListBytes);
    if (list.format != 32 || list.size > kListBytes)
        return false;
    const std::size_t items = list.bytes.size() / sizeof(::Atom);
    if (items == 0 || items % 2 != 0)
        return false;
    std::vector<::Atom> pairs(items);
    std::memcpy(pairs.data(), list.bytes.data(), items * sizeof(::Atom));
    for (std::size_t i = 0; i < pairs.size(); i += 2)
        if (pairs[i] == AtomOf(kMultiple) || pairs[i + 1] == None ||
            !WriteAnswer(requestor, pairs[i], pairs[i + 1]))
            pairs[i] = None;
    XChangeProperty(m_display, requestor, property, list.type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()),
                    static_cast<int>(pairs.size()));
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
    reply.xselection.property = None;
    if (m_clipboardOwned && request.selection == AtomOf(kClipboard))
    {
        if (request.target == AtomOf(kMultiple))
        {
            // The list of pairs is the property: there is none to fall back on.
            if (request.property != None && AnswerMultiple(request.requestor, request.property))
                reply.xselection.property = request.property;
        }
        else
        {
            // Old clients name no property: the target's name serves.
            const ::Atom property = request.property != None ? request.property : request.target;
            if (WriteAnswer(request.requestor, request.target, property))
                reply.xselection.property = property;
        }
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
}

} // namespace orva::host
