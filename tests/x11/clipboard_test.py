#!/usr/bin/env python3
"""The window system's clipboard on an X server of the test's own, beside
another program that uses the CLIPBOARD selection (xclip): text the window
system copies is pasted by xclip in each form it asks for, and text xclip
copies, small or large enough to come in INCR pieces, is read back through
GetClipboardData as far as the window system keeps another program's text:
its first 4096 UTF-16 units. Every wait has a deadline; the server and the
programs end with the test.

  clipboard_test.py --probe P --flood P --work DIR
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from x_session import Timeout, XServer, end_on_signals, wait_until  # noqa: E402

DEADLINE = 20
WORD = "שלום 376"                # Hebrew and ASCII
LATIN = "Grüße, € 5"             # Latin-1 but for the euro sign
VERSE = "בְּרֵאשִׁית בָּרָא אֱלֹהִים\n" * 12000   # about 600 KB of UTF-8
LONG_VERSE = VERSE * 4                 # INCR pieces
UNITS_KEPT = 4096                      # all of them in the Basic Multilingual Plane here


class Failure(Exception):
    pass


def xclip_out(x, target="UTF8_STRING"):
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                          env=x.environment(), capture_output=True, timeout=DEADLINE)
    return done.returncode, done.stdout


def probe_get(x, probe):
    done = subprocess.run([probe, "get"], env=x.environment(), capture_output=True,
                          timeout=DEADLINE)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def copied_by_the_window_system(x, probe):
    """The probe copies, xclip pastes."""
    for text in (WORD, LATIN):
        owner = x.start([probe, "set", text])
        wait_until("the probe to own the clipboard",
                   lambda: True if xclip_out(x, "TARGETS")[0] == 0 else None, DEADLINE)
        status, targets = xclip_out(x, "TARGETS")
        for needed in (b"UTF8_STRING", b"STRING", b"TEXT", b"TARGETS"):
            if needed not in targets.split():
                raise Failure(f"the clipboard's targets {targets!r} lack {needed.decode()}")
        for target, expected in (("UTF8_STRING", text.encode()), ("TEXT", text.encode()),
                                 ("STRING", text.encode("latin-1", "replace"))):
            status, pasted = xclip_out(x, target)
            if status != 0 or pasted != expected:
                raise Failure(f"xclip pasted {pasted!r} as {target} (status {status}), "
                              f"not {expected!r}")
        # Another program taking the clipboard ends the probe's ownership.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"taken",
                       env=x.environment(), timeout=DEADLINE, check=True)
        try:
            owner.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("the probe still thinks it owns the clipboard after xclip took it")


def flooded_with_requests(x, probe, flood):
    """The probe copies; another client floods it with MULTIPLE, targets no
    one knows, requests naming no property and requestors gone before the
    answer: each is answered or refused, and the text still comes after."""
    owner = x.start([probe, "set", WORD])
    wait_until("the probe to own the clipboard",
               lambda: True if xclip_out(x, "TARGETS")[0] == 0 else None, DEADLINE)
    done = subprocess.run([flood, WORD], env=x.environment(), capture_output=True,
                          timeout=DEADLINE * 3)
    if done.returncode != 0:
        raise Failure(f"under a flood of requests: {done.stderr.decode().strip()} "
                      f"(status {done.returncode})")
    if owner.poll() is not None:
        raise Failure(f"the probe ended with status {owner.returncode} under the flood")
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"taken",
                   env=x.environment(), timeout=DEADLINE, check=True)
    owner.wait(DEADLINE)


def copied_by_another_program(x, probe):
    """xclip copies, the probe reads through GetClipboardData."""
    for text in (WORD, VERSE, LONG_VERSE):
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(),
                       env=x.environment(), timeout=DEADLINE, check=True)
        # xclip's command returns before its copy in the background owns
        # the clipboard; until then the last text's owner answers.
        wait_until("xclip to own the new text",
                   lambda: True if xclip_out(x) == (0, text.encode()) else None, DEADLINE)
        status, read = probe_get(x, probe)
        # The clipboard's text formats end lines with CR LF.
        expected = text[:UNITS_KEPT].replace("\n", "\r\n")
        if status != 0 or read != expected:
            raise Failure(f"GetClipboardData read {len(read)} characters (status {status}) "
                          f"where xclip copied {len(expected)}: {read[:40]!r}...")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe", required=True)
    parser.add_argument("--flood", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    end_on_signals()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    x = None
    try:
        x = XServer(640, 480, os.path.join(options.work, "x.log"))
        copied_by_the_window_system(x, options.probe)
        flooded_with_requests(x, options.probe, options.flood)
        copied_by_another_program(x, options.probe)
    except (Failure, Timeout, RuntimeError, subprocess.SubprocessError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if x is not None:
            x.close()
    print("the clipboard session passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
