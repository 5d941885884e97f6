/*
 * Reads a selection's text into a bounded prefix, either from one property value or piece by piece
 * under INCR. Take feeds matching SelectionNotify and PropertyNotify events into a small state
 * machine: AwaitingAnswer becomes Refused, Done or InPieces, and each piece is read, then its
 * property deleted. m_ownerSending marks a transfer that ended while the owner may still write
 * pieces, which the caller has yet to delete.
 */
#include "x11_selection_transfer.h"

#include "latin1_text.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace orva::host
{

PropertyHead ReadHead(::Display* display, ::Window window, ::Atom property, std::size_t wanted)
{
    PropertyHead head;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is asked for in 32-bit units, rounded up: 10 bytes wanted asks for 3 units, 12
    // bytes.
    if (XGetWindowProperty(display, window, property, 0, static_cast<long>((wanted + 3) / 4), False,
                           AnyPropertyType, &head.type, &head.format, &count, &after,
                           &data) != Success)
        return head;
    head.present = head.type != None;
    if (data != nullptr)
    {
        // Xlib hands format-32 items back as longs and format-16 items as shorts, so the copied
        // bytes follow those sizes, not the format's bits.
        const std::size_t held = head.format == 32   ? sizeof(long)
                                 : head.format == 16 ? sizeof(short)
                                                     : 1;
        head.bytes.assign(reinterpret_cast<const char*>(data), count * held);
        XFree(data);
    }
    // The whole property's size in bytes, counting what was left unread, so the limit applies to
    // the full text and not just the prefix read.
    head.size = count * static_cast<std::size_t>(head.format / 8) + after;
    return head;
}

bool Answers(const XSelectionEvent& e, ::Window requestor, ::Atom selection, ::Atom target,
             ::Atom property)
{
    // A property of None is the owner refusing, and it still answers this request.
    return e.requestor == requestor && e.selection == selection && e.target == target &&
           (e.property == property || e.property == None);
}

bool TextTransfer::Take(const XEvent& e)
{
    if (e.type == SelectionNotify && m_state == State::AwaitingAnswer &&
        Answers(e.xselection, m_window, m_selection, m_target, m_property))
    {
        TakeAnswer(e.xselection);
        return true;
    }
    // A notice from before the answer (the owner writing INCR) is no piece.
    if (e.type == PropertyNotify && m_state == State::InPieces && e.xproperty.atom == m_property &&
        e.xproperty.state == PropertyNewValue)
    {
        TakePiece();
        return true;
    }
    return false;
}

void TextTransfer::OwnerChanged(bool formerOwnerAlive)
{
    if (Finished())
        return;
    // Only an owner that is alive and midway through INCR pieces may still write more.
    m_ownerSending = m_state == State::InPieces && formerOwnerAlive;
    m_state = State::Failed;
}

void TextTransfer::TakeAnswer(const XSelectionEvent& e)
{
    if (e.property == None)
    {
        m_state = State::Refused;
        return;
    }
    const PropertyHead head = ReadHead(m_display, m_window, m_property, m_prefix.BytesWanted());
    // Deleting the property tells an INCR owner to send its first piece.
    XDeleteProperty(m_display, m_window, m_property);
    if (head.type == m_incr)
    {
        // Its value is at least the text's size.
        long announced = 0;
        if (head.format == 32 && head.bytes.size() >= sizeof(long))
            std::copy_n(head.bytes.data(), sizeof(long), reinterpret_cast<char*>(&announced));
        m_state = State::InPieces;
        // The INCR value is only a lower bound, so a text already over the limit is dropped before
        // any piece arrives.
        if (static_cast<unsigned long>(announced) > kClipboardTextLimit)
            GiveUp();
        return;
    }
    if (Add(head))
        m_state = State::Done;
}

void TextTransfer::TakePiece()
{
    const PropertyHead head = ReadHead(m_display, m_window, m_property, m_prefix.BytesWanted());
    XDeleteProperty(m_display, m_window, m_property);
    if (!head.present)
        m_state = State::Failed;
    else if (head.size == 0)
        m_state = State::Done;
    else if (!Add(head))
        GiveUp();
    else if (m_prefix.Full())
    {
        // The rest is drained as it comes, without the program waiting on it.
        m_state = State::Done;
        m_ownerSending = true;
    }
}

// A piece's text into the prefix; false when it cannot be the text asked for.
bool TextTransfer::Add(const PropertyHead& head)
{
    // The total is added before the checks, so a piece over the limit fails as well.
    m_total += head.size;
    if (!head.present || head.type != m_target || head.format != 8 || m_total > kClipboardTextLimit)
    {
        m_state = State::Failed;
        return false;
    }
    // STRING is Latin-1, a character a byte.
    m_prefix.Add(m_target == XA_STRING ? Utf8FromLatin1(head.bytes) : head.bytes);
    return true;
}

void TextTransfer::GiveUp()
{
    m_state = State::Failed;
    m_ownerSending = true;
}

} // namespace orva::host
