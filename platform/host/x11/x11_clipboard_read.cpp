// Reading another program's clipboard (ICCCM's selections). The host asks the
// owner for UTF8_STRING, then STRING when it refuses, and takes only the
// SelectionNotify that answers that request. A large answer comes in INCR
// pieces: the INCR property is deleted to start them, each piece is taken on
// its PropertyNotify(NewValue) of the host's own property and window and
// deleted, and the empty piece ends the text. Of the text only the start a
// paste can use is kept (clipboard_prefix.h), scanned as it arrives; once
// that is whole the paste has its text, and the pieces still to come are
// deleted unread as the program's loop sees them. The owner has a second
// for its answer and a second for each piece after the last; a text that
// stops before its start is whole, comes in the wrong type or format, or is
// announced or found larger than kClipboardTextLimit gives no text at all.
//
// The waits answer the host's own selection and watch the end signals; a
// request the owner never answers is not sent again until the clipboard
// changes hands, and a transfer given up on is drained in the loop, so that
// neither the program nor the owner stays stuck on the other.
#include "x11_host.h"
#include "x11_selection_transfer.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace orva::host
{
namespace
{

constexpr int kAnswerTimeoutMs = 1000;
constexpr std::size_t kTargetsRead = 1024; // atoms: far more than any owner offers

} // namespace

struct X11Host::SelectionReply
{
    enum class Kind : std::uint8_t
    {
        Text,
        Refused,
        NoText, // no answer in time, or not a text
    };
    Kind kind = Kind::NoText;
    std::string text;
};

Bool X11Host::IsClipboardEvent(::Display*, XEvent* e, XPointer host)
{
    return e->xany.window == reinterpret_cast<const X11Host*>(host)->m_clipboardWindow;
}

bool X11Host::IsOwnerChange(const XEvent& e) const
{
    return m_fixesEvents >= 0 && e.type == m_fixesEvents + XFixesSelectionNotify;
}

// The events of the clipboard window the program's loop has not yet seen:
// the owner's changes, late answers, our own selection's requests.
void X11Host::TakeQueuedClipboardEvents()
{
    XEvent e;
    while (XCheckIfEvent(m_display, &e, IsClipboardEvent, reinterpret_cast<XPointer>(this)))
        HandleSelectionEvent(e);
}

// An answer that came after its request was given up on: the owner is
// alive, and an INCR answer is drained so it is not left waiting.
void X11Host::NoteLateReply(const XEvent& e)
{
    const ::Atom property = AtomOf(kClipboardProperty);
    if (e.type == SelectionNotify && m_requestUnanswered)
    {
        m_requestUnanswered = false;
        m_offer.reset();
        if (e.xselection.property != property)
            return;
        const PropertyHead head = ReadHead(m_display, m_clipboardWindow, property, 0);
        XDeleteProperty(m_display, m_clipboardWindow, property);
        m_draining = head.type == AtomOf(kIncr);
    }
    else if (e.type == PropertyNotify && m_draining && e.xproperty.atom == property &&
             e.xproperty.state == PropertyNewValue && DrainPiece())
        m_draining = false;
}

// Deletes a piece of a transfer given up on, unread; true at the last.
bool X11Host::DrainPiece()
{
    const ::Atom property = AtomOf(kClipboardProperty);
    const PropertyHead head = ReadHead(m_display, m_clipboardWindow, property, 0);
    XDeleteProperty(m_display, m_clipboardWindow, property);
    return !head.present || head.size == 0;
}

// Waits on the clipboard window's events, which `handle` judges; the host's
// own selection is answered meanwhile and every other event stays queued for
// the program. False when the owner let the deadline pass, an end was asked
// for, or the display went.
bool X11Host::WaitOnClipboard(const std::function<WaitStep(const XEvent&)>& handle, bool endStops)
{
    long deadline = static_cast<long>(Milliseconds()) + kAnswerTimeoutMs;
    for (;;)
    {
        // Sending what is buffered may read events in, which poll would not see.
        if (Connected())
            XFlush(m_display);
        XEvent e;
        while (Connected() &&
               XCheckIfEvent(m_display, &e, IsClipboardEvent, reinterpret_cast<XPointer>(this)))
        {
            if (e.type == SelectionRequest || e.type == SelectionClear)
            {
                HandleSelectionEvent(e);
                continue;
            }
            if (IsOwnerChange(e))
                HandleSelectionEvent(e);
            const WaitStep step = handle(e);
            if (step == WaitStep::Finished)
                return true;
            if (step == WaitStep::Progress)
                deadline = static_cast<long>(Milliseconds()) + kAnswerTimeoutMs;
        }
        if ((m_ending && endStops) || !Connected())
            return false;
        const long left = deadline - static_cast<long>(Milliseconds());
        if (left <= 0)
            return false;
        PollDisplay(static_cast<int>(left));
    }
}

// Drains the rest of a transfer, until its last piece, the owner's change, a
// second without a piece, or (when `endStops`) an end asked for.
void X11Host::FinishDraining(bool endStops)
{
    if (!m_draining || !Connected())
        return;
    const ::Atom property = AtomOf(kClipboardProperty);
    WaitOnClipboard(
        [&](const XEvent& e)
        {
            if (e.type != PropertyNotify || e.xproperty.atom != property ||
                e.xproperty.state != PropertyNewValue)
                return IsOwnerChange(e) ? WaitStep::Finished : WaitStep::Continue;
            return DrainPiece() ? WaitStep::Finished : WaitStep::Progress;
        },
        endStops);
    m_draining = false;
}

// Whether a request may be sent now: not while the owner has not answered
// the last one, and only once a transfer given up on is drained.
bool X11Host::ReadyToAsk(::Window owner)
{
    // Another owner, even where XFixes did not say so, is asked afresh.
    if (owner != m_askedOwner)
        m_requestUnanswered = false;
    m_askedOwner = owner;
    if (m_requestUnanswered || m_ending)
        return false;
    FinishDraining(true);
    return Connected() && !m_ending;
}

X11Host::SelectionReply X11Host::ReadSelection(::Atom target)
{
    const ::Window window = ClipboardWindow();
    const ::Atom property = AtomOf(kClipboardProperty);
    XDeleteProperty(m_display, window, property);
    XConvertSelection(m_display, AtomOf(kClipboard), target, property, window, m_serverTime);
    TextTransfer transfer(m_display, window, AtomOf(kClipboard), target, property, AtomOf(kIncr));
    const bool finished = WaitOnClipboard(
        [&](const XEvent& e)
        {
            if (IsOwnerChange(e))
                transfer.OwnerChanged(
                    reinterpret_cast<const XFixesSelectionNotifyEvent&>(e).subtype ==
                    XFixesSetSelectionOwnerNotify);
            else if (!transfer.Take(e))
                return WaitStep::Continue;
            return transfer.Finished() ? WaitStep::Finished : WaitStep::Progress;
        });
    if (!finished)
    {
        m_requestUnanswered = transfer.Current() == TextTransfer::State::AwaitingAnswer;
        m_draining = transfer.Current() == TextTransfer::State::InPieces;
        return {};
    }
    m_draining = transfer.OwnerSending();
    switch (transfer.Current())
    {
    case TextTransfer::State::Done:
        return {SelectionReply::Kind::Text, transfer.Text()};
    case TextTransfer::State::Refused:
        return {SelectionReply::Kind::Refused, {}};
    default:
        return {};
    }
}

std::optional<std::string> X11Host::ClipboardText()
{
    if (!Connected())
        return m_clipboardOwned ? std::optional<std::string>(m_clipboardText) : std::nullopt;
    ClipboardWindow();
    // A round trip, after which the owner's changes before it are queued.
    const ::Window owner = XGetSelectionOwner(m_display, AtomOf(kClipboard));
    if (owner == None)
        return std::nullopt;
    if (owner == m_clipboardWindow && m_clipboardOwned)
        return m_clipboardText;
    TakeQueuedClipboardEvents();
    if (!ReadyToAsk(owner))
        return std::nullopt;
    SelectionReply reply = ReadSelection(AtomOf(kUtf8String));
    if (reply.kind == SelectionReply::Kind::Refused && ReadyToAsk(owner))
        reply = ReadSelection(XA_STRING);
    if (reply.kind != SelectionReply::Kind::Text)
        return std::nullopt;
    return std::move(reply.text);
}

std::optional<std::vector<::Atom>> X11Host::ReadTargets()
{
    const ::Window window = ClipboardWindow();
    const ::Atom property = AtomOf(kClipboardProperty);
    XDeleteProperty(m_display, window, property);
    XConvertSelection(m_display, AtomOf(kClipboard), AtomOf(kTargets), property, window,
                      m_serverTime);
    std::optional<std::vector<::Atom>> targets;
    const bool answered = WaitOnClipboard(
        [&](const XEvent& e)
        {
            if (e.type != SelectionNotify ||
                !Answers(e.xselection, window, AtomOf(kClipboard), AtomOf(kTargets), property))
                return IsOwnerChange(e) ? WaitStep::Finished : WaitStep::Continue;
            if (e.xselection.property == None)
                return WaitStep::Finished;
            const PropertyHead head =
                ReadHead(m_display, window, property, kTargetsRead * sizeof(std::uint32_t));
            XDeleteProperty(m_display, window, property);
            // A list long enough for INCR pieces is no owner's: drained, not read.
            m_draining = head.type == AtomOf(kIncr);
            if (head.type == XA_ATOM && head.format == 32)
            {
                const auto* atoms = reinterpret_cast<const ::Atom*>(head.bytes.data());
                targets.emplace(atoms, atoms + head.bytes.size() / sizeof(::Atom));
            }
            return WaitStep::Finished;
        });
    if (!answered)
        m_requestUnanswered = !m_ending && Connected();
    return targets;
}

Host::ClipboardOffer X11Host::OfferedOnClipboard()
{
    if (!Connected())
        return m_clipboardOwned ? ClipboardOffer::OwnText : ClipboardOffer::Nothing;
    ClipboardWindow();
    const ::Window owner = XGetSelectionOwner(m_display, AtomOf(kClipboard));
    if (owner == None)
        return ClipboardOffer::Nothing;
    if (owner == m_clipboardWindow && m_clipboardOwned)
        return ClipboardOffer::OwnText;
    TakeQueuedClipboardEvents();
    if (m_offer && m_offerOwner == owner)
        return *m_offer;
    // An owner that does not answer offers nothing a paste could take.
    if (!ReadyToAsk(owner))
        return ClipboardOffer::Nothing;
    const std::optional<std::vector<::Atom>> targets = ReadTargets();
    ClipboardOffer offer = ClipboardOffer::Unknown; // an old owner without TARGETS
    if (targets)
    {
        const auto text = [&](::Atom a)
        { return a == AtomOf(kUtf8String) || a == XA_STRING || a == AtomOf(kText); };
        offer = std::ranges::any_of(*targets, text) ? ClipboardOffer::OtherText
                                                    : ClipboardOffer::Nothing;
    }
    else if (m_requestUnanswered || m_ending)
        offer = ClipboardOffer::Nothing;
    m_offer = offer;
    m_offerOwner = owner;
    return offer;
}

} // namespace orva::host
