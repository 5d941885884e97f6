#!/usr/bin/env python3
"""What a paste from another program costs, side by side for several builds:
for clipboards of 10 B ... 50 MB put there by xclip (Hebrew letters, UTF-8),
the context menu's check of Paste, the paste's wall time (the program's
loop waits that long: its longest stall), its CPU time, and the memory
resident after it against before. Each figure is the median of a few runs
of bench/clipboard_paste_figures, each a fresh process, on an X server of
its own. RSS +KB is what the first paste leaves resident (with the code and
buffers any paste brings in), again +KB what a second paste of the same
text adds, all CPU ms the CPU time of both pastes and of the host's stop,
which drains what the owner still sends. With --owner (tests/x11's
clipboard_owner), also the time each build's calculator takes to end on
SIGTERM with 30 pastes queued behind an owner that never answers.

  clipboard_figures.py --build before=DIR --build after=DIR [--owner P]
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from x_session import XServer, wait_until  # noqa: E402

SIZES = [("empty", 0), ("10 B", 10), ("1 KB", 1000), ("100 KB", 100_000),
         ("1 MB", 1 << 20), ("10 MB", 10 << 20), ("50 MB", 50 << 20)]
RUNS = 3
LETTERS = "".join(chr(c) for c in range(0x05D0, 0x05EB)).encode()


def text_of(size):
    return (LETTERS * (size // len(LETTERS) + 1))[:size]


def offer(x, text):
    """xclip owning the clipboard with `text`, until killed."""
    xclip = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=x.environment())
    xclip.stdin.write(text)
    xclip.stdin.close()
    targets = ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"]
    wait_until("xclip to own the clipboard",
               lambda: True if subprocess.run(targets, env=x.environment(), capture_output=True,
                                              timeout=60).returncode == 0 else None, 60)
    return xclip


def figures(x, build):
    rows = []
    for _ in range(RUNS):
        done = subprocess.run([os.path.join(build, "bench", "clipboard_paste_figures")],
                              env=x.environment(), capture_output=True, timeout=120)
        if done.returncode != 0:
            raise RuntimeError(f"clipboard_paste_figures ended with {done.returncode}: "
                               f"{done.stderr.decode()!r}")
        rows.append([float(v) for v in done.stdout.split()])
    return [statistics.median(column) for column in zip(*rows)]


def end_with_queued_pastes(x, program, owner):
    """Seconds from SIGTERM to the end, 30 Ctrl+V queued behind a silent owner."""
    silent = subprocess.Popen([owner, "silent", "20"], env=x.environment(),
                              stdout=subprocess.PIPE)
    silent.stdout.readline()
    hive = os.path.join("/tmp", f"clipboard_figures_{os.getpid()}.reg")
    calculator = x.start([program], ORVA_WIN32_USER_HIVE=hive)
    try:
        window = wait_until("the calculator", lambda: (x.visible_windows(pid=calculator.pid) or
                                                     [None])[0], 30)
        wait_until("the keyboard", lambda: True if x.focused_window() == window else None, 30)
        x.xdotool("key", "--delay", "0", *["ctrl+v"] * 30)
        time.sleep(0.5)  # the first paste waits on the owner by now
        start = time.monotonic()
        calculator.send_signal(signal.SIGTERM)
        calculator.wait(120)
        return time.monotonic() - start
    finally:
        if os.path.exists(hive):
            os.remove(hive)
        if calculator.poll() is None:
            calculator.kill()
        silent.terminate()
        silent.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", action="append", required=True, help="LABEL=BUILD_DIR")
    parser.add_argument("--owner", help="tests/x11's clipboard_owner, for the end figure")
    options = parser.parse_args()
    builds = [b.split("=", 1) for b in options.build]
    x = XServer(640, 480, "/tmp/clipboard_figures_x.log")
    try:
        print(f"{'clipboard':>9} {'build':>7} {'menu ms':>8} {'paste ms':>9} {'CPU ms':>7} "
              f"{'RSS +KB':>8} {'again +KB':>9} {'units':>8} {'all CPU ms':>10}")
        for name, size in SIZES:
            for label, build in builds:
                # A fresh owner each time: one build may leave it hung.
                owner = offer(x, text_of(size)) if size else None
                menu, wall, cpu, first, again, units, _, everything = figures(x, build)
                if owner is not None:
                    owner.kill()
                    owner.wait()
                print(f"{name:>9} {label:>7} {menu:8.2f} {wall:9.2f} {cpu:7.2f} "
                      f"{first:8.0f} {again:9.0f} {units:8.0f} {everything:10.2f}", flush=True)
        if options.owner:
            for label, build in builds:
                seconds = end_with_queued_pastes(x, os.path.join(build, "app", "orvanume"),
                                                 options.owner)
                print(f"SIGTERM with 30 pastes queued behind a silent owner, {label}: "
                      f"ended after {seconds:.2f} s", flush=True)
    finally:
        x.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
