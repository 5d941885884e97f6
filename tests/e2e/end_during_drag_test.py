#!/usr/bin/env python3
"""The calculator ended from outside while its caption is being dragged,
on an X server of the test's own with no window manager, where the window
system moves the window itself while the button is held: SIGTERM, SIGINT
and SIGHUP each end the program as its Exit does, with the button still
down, storing the colour setting changed before the drag. Every wait has a
deadline.

  end_during_drag_test.py --program P --work DIR
"""

import os
import signal
import sys

from calculator_run import CalculatorRun, Failure, session_main
from x_session import Timeout, XServer, wait_until

DRAG = (60, 40)      # screen pixels the caption is dragged by
CAPTION_DOWN = 12    # from the window's top: the frame's 3 pixels and half the caption
DRAG_TIMEOUT = 30    # for the window to follow the pointer


def drag_and_signal(program, work, number):
    x = XServer(1024, 768, os.path.join(work, f"{signal.Signals(number).name}.log"))
    run = None
    try:
        run = CalculatorRun(x, program, work, signal.Signals(number).name)
        run.switch_colour()
        left, top, width, _ = x.geometry(run.window)
        press = (left + width // 2, top + CAPTION_DOWN)
        x.press(*press)

        def followed():
            # Moved past the target and back, so that a move the window
            # system has not yet seen still comes.
            x.move(press[0] + DRAG[0] + 1, press[1] + DRAG[1])
            x.move(press[0] + DRAG[0], press[1] + DRAG[1])
            now = x.geometry(run.window)
            return True if now and now[:2] == (left + DRAG[0], top + DRAG[1]) else None
        wait_until("the window to follow its caption", followed, DRAG_TIMEOUT)
        run.process.send_signal(number)
        status = run.wait_for_end(f"{signal.Signals(number).name} with the caption held")
        if status != 0:
            raise Failure(f"it ended with status {status}, saying {run.errors()!r}")
        if run.stored_colour() != 0:
            raise Failure(f"the settings file holds ColorMode {run.stored_colour()}, not the 0 "
                          "the About box switched to before the drag")
        return []
    except (Failure, Timeout) as wrong:
        return [f"{signal.Signals(number).name} during the drag: {wrong}"]
    finally:
        if run is not None:
            run.close()
        x.close()


def every_signal(program, work):
    failures = []
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        failures += drag_and_signal(program, work, number)
    return failures


if __name__ == "__main__":
    sys.exit(session_main(__doc__.splitlines()[0], every_signal,
                          "each end signal ended the program during a caption drag, "
                          "its setting stored"))
