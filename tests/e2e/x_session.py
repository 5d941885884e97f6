"""An X server of the test's own (Xvfb) and what a person does on it: start
programs, find their windows and read what they tell the desktop, move,
click and drag the mouse, type, and look at the screen. Every wait has a
deadline, and the server and every program started on it end with the
test, however it ends: normally, by an exception, by a signal, or killed
(the kernel ends them with their parent)."""

import ctypes
import fcntl
import os
import re
import select
import signal
import socket
import subprocess
import time

import pictures
from x_client import XClient

_PR_SET_PDEATHSIG = 1

# How xprop is to print each property properties() reads: strings, atoms by
# name, numbers in decimal, a window in hexadecimal.
_PROPERTY_FORMATS = {
    "WM_CLASS": "8s", "WM_CLIENT_MACHINE": "8s", "WM_NAME": "8s", "_NET_WM_NAME": "8u",
    "WM_PROTOCOLS": "32a", "_NET_WM_WINDOW_TYPE": "32a", "_NET_WM_STATE": "32a",
    "WM_TRANSIENT_FOR": "32x", "_NET_WM_PID": "32c", "_NET_WM_ICON": "32c",
    "_MOTIF_WM_HINTS": "32c", "_NET_FRAME_EXTENTS": "32c", "WM_STATE": "32c",
}


class Timeout(Exception):
    pass


def _end_with_parent():
    """Run in each child before it starts: the kernel kills it when the test
    process goes, even by SIGKILL; and the end signals take their default
    action, whatever the test was started with (nohup ignores SIGHUP)."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    os.setpgid(0, 0)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


def _stop(process, grace=3):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(grace)


def _claim_display(number):
    """A lock on display `number` that this process holds until it closes
    the descriptor it returns, or None when another test holds it or some X
    server already answers on the number."""
    # Beside the X servers' own sockets, whatever TMPDIR says.
    path = f"/tmp/orva-x-display-{number}.lock"
    try:
        claim = os.open(path, os.O_RDONLY | os.O_CREAT | os.O_CLOEXEC, 0o644)
    except OSError:
        return None
    try:
        fcntl.flock(claim, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        os.close(claim)
        return None
    if _answered(f"\0/tmp/.X11-unix/X{number}") or _answered(f"/tmp/.X11-unix/X{number}"):
        os.close(claim)
        return None
    return claim


def _answered(address):
    """Whether an X server listens on this Unix socket address."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(address)
        except OSError:
            return False
    return True


def end_on_signals():
    """SIGTERM, SIGINT and SIGHUP end the test through its cleanup."""
    def leave(number, _frame):
        raise SystemExit(f"stopped by signal {number}")
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, leave)


def wait_until(what, attempt, timeout, interval=0.05):
    """Calls attempt() until it returns something other than None, at most
    `timeout` seconds; raises Timeout naming `what` when it never does."""
    deadline = time.monotonic() + timeout
    while True:
        got = attempt()
        if got is not None:
            return got
        if time.monotonic() > deadline:
            raise Timeout(f"{what}: nothing after {timeout} s")
        time.sleep(interval)


class XServer:
    """Xvfb on a display number of its own, until close().

    Xvfb's -displayfd search for a free number is not safe while other
    servers start and stop beside it: a server that tries a number in use
    and gives it up can take the socket file of the one that holds it, and
    two tests then share one screen, each seeing the other's windows and
    clicks. So each number is claimed first by a lock that the test holds
    for the server's life, and only a number that no server answers on is
    tried; Xvfb still says through -displayfd when it is ready, and a
    server that cannot have its number ends, so the next one is tried."""

    FIRST_DISPLAY = 100  # above the numbers desktops and xvfb-run use
    DISPLAYS = 400       # numbers tried before giving up

    def __init__(self, width, height, log_path, timeout=20):
        self._programs = []
        self._client = None
        self._claim = None
        self._server = None
        self._log = open(log_path, "ab")
        try:
            self.display = self._start(width, height, timeout)
        except BaseException:
            self.close()
            raise
        self.width, self.height = width, height

    def _start(self, width, height, timeout):
        for number in range(self.FIRST_DISPLAY, self.FIRST_DISPLAY + self.DISPLAYS):
            claim = _claim_display(number)
            if claim is None:
                continue
            self._claim = claim
            if self._serve(number, width, height, timeout):
                return f":{number}"
            self._release()
        raise RuntimeError(f"no free X display from :{self.FIRST_DISPLAY} to "
                           f":{self.FIRST_DISPLAY + self.DISPLAYS - 1}")

    def _serve(self, number, width, height, timeout):
        """Xvfb on the claimed number: True once it is ready, False when it
        ended because the number was taken after all."""
        read_end, write_end = os.pipe()
        try:
            self._server = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0",
                 f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self._log,
                stderr=self._log, preexec_fn=_end_with_parent)
            os.close(write_end)
            write_end = None
            if self._read_display(read_end, timeout) is not None:
                return True
            self._server.wait(timeout)
            self._server = None
            return False
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    def _read_display(self, pipe, timeout):
        """The number Xvfb names once it is ready, or None when it ended first."""
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([pipe], [], [], left)[0]:
                raise Timeout(f"Xvfb named no display within {timeout} s")
            chunk = os.read(pipe, 64)
            if not chunk:
                return None
            text += chunk
        return text.decode().strip()

    def _release(self):
        if self._claim is not None:
            os.close(self._claim)
            self._claim = None

    def close(self):
        if self._client is not None:
            self._client.close()
            self._client = None
        for program in reversed(self._programs):
            _stop(program)
        self._programs.clear()
        if self._server is not None:
            _stop(self._server)
            self._server = None
        self._release()
        self._log.close()

    def environment(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def start(self, command, output=None, **environment):
        """A program on this display, with its output in the server's log or
        in the file `output`."""
        output = output if output is not None else self._log
        program = subprocess.Popen(command, env=self.environment(**environment),
                                   stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                                   preexec_fn=_end_with_parent)
        self._programs.append(program)
        return program

    def kill(self):
        """The server ends at once, as one that crashes does; its programs
        stay."""
        self._server.kill()
        self._server.wait(15)

    def start_window_manager(self, command, timeout=20, probe=True, **environment):
        """A window manager, once it has taken the screen and maps the
        windows it is asked to.

        openbox names itself on the root window early in its start, and a
        window mapped before the start is over is never mapped at all (16 of
        60 probes were not): so a small probe window is shown, again if need
        be, until one shows. Without `probe`, the caller waits for the
        manager to take a window that was there before it."""
        manager = self.start(command, **environment)

        def alive():
            if manager.poll() is not None:
                raise RuntimeError(f"{command[0]} ended with status {manager.returncode}")
            return True

        def named():
            _, out = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
            return alive() and ("window id" in out or None)
        wait_until(f"{command[0]} to name itself on the root window", named, timeout)
        deadline = time.monotonic() + timeout
        while probe and not self._probe_shows(alive):
            if time.monotonic() > deadline:
                raise Timeout(f"{command[0]} mapped no window within {timeout} s")

    PROBE_TIMEOUT = 3  # for a probe window to show before another is tried

    def _probe_shows(self, alive):
        """Whether a probe window the manager is asked to map shows; the
        probe is gone again either way."""
        title = f"window manager probe {os.getpid()}"
        probe = self.start(["xlogo", "-title", title, "-geometry", "8x8+0+0"])
        try:
            wait_until("the probe window", lambda: alive() and (
                self.visible_windows(name=f"^{title}$") or None), self.PROBE_TIMEOUT)
            return True
        except Timeout:
            return False
        finally:
            _stop(probe)
            self._programs.remove(probe)
            wait_until("the probe window to go",
                       lambda: None if self.visible_windows(name=f"^{title}$") else True,
                       self.PROBE_TIMEOUT * 10)

    def run(self, *command, timeout=15):
        done = subprocess.run(command, env=self.environment(), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)
        return done.returncode, done.stdout.decode()

    def xdotool(self, *arguments):
        status, out = self.run("xdotool", *map(str, arguments))
        if status != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, arguments))} failed ({status})")
        return out

    # Windows

    def visible_windows(self, **search):
        """Ids of the mapped windows that xdotool's search finds, e.g.
        name="^ORVA NUMERIKA$" or pid=1234."""
        arguments = ["search", "--onlyvisible"]
        for option, value in search.items():
            arguments += [f"--{option}", str(value)]
        status, out = self.run("xdotool", *arguments)
        return [int(line) for line in out.split()] if status == 0 else []

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen; None once it is gone."""
        status, out = self.run("xdotool", "getwindowgeometry", "--shell", str(window))
        if status != 0:
            return None
        values = {}
        for line in out.split():
            name, _, value = line.partition("=")
            values[name] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def properties(self, window, *names):
        """The named properties of a window, each as (type, values): strings,
        atom names or numbers. A property the window lacks is left out."""
        arguments = ["xprop", "-id", str(window)]
        for name in names:
            arguments += ["-f", name, _PROPERTY_FORMATS[name], " = $0+\\n"]
        status, out = self.run(*arguments, *names)
        if status != 0:
            return {}
        found = {}
        for line in out.splitlines():
            match = re.match(r"(\w+)\((\w+)\) = ?(.*)$", line)
            if match is None:
                continue
            name, kind, text = match.groups()
            format = _PROPERTY_FORMATS[name]
            if format[-1] in "su":
                values = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
            elif format[-1] == "a":
                values = [v for v in text.split(", ") if v]
            else:
                values = [int(v, 0) for v in text.split(", ") if v]
            found[name] = (kind, values)
        return found

    def window_state(self, window):
        """What xwininfo says of a window ("Map State", "Override Redirect
        State", "Parent window id", "Width", ...), or None once it is gone."""
        status, out = self.run("xwininfo", "-id", str(window), "-children", "-stats")
        if status != 0:
            return None
        state = {}
        for line in out.splitlines():
            name, colon, value = line.strip().partition(": ")
            if colon:
                state[name] = value.strip()
        return state

    def focused_window(self):
        status, out = self.run("xdotool", "getwindowfocus")
        return int(out) if status == 0 and out.strip().isdigit() else None

    def client(self):
        """The test's own Xlib connection, for what the X tools cannot do."""
        if self._client is None:
            self._client = XClient(self.display)
        return self._client

    # Input

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, times=1, button=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", times, "--delay", 80, button)

    def press(self, x, y):
        """The left button held down at a point, until release()."""
        self.xdotool("mousemove", x, y, "mousedown", 1)

    def release(self):
        self.xdotool("mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--delay", 50, *keys)

    # The screen

    def screenshot(self):
        done = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        if done.returncode != 0:
            raise RuntimeError(f"import failed: {done.stderr.decode().strip()}")
        try:
            return pictures.read_ppm(done.stdout)
        except ValueError as wrong:
            raise RuntimeError(f"import gave no whole screenshot: {wrong} "
                               f"({done.stderr.decode().strip()})")
