#!/usr/bin/env python3
"""A typed key until its pixels are final on the screen, the calculator
beside xcalc under one Xvfb, and each program's peak resident memory after
its keys.

  bench/typed_key_vs_xcalc.py [BUILD_DIR] [--runs N] [--keys K]

BUILD_DIR holds app/orvanume (build by default). Each run starts one
program, waits for its window to settle, puts the pointer on it (without a
window manager the keyboard goes to the window under the pointer), and
types K keys through XTest: a key's press and release leave together, as a
quick typist's do, and from then on the window's pixels are read from the
screen (shared memory) and compared whole, one look after another. The key's time is that of
the look that first showed the pixels the window still shows once nothing
has changed for a while, the middle of that look counted as its moment; a
key that changes nothing is an error. The calculator types a letter and
deletes it again with Backspace, xcalc a digit and deletes it with
BackSpace, so every key changes what is shown. Runs alternate between the
programs after one warm-up of each; medians of all keys are printed, then
orvanume's over xcalc's.
"""

import argparse
import os
import signal
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import x_display  # noqa: E402
from x_session import XServer, end_on_signals  # noqa: E402
from first_frame_vs_xcalc import memory_status  # noqa: E402

DEADLINE = 30     # seconds a program has for its window and its frame
SETTLED = 0.5     # seconds the window stays unchanged before the first key
QUIET = 0.25      # seconds without a change after which a key's pixels are final
KEY_DEADLINE = 5  # seconds a key has to change anything


def settled_window(display, program, title):
    """(left, top, width, height) of the program's window once it has
    shown the same pixels for SETTLED seconds."""
    start = time.monotonic()
    shown, since = None, None
    while True:
        if time.monotonic() - start > DEADLINE:
            raise RuntimeError(f"{title}: no settled window within {DEADLINE} s")
        if program.poll() is not None:
            raise RuntimeError(f"{title} ended with status {program.returncode}")
        window = display.mapped_window(title)
        if window is not None:
            looked = (window[1:], display.area_checksum(*window[1:]))
            if looked != shown:
                shown, since = looked, time.monotonic()
            elif time.monotonic() - since >= SETTLED:
                return window[1:]
        time.sleep(0.01)


def key_latency(display, area, keycode, name):
    """Seconds from typing the key until the look that first showed its
    final pixels."""
    seen = display.area_pixels(*area)
    before = seen
    sent = time.monotonic()
    display.type_key(keycode)
    final_at = None
    while True:
        asked = time.monotonic()
        looked = display.area_pixels(*area)
        answered = time.monotonic()
        if looked != seen:
            seen, final_at = looked, (asked + answered) / 2
        elif final_at is not None and answered - final_at >= QUIET:
            break
        elif final_at is None and answered - sent > KEY_DEADLINE:
            raise RuntimeError(f"{name}: a typed key changed nothing within {KEY_DEADLINE} s")
    if seen == before:
        raise RuntimeError(f"{name}: a typed key's pixels came back to what they were")
    return final_at - sent


def typed_keys(x, display, command, title, keys, environment, count):
    """The latencies of `count` typed keys (cycling through `keys`), and the
    program's peak resident KiB once they are typed."""
    program = x.start(command, **environment)
    try:
        area = settled_window(display, program, title)
        left, top, width, height = area
        # On the window's top row of pixels, where neither program has a
        # button that lights up under the pointer.
        display.move_pointer(left + width // 2, top + 2)
        area = settled_window(display, program, title)
        codes = [display.keycode(k) for k in keys]
        if 0 in codes:
            raise RuntimeError(f"no key types one of {keys} on this server")
        latencies = [key_latency(display, area, codes[i % len(codes)], title)
                     for i in range(count)]
        reading = memory_status(program.pid)
        if reading is None or reading[0] is None:
            raise RuntimeError(f"{title}: no VmHWM in /proc/{program.pid}/status")
    finally:
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
        program.wait(10)
    return latencies, reading[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keys", type=int, default=40, help="keys typed in each run")
    options = parser.parse_args()
    if options.runs < 1 or options.keys < 2:
        parser.error("--runs needs at least 1, --keys at least 2")
    end_on_signals()
    program = os.path.abspath(os.path.join(options.build, "app", "orvanume"))
    if not os.access(program, os.X_OK):
        sys.exit(f"no {program}: build the orvanume target first")

    with tempfile.TemporaryDirectory() as folder:
        programs = {
            "orvanume": ([program], "ORVA NUMERIKA", ["a", "BackSpace"],
                         {"ORVA_WIN32_USER_HIVE": os.path.join(folder, "hive.reg")}),
            "xcalc": (["xcalc"], "Calculator", ["1", "BackSpace"], {}),
        }
        x = XServer(1024, 768, os.path.join(folder, "x.log"))
        try:
            display = x_display.Display(x.display)
            try:
                latencies = {name: [] for name in programs}
                memory = {name: [] for name in programs}
                order = list(programs)
                for run in range(options.runs + 1):
                    for name in order:
                        command, title, keys, environment = programs[name]
                        times, peak = typed_keys(x, display, command, title, keys, environment,
                                                 options.keys)
                        if run > 0:
                            latencies[name].extend(times)
                            memory[name].append(peak)
                    order.reverse()
            finally:
                display.close()
        finally:
            x.close()

    print(f"{options.runs} runs of {options.keys} typed keys each under Xvfb "
          f"(medians; min .. max)")
    print(f"{'':10} {'typed key to final pixels ms':>32} {'peak RSS (VmHWM) MiB':>24}")
    medians = {}
    for name in programs:
        ms = [t * 1000 for t in latencies[name]]
        mib = [k / 1024 for k in memory[name]]
        medians[name] = statistics.median(ms), statistics.median(mib)
        print(f"{name:10} {medians[name][0]:12.2f} ({min(ms):.2f}..{max(ms):.2f})"
              f" {medians[name][1]:14.2f} ({min(mib):.2f}..{max(mib):.2f})")
    ours, theirs = medians["orvanume"], medians["xcalc"]
    print(f"orvanume / xcalc: typed key {ours[0] / theirs[0]:.2f}, "
          f"peak memory {ours[1] / theirs[1]:.2f}")


if __name__ == "__main__":
    main()
