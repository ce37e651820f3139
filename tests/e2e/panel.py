#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A docked panel for the end-to-end tests: a dock window along one edge of
the screen that reserves its strip with _NET_WM_STRUT and
_NET_WM_STRUT_PARTIAL, so that the window manager takes the strip off the
work area. Needs python3-xlib.

    panel.py CONTROL_FIFO EDGE THICKNESS

EDGE is top, bottom, left or right. While it runs, each line "EDGE THICKNESS"
written to CONTROL_FIFO moves the panel to that edge and gives it that
thickness, as a desktop panel does when the user drags it elsewhere or makes
it larger. It runs until it is ended by a signal.
"""

import os
import select
import signal
import sys

from Xlib import X, display

EDGES = ("left", "right", "top", "bottom")


def parse(words):
    if len(words) != 2 or words[0] not in EDGES or not words[1].isdigit() or int(words[1]) < 1:
        raise ValueError(f"expected EDGE THICKNESS with EDGE one of {EDGES}, got {' '.join(words)!r}")
    return words[0], int(words[1])


def placement(edge, thickness, width, height):
    """The panel's rectangle and its partial strut for the screen's size."""
    strut = [0] * 12
    strut[EDGES.index(edge)] = thickness
    if edge in ("left", "right"):
        x = 0 if edge == "left" else width - thickness
        rectangle = (x, 0, thickness, height)
        start = 4 if edge == "left" else 6    # the strip's first and last row
        strut[start:start + 2] = [0, height - 1]
    else:
        y = 0 if edge == "top" else height - thickness
        rectangle = (0, y, width, thickness)
        start = 8 if edge == "top" else 10    # the strip's first and last column
        strut[start:start + 2] = [0, width - 1]
    return rectangle, strut


class Panel:
    def __init__(self, edge, thickness):
        self.display = display.Display()
        screen = self.display.screen()
        self.width, self.height = screen.width_in_pixels, screen.height_in_pixels
        atom = self.display.intern_atom
        self.cardinal = atom("CARDINAL")
        self.strut_atoms = atom("_NET_WM_STRUT"), atom("_NET_WM_STRUT_PARTIAL")
        (x, y, w, h), strut = placement(edge, thickness, self.width, self.height)
        self.window = screen.root.create_window(
            x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
            background_pixel=screen.black_pixel)
        self.window.set_wm_name("test panel")
        self.window.set_wm_class("panel", "TestPanel")
        self.window.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                                    [atom("_NET_WM_WINDOW_TYPE_DOCK")])
        self.set_strut(strut)
        self.window.map()
        self.display.flush()

    def set_strut(self, strut):
        full, partial = self.strut_atoms
        self.window.change_property(full, self.cardinal, 32, strut[:4])
        self.window.change_property(partial, self.cardinal, 32, strut)

    def place(self, edge, thickness):
        (x, y, w, h), strut = placement(edge, thickness, self.width, self.height)
        # The window manager reads the strut again when it changes, and a
        # dock may place itself where it likes.
        self.window.configure(x=x, y=y, width=w, height=h)
        self.set_strut(strut)
        self.display.flush()

    def drain_events(self):
        while self.display.pending_events():
            self.display.next_event()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    fifo_path = sys.argv[1]
    try:
        edge, thickness = parse(sys.argv[2:])
    except ValueError as error:
        sys.exit(f"panel: {error}")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    panel = Panel(edge, thickness)
    # Open for reading and writing, so that the pipe never reads as ended
    # when a writer closes it between two commands.
    fifo = os.open(fifo_path, os.O_RDWR | os.O_NONBLOCK)
    pending = b""
    while True:
        ready, _, _ = select.select([fifo, panel.display.fileno()], [], [])
        panel.drain_events()
        if fifo not in ready:
            continue
        pending += os.read(fifo, 4096)
        *lines, pending = pending.split(b"\n")
        for line in lines:
            try:
                panel.place(*parse(line.decode().split()))
            except ValueError as error:
                print(f"panel: {error}", file=sys.stderr)


if __name__ == "__main__":
    main()
