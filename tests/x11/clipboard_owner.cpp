// Another program that owns the CLIPBOARD selection, for the clipboard
// sessions: it answers in a way chosen on its command line, good or bad, and
// says on standard output what it saw, a line each.
//
//   clipboard_owner MODE BYTES [PIECE]
//
// The text is BYTES bytes of the Hebrew letters Aleph ... Tav over and over
// (UTF-8, two bytes a letter). The modes:
//   whole        the text in one property
//   incr         in INCR pieces of PIECE bytes
//   stop         INCR, then no piece after the second; alive
//   die          INCR, then ends after the second piece
//   silent       never answers
//   wrong-type   the text as an INTEGER
//   wrong-format the text in 16-bit items
//   piece-type   INCR with the second piece as STRING
//   huge         INCR announcing 100 MiB, then the text
// It says "owned" once it owns the clipboard, "asked TARGET" for each
// request, "finished" when a requestor has deleted the last, empty piece,
// and "waiting" when one has left a piece undeleted for three seconds. It
// ends on SIGTERM, or when another client takes the clipboard.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct Transfer
{
    bool active = false;
    ::Window requestor = 0;
    ::Atom property = 0;
    ::Atom type = 0;
    std::size_t sent = 0;
    int pieces = 0;
    bool lastSent = false; // the empty piece is out
    std::chrono::steady_clock::time_point since;
};

std::string Letters(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    for (std::size_t i = 0; text.size() + 2 <= bytes; ++i)
    {
        const unsigned letter = 0x05D0 + static_cast<unsigned>(i % 27);
        text.push_back(static_cast<char>(0xC0 | (letter >> 6)));
        text.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
    }
    return text;
}

// A requestor may go before its answer is written.
int IgnoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    const std::string mode = argv[1];
    const std::string text = Letters(std::strtoul(argv[2], nullptr, 10));
    const std::size_t piece = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 4096;
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr)
        return 3;
    XSetErrorHandler(IgnoreErrors);
    const ::Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const ::Atom targets = XInternAtom(d, "TARGETS", False);
    const ::Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const ::Atom incr = XInternAtom(d, "INCR", False);
    const ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // A property change gives a time to own the selection by.
    XSelectInput(d, window, PropertyChangeMask);
    XChangeProperty(d, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("owner"), 5);
    XEvent e;
    XWindowEvent(d, window, PropertyChangeMask, &e);
    XSetSelectionOwner(d, clipboard, window, e.xproperty.time);
    if (XGetSelectionOwner(d, clipboard) != window)
        return 2;
    Say("owned");

    const bool pieces =
        mode == "incr" || mode == "stop" || mode == "die" || mode == "piece-type" || mode == "huge";
    Transfer t;
    const auto sendPiece = [&]
    {
        const std::size_t n = t.lastSent ? 0 : std::min(piece, text.size() - t.sent);
        const ::Atom type = mode == "piece-type" && t.pieces == 1 ? XA_STRING : t.type;
        XChangeProperty(d, t.requestor, t.property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data() + t.sent),
                        static_cast<int>(n));
        t.sent += n;
        ++t.pieces;
        if (n == 0)
            t.lastSent = true;
        t.since = std::chrono::steady_clock::now();
    };
    for (;;)
    {
        while (XPending(d) == 0)
        {
            XFlush(d);
            pollfd watched{ConnectionNumber(d), POLLIN, 0};
            poll(&watched, 1, 100);
            if (t.active && std::chrono::steady_clock::now() - t.since > std::chrono::seconds(3))
            {
                if (mode != "stop")
                    Say("waiting");
                t.active = false;
            }
        }
        XNextEvent(d, &e);
        if (e.type == SelectionClear)
            return 0;
        if (e.type == PropertyNotify && t.active && e.xproperty.window == t.requestor &&
            e.xproperty.atom == t.property && e.xproperty.state == PropertyDelete)
        {
            if (t.lastSent)
            {
                Say("finished");
                t.active = false;
                XSelectInput(d, t.requestor, NoEventMask);
            }
            else if (mode == "stop" && t.pieces >= 2)
                t.since = std::chrono::steady_clock::now(); // no more ever comes
            else if (mode == "die" && t.pieces >= 2)
                return 0;
            else
            {
                if (t.sent == text.size())
                    t.lastSent = true;
                sendPiece();
            }
            continue;
        }
        if (e.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        const char* name = XGetAtomName(d, r.target);
        std::printf("asked %s\n", name != nullptr ? name : "?");
        std::fflush(stdout);
        if (mode == "silent")
            continue;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = r.property;
        if (r.target == targets)
        {
            const ::Atom offered[] = {targets, utf8};
            XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        }
        else if (r.target != utf8)
            reply.xselection.property = None;
        else if (pieces)
        {
            t = {true, r.requestor, r.property, utf8,
                 0,    0,           false,      std::chrono::steady_clock::now()};
            XSelectInput(d, r.requestor, PropertyChangeMask);
            const long announced = mode == "huge" ? 100L << 20 : static_cast<long>(text.size());
            XChangeProperty(d, r.requestor, r.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&announced), 1);
        }
        else if (mode == "wrong-format")
            XChangeProperty(d, r.requestor, r.property, utf8, 16, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size() / 2));
        else
            XChangeProperty(d, r.requestor, r.property, mode == "wrong-type" ? XA_INTEGER : utf8, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        XSendEvent(d, r.requestor, False, NoEventMask, &reply);
    }
}
