#!/usr/bin/env python3
"""The calculator's magnification on X servers of the test's own at several
screen sizes, asked for by ORVA_SCALE, GDK_SCALE or the desktop's Xft.dpi:
at every factor the window shows, magnified by the largest factor up to
the one asked for at which it fits the screen, wholly on the screen, and
the program says in one line when it lowered the factor or passed over a
value it cannot use. Every wait has a deadline.

  magnification_test.py --program P --work DIR
"""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calculator_run import CalculatorRun, Failure, session_main  # noqa: E402
from x_session import Timeout, XServer  # noqa: E402

NOT_FITTING = "at magnification {asked} the window would not fit the {screen} screen, so it is "

# name, screen size, environment, the desktop's Xft.dpi (None: no resources),
# the factor shown, what the program says (each line after its name).
CASES = [
    ("unmagnified", (1024, 768), {}, None, 1, []),
    ("ORVA_SCALE=2 on 2048 x 1536", (2048, 1536), {"ORVA_SCALE": "2"}, None, 2, []),
    ("ORVA_SCALE=8 on 1280 x 1024", (1280, 1024), {"ORVA_SCALE": "8"}, None, 1,
     [NOT_FITTING.format(asked=8, screen="1280 x 1024") + "not magnified"]),
    ("GDK_SCALE=8 on 1280 x 1024", (1280, 1024), {"GDK_SCALE": "8"}, None, 1,
     [NOT_FITTING.format(asked=8, screen="1280 x 1024") + "not magnified"]),
    ("Xft.dpi 768 on 1280 x 1024", (1280, 1024), {}, "768", 1,
     [NOT_FITTING.format(asked=8, screen="1280 x 1024") + "not magnified"]),
    ("Xft.dpi 1000 on 1280 x 1024", (1280, 1024), {}, "1000", 1,
     [NOT_FITTING.format(asked=8, screen="1280 x 1024") + "not magnified"]),
    ("ORVA_SCALE=7 on 1024 x 768", (1024, 768), {"ORVA_SCALE": "7"}, None, 1,
     [NOT_FITTING.format(asked=7, screen="1024 x 768") + "not magnified"]),
    ("ORVA_SCALE=4 on 1600 x 900", (1600, 900), {"ORVA_SCALE": "4"}, None, 2,
     [NOT_FITTING.format(asked=4, screen="1600 x 900") + "magnified 2 times"]),
    ("ORVA_SCALE=9", (1024, 768), {"ORVA_SCALE": "9"}, None, 1,
     ["ORVA_SCALE=9 is not a whole number from 1 to 8, so it is passed over"]),
    ("GDK_SCALE=9", (1024, 768), {"GDK_SCALE": "9"}, None, 1,
     ["GDK_SCALE=9 is not a whole number from 1 to 8, so it is passed over"]),
    ("GDK_SCALE=0 beside Xft.dpi 192 on 2048 x 1536", (2048, 1536), {"GDK_SCALE": "0"}, "192",
     2, ["GDK_SCALE=0 is not a whole number from 1 to 8, so it is passed over"]),
    ("Xft.dpi many", (1024, 768), {}, "many", 1,
     ["Xft.dpi: many is not a number of dots per inch, so it is passed over"]),
]


def run_case(program, work, case, unmagnified):
    """The window's size at factor 1 once the case has shown it; a Failure
    when it is not as the case says."""
    name, (width, height), environment, dpi, factor, said = case
    x = XServer(width, height, os.path.join(work, f"{case_id(name)}.log"))
    run = None
    try:
        if dpi is not None:
            x.client().set_resources(f"Xft.dpi:\t{dpi}\n")
        environment = {"ORVA_SCALE": "", "GDK_SCALE": "", **environment}
        run = CalculatorRun(x, program, work, case_id(name), **environment)
        left, top, shown_width, shown_height = x.geometry(run.window)
        size = (shown_width // factor, shown_height // factor)
        if (size[0] * factor, size[1] * factor) != (shown_width, shown_height) or \
                (unmagnified is not None and size != unmagnified):
            raise Failure(f"the window is {shown_width} x {shown_height}, not "
                          f"{unmagnified} magnified {factor} times")
        if left < 0 or top < 0 or left + shown_width > width or top + shown_height > height:
            raise Failure(f"the window, {shown_width} x {shown_height} at ({left}, {top}), is "
                          f"not wholly on the {width} x {height} screen")
        name_said = os.path.basename(program) + ": "
        expected = "".join(name_said + line + "\n" for line in said)
        if run.errors() != expected:
            raise Failure(f"it said {run.errors()!r}, not {expected!r}")
        run.process.send_signal(signal.SIGTERM)
        status = run.wait_for_end("SIGTERM")
        if status != 0:
            raise Failure(f"it ended with status {status} on SIGTERM")
        return size
    finally:
        if run is not None:
            run.close()
        x.close()


def case_id(name):
    return re.sub(r"[^A-Za-z0-9]+", "_", name).strip("_")


def every_case(program, work):
    failures = []
    unmagnified = None
    for case in CASES:
        try:
            size = run_case(program, work, case, unmagnified)
            unmagnified = unmagnified or size
        except (Failure, Timeout, RuntimeError) as wrong:
            failures.append(f"{case[0]}: {wrong}")
    return failures


if __name__ == "__main__":
    sys.exit(session_main(__doc__.splitlines()[0], every_case,
                          f"the window showed and fitted at every factor asked for "
                          f"({len(CASES)} cases)"))
