// The answer to one request for another program's text, as ICCCM has it
// come: the SelectionNotify that answers the request, then the value in one
// property or in INCR pieces, each deleted once read. Only the start a paste
// can use is kept (clipboard_prefix.h); the host feeds the transfer its
// clipboard window's events and judges the end.
#pragma once

#include "host/clipboard_prefix.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace orva::host
{

// A property's type, format and whole size in bytes, and its first bytes.
struct PropertyHead
{
    bool present = false;
    ::Atom type = None;
    int format = 0;
    std::size_t size = 0;
    std::string bytes; // 32-bit items as Xlib gives them, in longs
};

// Reads `wanted` bytes of the property at most, leaving it in place.
PropertyHead ReadHead(::Display* display, ::Window window, ::Atom property, std::size_t wanted);

// Whether a SelectionNotify answers the request made with these.
bool Answers(const XSelectionEvent& e, ::Window requestor, ::Atom selection, ::Atom target,
             ::Atom property);

class TextTransfer
{
public:
    enum class State : std::uint8_t
    {
        AwaitingAnswer,
        InPieces,
        Done,
        Refused,
        Failed,
    };

    TextTransfer(::Display* display, ::Window window, ::Atom selection, ::Atom target,
                 ::Atom property, ::Atom incr)
        : m_display(display), m_window(window), m_selection(selection), m_target(target),
          m_property(property), m_incr(incr)
    {
    }

    State Current() const { return m_state; }
    bool Finished() const { return m_state != State::AwaitingAnswer && m_state != State::InPieces; }
    // The owner still has pieces to send: the start kept is whole, or the
    // text is given up on.
    bool OwnerSending() const { return m_ownerSending; }
    std::string Text() { return m_prefix.Take(); }

    // True when the event moved the transfer on.
    bool Take(const XEvent& e);
    // The clipboard changed hands: what came so far is no one's text now.
    void OwnerChanged(bool formerOwnerAlive);

private:
    void TakeAnswer(const XSelectionEvent& e);
    void TakePiece();
    bool Add(const PropertyHead& head);
    void GiveUp();

    ::Display* m_display;
    ::Window m_window;
    ::Atom m_selection;
    ::Atom m_target;
    ::Atom m_property;
    ::Atom m_incr;
    State m_state = State::AwaitingAnswer;
    bool m_ownerSending = false;
    std::size_t m_total = 0;
    Utf8Prefix m_prefix;
};

} // namespace orva::host
