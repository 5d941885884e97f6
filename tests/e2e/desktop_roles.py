"""What each window of the calculator tells the desktop about itself, read
back with xprop and xwininfo: the main window by the class its desktop entry
names, its process, machine, title, icons and the frame it draws itself; the
About box as a dialog of its owner, off the taskbar; the system menu as a
popup no window manager touches; and a window manager's frame that adds no
caption of its own. Each check gives None or what is wrong."""

import configparser
import socket

_NORMAL, _DIALOG, _POPUP_MENU = ("_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
                                 "_NET_WM_WINDOW_TYPE_POPUP_MENU")
_MOTIF_DECORATIONS = 2  # the flag saying the hints' third value holds the decorations
_ICONIC_STATE = 3       # WM_STATE's first value while a window is iconified


def startup_wm_class(desktop_entry):
    """The StartupWMClass of a desktop entry: the class a desktop matches
    the program's windows to its entry by."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    if not parser.read(desktop_entry):
        raise ValueError(f"cannot read the desktop entry {desktop_entry}")
    return parser["Desktop Entry"]["StartupWMClass"]


def icon_sizes(values):
    """The sizes of the images a _NET_WM_ICON holds (width, height, then
    width x height pixels each), or None when its values do not add up."""
    sizes, at = [], 0
    while at < len(values):
        if at + 2 > len(values):
            return None
        width, height = values[at:at + 2]
        sizes.append((width, height))
        at += 2 + width * height
    return sizes if at == len(values) else None


def _wrong(properties, name, kind, accept, wanted):
    if name not in properties:
        return f"{name} is not set"
    found_kind, values = properties[name]
    if found_kind != kind:
        return f"{name} is of type {found_kind}, not {kind}"
    return None if accept(values) else f"{name} is {values}, not {wanted}"


def _first_wrong(x, window, expected):
    """The first of (name, type, accept, wanted) the window's properties fail."""
    properties = x.properties(window, *(name for name, *_ in expected))
    return next((w for w in (_wrong(properties, *e) for e in expected) if w), None)


def main_window_wrong(x, window, pid, wm_class, title):
    return _first_wrong(x, window, [
        ("WM_CLASS", "STRING", lambda v: len(v) == 2 and v[1] == wm_class and "orvanume" in v,
         f"an instance and the class {wm_class!r}"),
        ("_NET_WM_PID", "CARDINAL", lambda v: v == [pid], f"the program's pid {pid}"),
        ("WM_CLIENT_MACHINE", "STRING", lambda v: v == [socket.gethostname()],
         f"this machine, {socket.gethostname()!r}"),
        ("_NET_WM_NAME", "UTF8_STRING", lambda v: v == [title], repr(title)),
        ("_NET_WM_ICON", "CARDINAL", lambda v: sorted(icon_sizes(v) or []) == [(16, 16), (32, 32)],
         "a 16 x 16 and a 32 x 32 image"),
        ("_NET_WM_WINDOW_TYPE", "ATOM", lambda v: v[:1] == [_NORMAL], _NORMAL),
        ("_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS",
         lambda v: len(v) == 5 and v[0] & _MOTIF_DECORATIONS and v[2] == 0,
         "hints of no decorations"),
        ("WM_PROTOCOLS", "ATOM", lambda v: "WM_DELETE_WINDOW" in v, "a list with WM_DELETE_WINDOW"),
    ])


def about_box_wrong(x, box, owner):
    return _first_wrong(x, box, [
        ("WM_TRANSIENT_FOR", "WINDOW", lambda v: v == [owner], f"the calculator, {owner}"),
        ("_NET_WM_WINDOW_TYPE", "ATOM", lambda v: v[:1] == [_DIALOG], _DIALOG),
        ("_NET_WM_STATE", "ATOM", lambda v: "_NET_WM_STATE_SKIP_TASKBAR" in v,
         "a state with _NET_WM_STATE_SKIP_TASKBAR"),
        ("WM_PROTOCOLS", "ATOM", lambda v: "WM_DELETE_WINDOW" in v, "a list with WM_DELETE_WINDOW"),
    ])


def popup_menu_wrong(x, menu):
    wrong = _first_wrong(x, menu, [
        ("_NET_WM_WINDOW_TYPE", "ATOM", lambda v: v[:1] == [_POPUP_MENU], _POPUP_MENU)])
    if wrong:
        return wrong
    state = x.window_state(menu)
    if state is None:
        return "the menu has gone"
    redirect = state.get("Override Redirect State")
    return None if redirect == "yes" else f"the menu's override redirect state is {redirect}"


def _parent_and_root(state):
    return state["Parent window id"].split()[0], state["Root window id"].split()[0]


def managed(x, window):
    """True once a window manager holds the window: it has put it in a frame
    of its own and said so in WM_STATE."""
    state = x.window_state(window)
    if state is None:
        return False
    parent, root = _parent_and_root(state)
    return parent != root and "WM_STATE" in x.properties(window, "WM_STATE")


def iconic(x, window, under_manager):
    """True while the window is iconified: unmapped, and with a window
    manager in the iconic state as well."""
    state = x.window_state(window)
    if state is None or state.get("Map State") != "IsUnMapped":
        return False
    wm_state = x.properties(window, "WM_STATE").get("WM_STATE")
    return not under_manager or wm_state is not None and wm_state[1][:1] == [_ICONIC_STATE]


def _rect(state):
    return tuple(int(state[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                         "Width", "Height"))


def frame_wrong(x, window):
    """None when a window manager's frame around the window is exactly the
    window: the manager draws no border or caption of its own, so the window
    shows one caption, the one the window system draws."""
    state = x.window_state(window)
    if state is None:
        return "the window has gone"
    parent, root = _parent_and_root(state)
    if parent == root:
        return None
    frame = x.window_state(int(parent, 16))
    if frame is None:
        return "the window manager's frame has gone"
    if _rect(frame) != _rect(state):
        return (f"the window manager's frame is {_rect(frame)} around the window at "
                f"{_rect(state)}: it adds a border or caption of its own")
    return _first_wrong(x, window, [("_NET_FRAME_EXTENTS", "CARDINAL", lambda v: v == [0] * 4,
                                     "no extents")])
