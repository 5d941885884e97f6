#!/usr/bin/env python3
"""Every way the desktop's display can be missing or go away, for the
calculator as built: DISPLAY unset or empty, a display no server listens
on, a server that takes the connection and never answers, one that answers
what no X server would, a signal while such a server keeps the program
waiting, and the server killed while the program runs. A start without a
display says so in one line, ends with status 1 and writes nothing, not
even the settings file; a signal before any window ends the program as the
signal's default action does; a server that goes away ends it with one line
and status 1, its changed setting stored. Every wait has a deadline; the
fake servers are sockets of the test's own on 127.0.0.1.

  display_test.py --program P --work DIR
"""

import os
import re
import signal
import socket
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calculator_run import CalculatorRun, Failure, session_main  # noqa: E402
from x_session import Timeout, XServer  # noqa: E402

END_TIMEOUT = 60  # for a start to give up on a display; it bounds its own wait well below
JUNK = b"HTTP/1.0 400 Bad Request\r\n\r\n"  # what a web server says to an X client


class FakeServer:
    """A TCP display (127.0.0.1:N, port 6000 + N) that takes connections and
    then says nothing, or answers junk and keeps the connection or hangs up."""

    def __init__(self, answer):
        self.answer = answer
        self.accepted = threading.Event()
        self._connections = []
        self._listener, number = listen_on_a_display_port()
        self.display = f"127.0.0.1:{number}"
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            if self.answer != "nothing":
                connection.sendall(JUNK)
            if self.answer == "junk, then hangs up":
                connection.close()
            else:
                self._connections.append(connection)
            self.accepted.set()

    def close(self):
        self._listener.close()
        for connection in self._connections:
            connection.close()


def listen_on_a_display_port():
    """A listening socket on 127.0.0.1 at the port of a display number no
    one uses, and that number."""
    for number in range(40, 100):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            listener.bind(("127.0.0.1", 6000 + number))
        except OSError:
            listener.close()
            continue
        listener.listen()
        return listener, number
    raise RuntimeError("no display port from 6040 to 6099 is free on 127.0.0.1")


def unused_local_display():
    """A display :N with no server: neither its socket file nor the
    abstract socket of the same name answers."""
    for number in range(40, 100):
        path = f"/tmp/.X11-unix/X{number}"
        if os.path.exists(path):
            continue
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect("\0" + path)
        except OSError:
            return f":{number}"
        finally:
            probe.close()
    raise RuntimeError("every display from :40 to :99 has a server")


def unused_tcp_display():
    listener, number = listen_on_a_display_port()
    listener.close()
    return f"127.0.0.1:{number}"


def _own_group_default_signals():
    os.setpgid(0, 0)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


class LonelyStart:
    """The program started with `display` (None: DISPLAY unset) and a home
    and settings folder of its own, with no X server of the test's."""

    def __init__(self, program, work, name, display):
        self.home = os.path.join(work, name.replace(" ", "_").replace(",", ""))
        os.makedirs(self.home)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "ORVA_WIN32_USER_HIVE",
                                    "XDG_CONFIG_HOME", "HOME")}
        environment.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"))
        if display is not None:
            environment["DISPLAY"] = display
        self.process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        preexec_fn=_own_group_default_signals)

    def finish(self):
        """(status, stdout, stderr) once it has ended."""
        try:
            out, errors = self.process.communicate(timeout=END_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise Failure(f"the program still runs after {END_TIMEOUT} s")
        return self.process.returncode, out.decode(errors="replace"), \
            errors.decode(errors="replace")

    def written(self):
        return [os.path.relpath(os.path.join(folder, name), self.home)
                for folder, _, names in os.walk(self.home) for name in names]


def failed_start(program, work, name, display, said):
    """One line matching `said` after the program's name, status 1, nothing
    written."""
    start = LonelyStart(program, work, name, display)
    status, out, errors = start.finish()
    expected = re.escape(os.path.basename(program)) + ": " + said + "\n"
    if status != 1:
        raise Failure(f"status {status}, not 1; it said {errors!r}")
    if re.fullmatch(expected, errors) is None or out:
        raise Failure(f"it said {errors!r} (and {out!r} on standard output), not one line "
                      f"matching {expected!r}")
    if start.written():
        raise Failure(f"it wrote {start.written()}")


def missing_displays(program, work):
    """Each way a start finds no display to use."""
    cases = [
        ("DISPLAY unset", lambda: (None, None), "cannot open a display: DISPLAY is not set"),
        ("DISPLAY empty", lambda: ("", None), "cannot open a display: DISPLAY is not set"),
        ("no server at a local display", lambda: (unused_local_display(), None),
         "cannot open the display {display}"),
        ("no server at a TCP display", lambda: (unused_tcp_display(), None),
         "cannot open the display {display}"),
        ("a display name that means nothing", lambda: ("no display at all", None),
         "cannot open the display {display}"),
        ("a server that never answers", lambda: fake("nothing"),
         r"the display {display} did not answer as an X server within \d+ seconds"),
        ("a server that answers junk", lambda: fake("junk"),
         r"the display {display} did not answer as an X server within \d+ seconds"),
        ("a server that answers junk, then hangs up", lambda: fake("junk, then hangs up"),
         "cannot open the display {display}"),
    ]

    def fake(answer):
        server = FakeServer(answer)
        return server.display, server

    failures = []
    for name, make, said in cases:
        display, server = make()
        try:
            failed_start(program, work, name, display,
                         said.format(display=re.escape(display or "")))
        except Failure as wrong:
            failures.append(f"{name}: {wrong}")
        finally:
            if server is not None:
                server.close()
    return failures


def signals_while_the_display_keeps_silent(program, work):
    """A signal while the server keeps the program waiting before it has a
    window ends it as the signal's default action would, at once."""
    failures = []
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        name = f"{signal.Signals(number).name} while the display keeps silent"
        server = FakeServer("nothing")
        try:
            start = LonelyStart(program, work, name, server.display)
            if not server.accepted.wait(END_TIMEOUT):
                raise Failure("the program never connected to the server")
            start.process.send_signal(number)
            status, _, errors = start.finish()
            if status != -number:
                raise Failure(f"it ended with status {status}, not by the signal; "
                              f"it said {errors!r}")
            if start.written():
                raise Failure(f"it wrote {start.written()}")
        except Failure as wrong:
            failures.append(f"{name}: {wrong}")
        finally:
            server.close()
    return failures


def server_killed(program, work):
    """The server killed while the calculator runs with a changed setting:
    the program ends with one line and status 1, the setting stored."""
    x = XServer(1024, 768, os.path.join(work, "killed.log"))
    run = None
    try:
        run = CalculatorRun(x, program, work, "server_killed")
        run.switch_colour()
        x.kill()
        status = run.wait_for_end("its X server was killed")
        said = f"{os.path.basename(program)}: lost the connection to the display {x.display}\n"
        if status != 1 or run.errors() != said:
            raise Failure(f"it ended with status {status} saying {run.errors()!r}, not "
                          f"with status 1 saying {said!r}")
        if run.stored_colour() != 0:
            raise Failure(f"the settings file holds ColorMode {run.stored_colour()}, not the "
                          "0 the About box switched to")
        return []
    except (Failure, Timeout) as wrong:
        return [f"the server killed: {wrong}"]
    finally:
        if run is not None:
            run.close()
        x.close()


def every_display(program, work):
    return (missing_displays(program, work) +
            signals_while_the_display_keeps_silent(program, work) +
            server_killed(program, work))


if __name__ == "__main__":
    sys.exit(session_main(__doc__.splitlines()[0], every_display,
                          "every missing, silent, wrong or vanished display was handled"))
