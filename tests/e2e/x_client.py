"""A connection of the test's own to the X server, through the system's
Xlib by ctypes, for what the X tools at hand cannot do: send a client
message as a window manager or a pager does (a close request), hear a
window's structure events (moves, resizes, unmaps) while something else
acts on it, and set the desktop's X resources as a session does."""

import ctypes
import ctypes.util

CLIENT_MESSAGE, CONFIGURE_NOTIFY = 33, 22
XA_RESOURCE_MANAGER, XA_STRING = 23, 31
PROP_MODE_REPLACE = 0
EVENT_NAMES = {18: "UnmapNotify", 19: "MapNotify", 21: "ReparentNotify",
               CONFIGURE_NOTIFY: "ConfigureNotify"}
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Configure(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _Event(ctypes.Union):
    # Xlib's XEvent is 24 longs whatever it holds.
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage),
                ("xconfigure", _Configure), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


@_ERROR_HANDLER
def _ignore_error(_display, _error):
    """Xlib's own handler ends the process on an error, such as a request
    about a window that has just gone; the test would end without its
    cleanup. The test sees what happened on the screen instead."""
    return 0


def _xlib():
    library = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    library.XOpenDisplay.restype = ctypes.c_void_p
    library.XOpenDisplay.argtypes = [ctypes.c_char_p]
    library.XInternAtom.restype = ctypes.c_ulong
    library.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    library.XDefaultRootWindow.restype = ctypes.c_ulong
    library.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    library.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_Event)]
    library.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    library.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    library.XPending.argtypes = [ctypes.c_void_p]
    library.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    library.XCloseDisplay.argtypes = [ctypes.c_void_p]
    library.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_char_p, ctypes.c_int]
    library.XSetErrorHandler.restype = ctypes.c_void_p
    library.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    library.XSetErrorHandler(_ignore_error)
    return library


class XClient:
    """One connection to the display until close()."""

    def __init__(self, display_name):
        self._x = _xlib()
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the display {display_name} through Xlib")
        self.root = self._x.XDefaultRootWindow(self._display)

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def atom(self, name):
        return self._x.XInternAtom(self._display, name.encode(), 0)

    def send_client_message(self, window, message_type, values, to_root):
        """A 32-bit client message about `window`: to the root window, where
        a window manager hears requests, or to the window's own client."""
        event = _Event()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = window
        message.message_type = self.atom(message_type)
        message.format = 32
        for i, value in enumerate(values):
            message.data[i] = self.atom(value) if isinstance(value, str) else value
        if to_root:
            self._x.XSendEvent(self._display, self.root, 0,
                               SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK,
                               ctypes.byref(event))
        else:
            self._x.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        self._x.XSync(self._display, 0)

    def set_resources(self, text):
        """The desktop's X resources (RESOURCE_MANAGER on the root, as xrdb
        sets it), which programs read when they open the display."""
        data = text.encode()
        self._x.XChangeProperty(self._display, self.root, XA_RESOURCE_MANAGER, XA_STRING, 8,
                                PROP_MODE_REPLACE, data, len(data))
        self._x.XSync(self._display, 0)

    def watch_structure(self, window):
        """From the moment this returns, the window's structure events are
        kept for structure_events()."""
        self._x.XSelectInput(self._display, window, STRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._display, 0)

    def structure_events(self):
        """The structure events heard since the last call, as dicts with
        their kind, whether a client sent them (a window manager's word on
        where a window stands) and, for a configure, its rectangle."""
        self._x.XSync(self._display, 0)
        heard = []
        event = _Event()
        while self._x.XPending(self._display) > 0:
            self._x.XNextEvent(self._display, ctypes.byref(event))
            kind = EVENT_NAMES.get(event.type)
            if kind is None:
                continue
            c = event.xconfigure
            heard.append({"kind": kind, "synthetic": bool(c.send_event),
                          "rect": (c.x, c.y, c.width, c.height)
                          if event.type == CONFIGURE_NOTIFY else None})
        return heard
