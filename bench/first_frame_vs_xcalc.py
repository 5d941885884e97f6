#!/usr/bin/env python3
"""The calculator beside xcalc under one Xvfb: the time from start to the
first complete frame on the screen, and the peak resident memory.

  bench/first_frame_vs_xcalc.py [BUILD_DIR] [--runs N] [--timeline]

BUILD_DIR holds app/orvanume (build by default). Each run starts one
program, watches the screen every few milliseconds through Xlib, and takes
the frame the window still shows once it has stayed unchanged for a second
as the complete one: the first frame is the first look at the mapped window
that already shows it. The program then ends by SIGTERM and the kernel's
peak resident set size of the process (what /usr/bin/time -v reports) is
read from wait4. Runs alternate between the two programs after one warm-up
of each; medians are printed, then orvanume's over xcalc's.

--timeline also starts orvanume once under strace and says when, after
its start, the libraries were loaded, the font file opened, the X server
connected and the first complete frame shown (strace slows each traced call
a little, so these are later than in the runs above).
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

SETTLED = 1.0   # seconds a frame stays unchanged to count as complete
DEADLINE = 30   # seconds a program has for its window and its frame
LOOK_EVERY = 0.002


def first_frame(x, display, command, title, environment):
    """(seconds to the window mapped, seconds to its complete frame, peak KiB)."""
    start = time.monotonic()
    program = x.start(command, **environment)
    mapped = None
    shown, since = None, None  # what the window shows, and since when
    try:
        while True:
            now = time.monotonic()
            if now - start > DEADLINE:
                raise RuntimeError(f"{title}: no settled frame within {DEADLINE} s")
            if program.poll() is not None:
                raise RuntimeError(f"{title} ended with status {program.returncode}")
            window = display.mapped_window(title)
            if window is not None:
                if mapped is None:
                    mapped = now - start
                looked = (window[1:], display.area_checksum(*window[1:]))
                if looked != shown:
                    shown, since = looked, now
                elif now - since >= SETTLED:
                    break
            time.sleep(LOOK_EVERY)
    finally:
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
    _, _, usage = os.wait4(program.pid, 0)
    program.returncode = 0  # reaped here, not by subprocess
    return mapped, since - start, usage.ru_maxrss


def timeline(x, display, program, environment, folder):
    """When each step of a start happened, in ms after the program's exec."""
    trace = os.path.join(folder, "strace.log")
    start = time.time()
    traced = x.start(["strace", "-f", "-ttt", "-e", "trace=execve,openat,connect", "-o", trace,
                      program], **environment)
    seen, since = None, None
    while True:
        if time.time() - start > DEADLINE:
            raise RuntimeError(f"orvanume under strace: no settled frame within {DEADLINE} s")
        window = display.mapped_window("ORVA NUMERIKA")
        if window is not None:
            looked = (window[1:], display.area_checksum(*window[1:]))
            if looked != seen:
                seen, since = looked, time.time()
            elif time.time() - since >= SETTLED:
                break
        time.sleep(LOOK_EVERY)
    os.killpg(traced.pid, signal.SIGTERM)
    traced.wait(10)
    steps = {}
    with open(trace) as lines:
        for line in lines:
            fields = line.split(None, 2)
            if len(fields) < 3 or "= -1" in fields[2]:
                continue
            at, call = float(fields[1]), fields[2]
            if call.startswith("execve(") and "exec" not in steps:
                steps["exec"] = at
            elif call.startswith("openat(") and ".so" in call:
                steps["last library opened"] = at
            elif call.startswith("openat(") and ".ttf" in call:
                steps.setdefault("font file opened", at)
            elif call.startswith("connect(") and "X11-unix" in call:
                steps.setdefault("X server connected", at)
    steps["first complete frame"] = since
    print("orvanume's start under strace, ms after exec:")
    for name, at in sorted(steps.items(), key=lambda item: item[1]):
        print(f"  {(at - steps['exec']) * 1000:8.1f}  {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--timeline", action="store_true")
    options = parser.parse_args()
    end_on_signals()
    program = os.path.abspath(os.path.join(options.build, "app", "orvanume"))
    if not os.access(program, os.X_OK):
        sys.exit(f"no {program}: build the orvanume target first")

    with tempfile.TemporaryDirectory() as folder:
        # One hive for every run: after the warm-up, each start is a later
        # start that only reads its setting.
        programs = {
            "orvanume": ([program], "ORVA NUMERIKA",
                         {"ORVA_WIN32_USER_HIVE": os.path.join(folder, "hive.reg")}),
            "xcalc": (["xcalc"], "Calculator", {}),
        }
        x = XServer(1024, 768, os.path.join(folder, "x.log"))
        try:
            display = x_display.Display(x.display)
            try:
                results = {name: [] for name in programs}
                order = list(programs)
                for run in range(options.runs + 1):
                    for name in order:
                        measured = first_frame(x, display, *programs[name])
                        if run > 0:
                            results[name].append(measured)
                    order.reverse()
                if options.timeline:
                    timeline(x, display, program, programs["orvanume"][2], folder)
            finally:
                display.close()
        finally:
            x.close()

    print(f"{options.runs} runs each under Xvfb 1024 x 768 x 24 (medians; min .. max)")
    print(f"{'':10} {'mapped ms':>16} {'first frame ms':>22} {'peak RSS MiB':>22}")
    medians = {}
    for name, runs in results.items():
        columns = list(zip(*runs))
        mapped = [t * 1000 for t in columns[0]]
        frame = [t * 1000 for t in columns[1]]
        memory = [k / 1024 for k in columns[2]]
        medians[name] = (statistics.median(frame), statistics.median(memory))
        print(f"{name:10} {statistics.median(mapped):8.1f} ({min(mapped):.0f}..{max(mapped):.0f})"
              f" {statistics.median(frame):10.1f} ({min(frame):.0f}..{max(frame):.0f})"
              f" {statistics.median(memory):12.1f} ({min(memory):.1f}..{max(memory):.1f})")
    ours, theirs = medians["orvanume"], medians["xcalc"]
    print(f"orvanume / xcalc: first frame {ours[0] / theirs[0]:.2f}, "
          f"peak memory {ours[1] / theirs[1]:.2f}")


if __name__ == "__main__":
    main()
