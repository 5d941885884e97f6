#!/usr/bin/env python3
"""The calculator beside xcalc and a bare Xlib window under one Xvfb: the
time from exec to the window mapped and to the first complete frame on the
screen, and the peak resident memory.

  bench/first_frame_vs_xcalc.py [BUILD_DIR] [--runs N] [--screen WxH]
                                [--timeline] [--frames DIR]

BUILD_DIR holds app/orvanume and bench/bare_xlib_window (build by
default); the bare window is the least an Xlib program does to show its
pixels as the calculator does (one PutImage into its background pixmap
before mapping), the floor a start-up can come near. --screen is the size of
the Xvfb screen (1024x768 by default; the depth is 24). Each run starts one
program, takes its exec as the moment the start returns (subprocess waits
for the exec), watches the screen every half millisecond through Xlib, and
takes the frame the window still shows once it has stayed unchanged for a
second as the complete one: the first frame is the first look at the
mapped window that already shows it. While the program runs, its own peak
resident set size (VmHWM in /proc/PID/status, which counts only the program
after its exec) is read at every look; the last reading, taken once the
frame has settled and just before the program ends by SIGTERM, is its peak.
The shared objects the program has mapped at that moment (in /proc/PID/maps)
are counted too. Runs alternate between the programs (each run starts
with the next program) after one warm-up of each; medians are printed, then
orvanume's over xcalc's and over the bare window's.

--timeline also starts orvanume once under strace and says when, after
its exec, the libraries were loaded, the setting read, the font file
opened, the X server connected, the window seen mapped, the first PutImage
sent and the first complete frame seen, and how often the hive file was
opened (strace stops the program at each
traced call, so these are a little later than in the runs above).
--frames DIR writes each program's first complete frame of the last run to
DIR/<program>.ppm, to see which frame was taken.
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
LOOK_EVERY = 0.0005  # and a look itself, pixels copied and compared, about 0.1 ms


def memory_status(pid):
    """VmHWM and VmRSS of a running process in KiB, or None once it is gone."""
    values = {}
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("VmHWM", "VmRSS"):
                    values[name] = int(value.split()[0])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return values.get("VmHWM"), values.get("VmRSS")


def shared_objects(pid):
    """The distinct shared object files a running process has mapped."""
    names = set()
    try:
        with open(f"/proc/{pid}/maps") as maps:
            for line in maps:
                fields = line.split(None, 5)
                if len(fields) == 6 and ".so" in os.path.basename(fields[5]):
                    names.add(fields[5].strip())
    except (FileNotFoundError, ProcessLookupError):
        pass
    return sorted(names)


def first_frame(x, display, command, title, environment, picture=None):
    """(seconds from exec to the window mapped, to its complete frame, peak
    resident KiB, shared objects mapped)."""
    program = x.start(command, **environment)
    start = time.monotonic()  # Popen returns once the child has exec'd
    mapped = None
    shown, since = None, None  # what the window shows, and since when
    reading = None  # the last (VmHWM, VmRSS) read
    try:
        while True:
            now = time.monotonic()
            if now - start > DEADLINE:
                raise RuntimeError(f"{title}: no settled frame within {DEADLINE} s")
            if program.poll() is not None:
                raise RuntimeError(f"{title} ended with status {program.returncode}")
            reading = memory_status(program.pid) or reading
            window = display.mapped_window(title)
            if window is not None:
                if mapped is None:
                    mapped = now - start
                looked = (window[1:], display.area_pixels(*window[1:]))
                if looked != shown:
                    shown, since = looked, now
                elif now - since >= SETTLED:
                    break
            time.sleep(LOOK_EVERY)
        # The frame has settled: the last reading, just before the end, is
        # the peak (VmHWM only grows).
        libraries = shared_objects(program.pid)
        reading = memory_status(program.pid) or reading
        if reading is None or reading[0] is None:
            raise RuntimeError(f"{title}: no VmHWM in /proc/{program.pid}/status")
        if picture is not None:
            with open(picture, "wb") as out:
                out.write(display.area_ppm(*shown[0]) or b"")
    finally:
        if program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
        program.wait(10)
    return mapped, since - start, reading[0], libraries


def timeline(x, display, program, environment, folder):
    """When each step of a start happened, in ms after the program's exec."""
    trace = os.path.join(folder, "strace.log")
    start = time.time()
    # Only the traced calls stop the program (seccomp), and only writev's
    # first bytes are kept: an X request starts with its opcode, and
    # PutImage's is 72 ("H").
    traced = x.start(["strace", "-f", "--seccomp-bpf", "-ttt", "-s", "4",
                      "-e", "trace=execve,openat,connect,writev", "-o", trace, program],
                     **environment)
    seen, since, mapped = None, None, None
    while True:
        if time.time() - start > DEADLINE:
            raise RuntimeError(f"orvanume under strace: no settled frame within {DEADLINE} s")
        window = display.mapped_window("ORVA NUMERIKA")
        if window is not None:
            if mapped is None:
                mapped = time.time()
            looked = (window[1:], display.area_checksum(*window[1:]))
            if looked != seen:
                seen, since = looked, time.time()
            elif time.time() - since >= SETTLED:
                break
        time.sleep(LOOK_EVERY)
    os.killpg(traced.pid, signal.SIGTERM)
    traced.wait(10)
    steps = {}
    hive_opens = 0
    hive = environment.get("ORVA_WIN32_USER_HIVE")
    with open(trace) as lines:
        for line in lines:
            fields = line.split(None, 2)
            if len(fields) < 3 or "= -1" in fields[2]:
                continue
            at, call = float(fields[1]), fields[2]
            if call.startswith("execve(") and "exec" not in steps:
                steps["exec"] = at
            elif call.startswith("openat(") and ".so" in call:
                steps.setdefault("first library opened", at)
                steps["last library opened"] = at
            elif call.startswith("openat(") and hive and f'"{hive}"' in call:
                steps.setdefault("setting read (the hive file opened)", at)
                hive_opens += 1
            elif call.startswith("openat(") and ".ttf" in call:
                steps.setdefault("font file opened", at)
            elif call.startswith("connect(") and "X11-unix" in call:
                steps.setdefault("X server connected", at)
            elif call.startswith('writev(') and '[{iov_base="H' in call:
                steps.setdefault("first PutImage sent", at)
    steps["window mapped (seen)"] = mapped
    steps["first complete frame (seen)"] = since
    print("orvanume's start under strace, ms after exec:")
    for name, at in sorted(steps.items(), key=lambda item: item[1]):
        print(f"  {(at - steps['exec']) * 1000:8.1f}  {name}")
    print(f"the hive file was opened {hive_opens} times")


def screen_option(text):
    """WxH, each at least 64 and at most 8192 pixels."""
    width, separator, height = text.lower().partition("x")
    if not separator or not width.isdigit() or not height.isdigit() or \
            not all(64 <= int(n) <= 8192 for n in (width, height)):
        raise argparse.ArgumentTypeError(f"{text!r} is not WxH (e.g. 1024x768)")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--screen", type=screen_option, default=(1024, 768), metavar="WxH",
                        help="size of the Xvfb screen (1024x768)")
    parser.add_argument("--timeline", action="store_true")
    parser.add_argument("--frames", metavar="DIR",
                        help="write each program's first complete frame of the last run there")
    options = parser.parse_args()
    if options.runs < 1:
        parser.error("--runs needs at least 1")
    end_on_signals()
    program = os.path.abspath(os.path.join(options.build, "app", "orvanume"))
    bare = os.path.abspath(os.path.join(options.build, "bench", "bare_xlib_window"))
    for needed, target in ((program, "orvanume"), (bare, "bare_xlib_window")):
        if not os.access(needed, os.X_OK):
            sys.exit(f"no {needed}: build the {target} target first")
    if options.frames:
        os.makedirs(options.frames, exist_ok=True)

    with tempfile.TemporaryDirectory() as folder:
        # One hive for every run: after the warm-up, each start is a later
        # start that only reads its setting.
        programs = {
            "orvanume": ([program], "ORVA NUMERIKA",
                         {"ORVA_WIN32_USER_HIVE": os.path.join(folder, "hive.reg")}),
            "xcalc": (["xcalc"], "Calculator", {}),
            "bare": ([bare], "Bare Xlib window", {}),
        }
        width, height = options.screen
        x = XServer(width, height, os.path.join(folder, "x.log"))
        try:
            display = x_display.Display(x.display)
            try:
                screen = display.screen_size()
                results = {name: [] for name in programs}
                libraries = {}
                order = list(programs)
                for run in range(options.runs + 1):
                    for name in order:
                        picture = os.path.join(options.frames, name + ".ppm") \
                            if options.frames and run == options.runs else None
                        *measured, libraries[name] = first_frame(x, display, *programs[name],
                                                                 picture=picture)
                        if run > 0:
                            results[name].append(measured)
                    order = order[1:] + order[:1]
                if options.timeline:
                    timeline(x, display, program, programs["orvanume"][2], folder)
            finally:
                display.close()
        finally:
            x.close()

    print(f"{options.runs} runs each under Xvfb, screen {width} x {height} asked, "
          f"{screen[0]} x {screen[1]} x {screen[2]} given (medians; min .. max)")
    print(f"{'':10} {'exec to mapped ms':>18} {'exec to frame ms':>20}"
          f" {'peak RSS (VmHWM) MiB':>22} {'shared objects':>15}")
    medians = {}
    for name, runs in results.items():
        columns = list(zip(*runs))
        mapped = [t * 1000 for t in columns[0]]
        frame = [t * 1000 for t in columns[1]]
        memory = [k / 1024 for k in columns[2]]
        medians[name] = tuple(map(statistics.median, (mapped, frame, memory)))
        print(f"{name:10} {statistics.median(mapped):8.1f} ({min(mapped):.0f}..{max(mapped):.0f})"
              f" {statistics.median(frame):10.1f} ({min(frame):.0f}..{max(frame):.0f})"
              f" {statistics.median(memory):12.2f} ({min(memory):.2f}..{max(memory):.2f})"
              f" {len(libraries[name]):8}")
    ours = medians["orvanume"]
    for peer in ("xcalc", "bare"):
        theirs = medians[peer]
        print(f"orvanume / {peer}: mapped {ours[0] / theirs[0]:.2f}, "
              f"first frame {ours[1] / theirs[1]:.2f}, peak memory {ours[2] / theirs[2]:.2f}")
    for name, names in libraries.items():
        print(f"{name} has mapped: {' '.join(os.path.basename(n) for n in names)}")


if __name__ == "__main__":
    main()
