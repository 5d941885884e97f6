#!/usr/bin/env python3
"""The calculator pasting from other programs as a person would, by Ctrl+V:
texts of 1 MB, 10 MB and 50 MB from xclip, which come in INCR pieces, and a
test owner (clipboard_owner) that answers well or in every bad way. A good
text gives the word its first letters, read back by Copy word (Ctrl+Shift+C)
through xclip; a bad one adds nothing to the word, and the owner is never
left waiting for a piece to be deleted. An owner that never answers does
not keep the program from ending on SIGTERM with pastes queued behind it.
Whether the clipboard holds text is asked (clipboard_probe available) of
the owner's targets, never of its text. Every wait has a deadline.

  paste_test.py --program P --probe P --owner P --work DIR
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calculator_run import CalculatorRun, Failure, WINDOW_TIMEOUT  # noqa: E402
from x_session import Timeout, XServer, end_on_signals, wait_until  # noqa: E402

DEADLINE = 30
MAX_LETTERS = 32
ALEPH_TO_TAV = "".join(chr(c) for c in range(0x05D0, 0x05EB))  # as clipboard_owner writes them


def letters(count):
    return (ALEPH_TO_TAV * (count // len(ALEPH_TO_TAV) + 1))[:count]


class Owner:
    """clipboard_owner in one mode, its lines gathered as it says them."""

    def __init__(self, x, path, mode, size, piece=3000):
        self.process = subprocess.Popen([path, mode, str(size), str(piece)], env=x.environment(),
                                        stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        self.lines = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        wait_until(f"the {mode} owner to own the clipboard",
                   lambda: True if "owned" in self.lines else None, DEADLINE)

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.decode().strip())

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(DEADLINE)
        self._reader.join(DEADLINE)


def xclip_word(x):
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          env=x.environment(), capture_output=True, timeout=DEADLINE)
    return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None


class Calculator:
    def __init__(self, x, program, work, name):
        self.x = x
        self.run = CalculatorRun(x, program, work, name)
        wait_until(f"{name}: the calculator to have the keyboard",
                   lambda: True if x.focused_window() == self.run.window else None,
                   WINDOW_TIMEOUT)

    def paste(self, times=1):
        self.x.key(*["ctrl+v"] * times)

    def word_becomes(self, expected):
        """Copy word, until xclip reads `expected` from it."""
        def copied():
            self.x.key("ctrl+shift+c")
            return True if xclip_word(self.x) == expected else None
        try:
            wait_until(f"{self.run.name}: the word to read {expected!r}", copied, DEADLINE,
                       interval=0.5)
        except Timeout:
            raise Failure(f"{self.run.name}: the word reads {xclip_word(self.x)!r}, "
                          f"not {expected!r}")

    def end(self):
        self.run.process.send_signal(signal.SIGTERM)
        status = self.run.wait_for_end("SIGTERM")
        self.run.close()
        if status != 0:
            raise Failure(f"{self.run.name}: ended with status {status}, saying "
                          f"{self.run.errors()!r}")


def large_texts_from_xclip(x, program, work):
    """1, 10 and 50 MB of letters: the word takes the first 32, and xclip,
    its pieces all taken, ends once the word is copied."""
    for megabytes in (1, 10, 50):
        name = f"xclip_{megabytes}mb"
        text = letters(megabytes << 19).encode()  # two bytes a letter
        # Without -quiet xclip forks; with it, it stays and ends when it loses the clipboard.
        xclip = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=x.environment())
        xclip.stdin.write(text)
        xclip.stdin.close()
        wait_until(f"{name}: xclip to own the clipboard",
                   lambda: True if subprocess.run(
                       ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                       env=x.environment(), capture_output=True,
                       timeout=DEADLINE).returncode == 0 else None, DEADLINE)
        c = Calculator(x, program, work, name)
        try:
            c.paste()
            c.word_becomes(letters(MAX_LETTERS))
            try:
                xclip.wait(DEADLINE)
            except subprocess.TimeoutExpired:
                raise Failure(f"{name}: xclip still runs after losing the clipboard, "
                              "held by a transfer the calculator left unfinished")
        finally:
            c.end()
            if xclip.poll() is None:
                xclip.kill()
                xclip.wait()


# How each bad owner ends: whether it is left with pieces it still sends.
BAD_OWNERS = [
    ("never answers", "silent", 20),
    ("stops after two pieces", "stop", 40000),
    ("dies after two pieces", "die", 40000),
    ("answers with the wrong type", "wrong-type", 20),
    ("answers in 16-bit items", "wrong-format", 20),
    ("sends a piece of the wrong type", "piece-type", 40000),
    ("announces 100 MiB", "huge", 40000),
]


def bad_owners(x, program, owner_path, work):
    """Each bad owner's paste adds nothing: a good owner's text pasted next
    is the whole word. Pieces still sent are deleted as they come."""
    failures = []
    for case, mode, size in BAD_OWNERS:
        bad = Owner(x, owner_path, mode, size)
        good = None
        c = Calculator(x, program, work, mode)
        try:
            c.paste()
            if mode in ("piece-type", "huge"):
                wait_until(f"the {mode} owner's pieces to be deleted",
                           lambda: True if "finished" in bad.lines else None, DEADLINE)
            good = Owner(x, owner_path, "whole", 10)
            c.paste()
            c.word_becomes(letters(5))
        except (Failure, Timeout) as wrong:
            failures.append(f"an owner that {case}: {wrong}")
        finally:
            c.end()
            bad.close()
            if good is not None:
                good.close()
            if "waiting" in bad.lines:
                failures.append(f"an owner that {case} was left waiting for a delete")
    return failures


def pieces_of_every_size(x, program, owner_path, work):
    """INCR pieces of one byte (half a letter), of three (a letter and a
    half) and of 64 KiB: the word takes the first letters, and the owner is
    never left waiting for the rest."""
    failures = []
    # (piece, text) in bytes: a short text for the small pieces keeps their round trips few.
    for piece, size in ((1, 200), (3, 200), (65536, 200000)):
        owner = Owner(x, owner_path, "incr", size, piece)
        c = Calculator(x, program, work, f"pieces_of_{piece}")
        try:
            c.paste()
            c.word_becomes(letters(MAX_LETTERS))
            wait_until(f"the owner's last piece ({piece} bytes a piece) to be taken",
                       lambda: True if "finished" in owner.lines else None, DEADLINE)
        except (Failure, Timeout) as wrong:
            failures.append(f"pieces of {piece} bytes: {wrong}")
        finally:
            c.end()
            owner.close()
    return failures


def end_while_an_owner_hangs(x, program, owner_path, work):
    """30 pastes from an owner that never answers, then SIGTERM: the
    program ends as asked, and the owner was asked once."""
    silent = Owner(x, owner_path, "silent", 20)
    try:
        c = Calculator(x, program, work, "hung_owner")
        c.paste(30)
        wait_until("the silent owner to be asked",
                   lambda: True if "asked UTF8_STRING" in silent.lines else None, DEADLINE)
        c.end()
        asked = silent.lines.count("asked UTF8_STRING")
        if asked != 1:
            raise Failure(f"the silent owner was asked for its text {asked} times, not once")
    finally:
        silent.close()


def availability_from_targets(x, probe, owner_path):
    """IsClipboardFormatAvailable asks the owner's targets, not its text; an
    owner that never answers offers nothing."""
    for mode, expected in (("incr", "yes"), ("silent", "no")):
        owner = Owner(x, owner_path, mode, 1 << 20)
        try:
            done = subprocess.run([probe, "available"], env=x.environment(), capture_output=True,
                                  timeout=DEADLINE)
            said = done.stdout.decode().strip()
            if done.returncode != 0 or said != expected:
                raise Failure(f"with a {mode} owner, the probe said {said!r} "
                              f"(status {done.returncode}), not {expected!r}")
            asked = [line for line in owner.lines if line.startswith("asked")]
            if asked != ["asked TARGETS"]:
                raise Failure(f"a {mode} owner was {asked}, not only for its targets")
        finally:
            owner.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("program", "probe", "owner", "work"):
        parser.add_argument(f"--{option}", required=True)
    options = parser.parse_args()
    end_on_signals()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    failures = []
    x = None
    try:
        x = XServer(1024, 768, os.path.join(options.work, "x.log"))
        availability_from_targets(x, options.probe, options.owner)
        end_while_an_owner_hangs(x, options.program, options.owner, options.work)
        failures += pieces_of_every_size(x, options.program, options.owner, options.work)
        failures += bad_owners(x, options.program, options.owner, options.work)
        large_texts_from_xclip(x, options.program, options.work)
    except (Failure, Timeout, RuntimeError, subprocess.SubprocessError) as failure:
        failures.append(str(failure))
    finally:
        if x is not None:
            x.close()
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    print("every paste was bounded, whole or nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
