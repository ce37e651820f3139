#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Questions about the top-level windows on $DISPLAY, asked over the X
protocol with python3-xlib. scripts/lib/x11-window.sh wraps each command in
a shell function that prints the same; its comments say what each prints.
Window ids are given and printed as xprop prints them ("0x400006"), and
"root" names the root window.

    x11_window.py clients
    x11_window.py wait-class CLASS TIMEOUT [PID]
    x11_window.py wait-pid PID TIMEOUT
    x11_window.py text WINDOW PROPERTY
    x11_window.py cardinals WINDOW PROPERTY
    x11_window.py atoms WINDOW PROPERTY
    x11_window.py viewable WINDOW
    x11_window.py geometry WINDOW
    x11_window.py frame WINDOW
    x11_window.py screen-size
    x11_window.py work-area
    x11_window.py wait-work-area "X Y WIDTH HEIGHT" TIMEOUT [PID]
    x11_window.py wait-window-manager TIMEOUT PID
    x11_window.py in-state WINDOW [!]STATE...
    x11_window.py state-text WINDOW

The exit status is 0 for success or yes, 1 for failure or no, 2 for a wrong
command line; wait-work-area exits with 3 when PID ended before the work
area was the one wanted.
"""

import os
import platform
import re
import signal
import sys
import time

# Each command is a process of its own, so what python-xlib does on every
# connection counts. When it connects it looks at platform.uname(), whose
# processor name costs a run of "uname -p"; nothing here needs that name, so
# it is filled in first, where functools.cached_property looks for it.
vars(platform.uname())["processor"] = ""

import Xlib.ext  # noqa: E402
from Xlib import X, display, error  # noqa: E402

# And every question here is in the core protocol, while opening a display
# otherwise looks up and loads each extension python-xlib knows, a round trip
# and an import apiece.
Xlib.ext.__extensions__ = []

PREFIX = "headless-desktop: "
# How often a wait looks again. Within one process a look costs a few round
# trips to the server, so this can be short.
POLL_SECONDS = 0.05


class Failure(Exception):
    """Ends the command with exit status 1 and, if it has one, a message."""


class ProcessEnded(Exception):
    """Ends a wait with exit status 3: the process waited on has ended."""


def window_id(text):
    try:
        return int(text, 0)
    except ValueError:
        raise Failure(f"not a window id: '{text}'") from None


class Desktop:
    def __init__(self):
        try:
            self.display = display.Display()
        except error.DisplayError as cause:
            raise Failure(f"cannot open display {os.environ.get('DISPLAY', '(unset)')}: {cause}") from None
        self.root = self.display.screen().root

    def window(self, text_or_id):
        if text_or_id == "root":
            return self.root
        if isinstance(text_or_id, str):
            text_or_id = window_id(text_or_id)
        return self.display.create_resource_object("window", text_or_id)

    def property(self, window, name):
        """The property as python-xlib reads it (format, property_type,
        value), or None where the window lacks it."""
        atom = self.display.get_atom(name, only_if_exists=True)
        if atom == X.NONE:
            return None    # no window can have a property nobody has named
        return window.get_full_property(atom, X.AnyPropertyType)

    def numbers(self, window, name):
        """A 32-bit property's values, or None where the window lacks it."""
        found = self.property(window, name)
        if found is None:
            return None
        if found.format != 32:
            raise Failure(f"{name} holds {found.format}-bit values, not 32-bit ones")
        return list(found.value)

    def atom_names(self, window, name):
        values = self.numbers(window, name)
        return None if values is None else [self.display.get_atom_name(atom) for atom in values]

    def text(self, window, name):
        """An 8-bit text property decoded by its type, or None where the
        window lacks it. A NUL, which ends each string of a list such as
        WM_CLASS, stays in the text."""
        found = self.property(window, name)
        if found is None:
            return None
        if found.format != 8:
            raise Failure(f"{name} holds {found.format}-bit values, not text")
        return decode_text(self.display.get_atom_name(found.property_type), bytes(found.value))

    def clients(self):
        """The windows the window manager manages, in the order it lists them."""
        return self.numbers(self.root, "_NET_CLIENT_LIST") or []

    def inside(self, window):
        """X, Y, width and height of the window's inside, in root
        coordinates, and the width of its border."""
        geometry = window.get_geometry()
        origin = geometry.root.translate_coords(window, 0, 0)
        return origin.x, origin.y, geometry.width, geometry.height, geometry.border_width

    def frame(self, window):
        """The window the window manager put around WINDOW, decorations and
        border included: its outermost ancestor below the root. A window that
        no window manager has framed is its own frame."""
        while True:
            tree = window.query_tree()
            if tree.parent.id in (X.NONE, tree.root.id):
                return window
            window = tree.parent


# COMPOUND_TEXT starts with ASCII in the left half of the byte range and
# ISO 8859-1 in the right half. An escape sequence puts another character
# set in the right half, as Qt writes a Russian WM_NAME in ISO 8859-5
# (ESC - L), and ESC % G ... ESC % @ holds UTF-8, as Xlib writes text it has
# no other set for. The right halves here are the ones Xlib's locales use;
# after a sequence for another set the bytes come out as they are.
_RIGHT_HALVES = {
    b"-A": "iso8859-1", b"-B": "iso8859-2", b"-C": "iso8859-3", b"-D": "iso8859-4",
    b"-F": "iso8859-7", b"-G": "iso8859-6", b"-H": "iso8859-8", b"-L": "iso8859-5",
    b"-M": "iso8859-9", b"-V": "iso8859-10", b"-Y": "iso8859-13", b"-_": "iso8859-14",
    b"-b": "iso8859-15", b"-f": "iso8859-16",
    b"$)A": "gb2312", b"$)B": "euc_jp", b"$)C": "euc_kr",
}
_COMPOUND_TEXT_SWITCH = re.compile(rb"\x1b(%[G@]|[()][@-~]|[-.][@-~]|\$[()][@-~]|\$[@-B])")


def decode_compound_text(data):
    pieces, right_half, before_utf8 = [], "iso8859-1", "iso8859-1"
    for number, piece in enumerate(_COMPOUND_TEXT_SWITCH.split(data)):
        if number % 2 == 0:
            pieces.append(piece.decode(right_half or "ascii", "surrogateescape"))
        elif piece == b"%G":
            before_utf8, right_half = right_half, "utf-8"
        elif piece == b"%@":
            if right_half == "utf-8":
                right_half = before_utf8
        elif piece != b"(B":    # ASCII in the left half, which it holds already
            right_half = _RIGHT_HALVES.get(piece)
    return "".join(pieces)


def decode_text(type_name, data):
    """STRING is ISO 8859-1 by the X conventions; UTF8_STRING, and whatever
    a program put under another type, is read as UTF-8, and bytes that are
    not UTF-8 come out as they are."""
    if type_name == "STRING":
        return data.decode("latin-1")
    if type_name == "COMPOUND_TEXT":
        return decode_compound_text(data)
    return data.decode("utf-8", "surrogateescape")


def print_text(text):
    """Writes TEXT as UTF-8 whatever the locale, with NULs as line breaks."""
    sys.stdout.buffer.write(text.replace("\0", "\n").encode("utf-8", "surrogateescape"))


def print_lines(values):
    for value in values:
        print(value)


def alive(pid):
    """True while the process exists and is not a zombie: the waits are for
    children of the calling shell, which has not collected them yet."""
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            # The state follows the command name, which may itself hold ")".
            return stat.read().rsplit(b") ", 1)[1][:1] != b"Z"
    except (OSError, IndexError):
        return False


def seconds(text):
    try:
        value = float(text)
    except ValueError:
        value = -1
    if not 0 <= value < float("inf"):
        raise Failure(f"not a timeout in seconds: '{text}'")
    return value


def process_id(text):
    if not text.isdigit():
        raise Failure(f"not a process id: '{text}'")
    return int(text)


def wait_for_client(desktop, timeout, pid, what, matches):
    """Prints the first managed window for which MATCHES(window) holds."""
    deadline = time.monotonic() + seconds(timeout)
    pid = process_id(pid) if pid else None
    while True:
        for client in desktop.clients():
            try:
                if matches(desktop.window(client)):
                    print(hex(client))
                    return
            except (error.BadWindow, Failure):
                pass    # gone since the list was read, or not a window like others
        if pid is not None and not alive(pid):
            raise Failure(f"process {pid} ended before {what} appeared")
        if time.monotonic() >= deadline:
            raise Failure(f"{what} did not appear within {timeout}s")
        time.sleep(POLL_SECONDS)


def command_wait_class(desktop, wanted, timeout, pid=""):
    def has_class(window):
        names = desktop.text(window, "WM_CLASS")
        strings = [] if names is None else names.split("\0")
        return len(strings) > 1 and strings[1] == wanted
    wait_for_client(desktop, timeout, pid, f"a window of class '{wanted}'", has_class)


def command_wait_pid(desktop, pid, timeout):
    wanted = process_id(pid)
    wait_for_client(desktop, timeout, pid, f"a window of process {pid}",
                    lambda window: desktop.numbers(window, "_NET_WM_PID") == [wanted])


def present(value):
    if value is None:
        raise Failure()
    return value


def command_text(desktop, window, name):
    print_text(present(desktop.text(desktop.window(window), name)))


def command_cardinals(desktop, window, name):
    print_lines(present(desktop.numbers(desktop.window(window), name)))


def command_atoms(desktop, window, name):
    print_lines(present(desktop.atom_names(desktop.window(window), name)))


def command_viewable(desktop, window):
    try:
        state = desktop.window(window).get_attributes().map_state
    except error.BadWindow:
        raise Failure() from None
    if state != X.IsViewable:
        raise Failure()


def command_geometry(desktop, window):
    x, y, width, height, _ = desktop.inside(desktop.window(window))
    print(x, y, width, height)


def command_frame(desktop, window):
    x, y, width, height, border = desktop.inside(desktop.frame(desktop.window(window)))
    print(x - border, y - border, width + 2 * border, height + 2 * border)


def command_screen_size(desktop):
    geometry = desktop.root.get_geometry()
    print(geometry.width, geometry.height)


def work_area(desktop):
    """The work area of the current desktop, as the window manager
    publishes it in _NET_WORKAREA: "X Y WIDTH HEIGHT"."""
    areas = desktop.numbers(desktop.root, "_NET_WORKAREA") or []
    current = desktop.numbers(desktop.root, "_NET_CURRENT_DESKTOP")
    number = current[0] if current else 0
    if len(areas) < 4 * (number + 1):
        raise Failure(f"no _NET_WORKAREA for desktop {number}")
    return " ".join(map(str, areas[4 * number:4 * number + 4]))


def command_work_area(desktop):
    print(work_area(desktop))


def command_wait_work_area(desktop, wanted, timeout, pid=""):
    """Waits for the work area to be WANTED and prints the one seen last,
    nothing if there was none."""
    deadline = time.monotonic() + seconds(timeout)
    pid = process_id(pid) if pid else None
    while True:
        try:
            seen = work_area(desktop)
        except Failure:
            seen = ""
        if seen == wanted:
            print(seen)
            return
        ended = pid is not None and not alive(pid)
        if ended or time.monotonic() >= deadline:
            print(seen)
            raise ProcessEnded() if ended else Failure()
        time.sleep(POLL_SECONDS)


def command_wait_window_manager(desktop, timeout, pid):
    """Waits until the window manager, process PID, has taken over the
    screen. It announces itself by _NET_SUPPORTING_WM_CHECK on the root
    window, pointing at a window of its own that carries the same property;
    after a previous one, the root may still point at a window that is gone."""
    deadline = time.monotonic() + seconds(timeout)
    pid = process_id(pid)
    while alive(pid):
        check = desktop.numbers(desktop.root, "_NET_SUPPORTING_WM_CHECK")
        try:
            if check and desktop.numbers(desktop.window(check[0]), "_NET_SUPPORTING_WM_CHECK") == check[:1]:
                return
        except error.BadWindow:
            pass
        if time.monotonic() >= deadline:
            break
        time.sleep(POLL_SECONDS)
    raise Failure()


def states(desktop, window):
    """The names in _NET_WM_STATE, or None where the window lacks it or is gone."""
    try:
        return desktop.atom_names(desktop.window(window), "_NET_WM_STATE")
    except error.BadWindow:
        return None


def command_in_state(desktop, window, *wanted):
    """True if _NET_WM_STATE holds each STATE given, and none given as
    !STATE. A window without the property is in no state; asked for no
    state, the answer is whether it has the property."""
    try:
        names = desktop.atom_names(desktop.window(window), "_NET_WM_STATE")
    except error.BadWindow:
        raise Failure() from None
    if names is None:
        if not wanted:
            raise Failure()
        names = []
    for state in wanted:
        held = f"_NET_WM_STATE_{state.removeprefix('!')}" in names
        if held == state.startswith("!"):
            raise Failure()


def command_state_text(desktop, window):
    names = states(desktop, window)
    print("(none)" if names is None else " ".join(names) or "(empty)")


# name: (function, least and most arguments; None for no limit)
COMMANDS = {
    "clients": (lambda desktop: print_lines(map(hex, desktop.clients())), 0, 0),
    "wait-class": (command_wait_class, 2, 3),
    "wait-pid": (command_wait_pid, 2, 2),
    "text": (command_text, 2, 2),
    "cardinals": (command_cardinals, 2, 2),
    "atoms": (command_atoms, 2, 2),
    "viewable": (command_viewable, 1, 1),
    "geometry": (command_geometry, 1, 1),
    "frame": (command_frame, 1, 1),
    "screen-size": (command_screen_size, 0, 0),
    "work-area": (command_work_area, 0, 0),
    "wait-work-area": (command_wait_work_area, 2, 3),
    "wait-window-manager": (command_wait_window_manager, 2, 2),
    "in-state": (command_in_state, 1, None),
    "state-text": (command_state_text, 1, 1),
}


def main(arguments):
    # Ended by a reader that has read enough, or by Ctrl+C, quietly, as xprop
    # would end.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    if not arguments or arguments[0] not in COMMANDS:
        print(__doc__, file=sys.stderr)
        return 2
    command, least, most = COMMANDS[arguments[0]]
    given = arguments[1:]
    if len(given) < least or (most is not None and len(given) > most):
        print(f"{PREFIX}wrong number of arguments for {arguments[0]}", file=sys.stderr)
        return 2
    try:
        command(Desktop(), *given)
    except Failure as failure:
        if str(failure):
            print(PREFIX + str(failure), file=sys.stderr)
        return 1
    except ProcessEnded:
        return 3
    except (error.BadWindow, error.BadDrawable) as cause:
        window = getattr(cause.resource_id, "id", cause.resource_id)
        print(f"{PREFIX}no window 0x{window:x}", file=sys.stderr)
        return 1
    except (error.XError, error.ConnectionClosedError) as cause:
        print(f"{PREFIX}{cause}", file=sys.stderr)
        return 1
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
