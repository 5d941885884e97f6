// A client that floods the CLIPBOARD's owner with requests, for the clipboard
// session: TEXT WANTED is the text the owner should give.
//
//   selection_flood TEXT
//
// It sends, many times over, requests for MULTIPLE (UTF8_STRING and a
// target no owner knows), for that unknown target alone, for UTF8_STRING
// naming no property (as obsolete clients do, when the target's name
// serves), and from windows destroyed before the answer can come. Every
// request from a live window must get one answer, refused or right; then an
// ordinary request must still give TEXT. Says what went
// wrong on standard error and ends with status 1 then; 0 when all was well.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kRounds = 400;

int IgnoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}

// The next SelectionNotify for `window`, within five seconds.
bool NextAnswer(::Display* d, ::Window window, XEvent& e)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;)
    {
        if (XCheckTypedWindowEvent(d, window, SelectionNotify, &e))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        XFlush(d);
        pollfd watched{ConnectionNumber(d), POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(left.count())) > 0)
            XEventsQueued(d, QueuedAfterReading);
    }
}

// Left in place: the answers to the requests after this one overwrite it.
std::string Property(::Display* d, ::Window window, ::Atom property)
{
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(d, window, property, 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr)
    {
        value.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return value;
}

std::vector<::Atom> Pairs(::Display* d, ::Window window, ::Atom property)
{
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<::Atom> atoms;
    if (XGetWindowProperty(d, window, property, 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr)
    {
        if (format == 32)
            atoms.assign(reinterpret_cast<const ::Atom*>(data),
                         reinterpret_cast<const ::Atom*>(data) + count);
        XFree(data);
    }
    return atoms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 64;
    const std::string wanted = argv[1];
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr)
        return 3;
    XSetErrorHandler(IgnoreErrors);
    const ::Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const ::Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const ::Atom multiple = XInternAtom(d, "MULTIPLE", False);
    const ::Atom odd = XInternAtom(d, "ORVA_NO_SUCH_TARGET", False);
    const ::Atom pairs = XInternAtom(d, "FLOOD_PAIRS", False);
    const ::Atom property = XInternAtom(d, "FLOOD_ANSWER", False);
    const ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const ::Atom oddAnswer = XInternAtom(d, "FLOOD_ODD_ANSWER", False);
    const ::Atom asked[] = {utf8, property, odd, oddAnswer};
    XChangeProperty(d, window, pairs, XInternAtom(d, "ATOM_PAIR", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(asked), 4);

    int requests = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        XConvertSelection(d, clipboard, multiple, pairs, window, CurrentTime);
        XConvertSelection(d, clipboard, odd, property, window, CurrentTime);
        XConvertSelection(d, clipboard, utf8, None, window, CurrentTime);
        requests += 3;
        const ::Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(d, clipboard, utf8, property, gone, CurrentTime);
        XDestroyWindow(d, gone);
    }
    int failures = 0;
    for (int answer = 0; answer < requests; ++answer)
    {
        XEvent e;
        if (!NextAnswer(d, window, e))
        {
            std::fprintf(stderr, "%d of %d requests were never answered\n", requests - answer,
                         requests);
            return 1;
        }
        const XSelectionEvent& s = e.xselection;
        if (s.target == odd && s.property != None)
            ++failures;
        // Each pair is answered, and the one refused has its target made None.
        if (s.target == multiple &&
            (s.property != pairs ||
             Pairs(d, window, pairs) != std::vector<::Atom>{utf8, property, None, oddAnswer} ||
             Property(d, window, property) != wanted))
            ++failures;
        // Old clients name no property: the answer comes on the target's name.
        if (s.target == utf8 && (s.property != utf8 || Property(d, window, utf8) != wanted))
            ++failures;
    }
    if (failures != 0)
    {
        std::fprintf(stderr, "%d of %d answers were wrong\n", failures, requests);
        return 1;
    }
    XEvent e;
    XConvertSelection(d, clipboard, utf8, property, window, CurrentTime);
    if (!NextAnswer(d, window, e) || e.xselection.property != property ||
        Property(d, window, property) != wanted)
    {
        std::fprintf(stderr, "after the flood the owner no longer gives its text\n");
        return 1;
    }
    return 0;
}
