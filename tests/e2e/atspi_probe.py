#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads and waits for what a screen reader sees of a running program over
AT-SPI, for the end-to-end drill. Needs python3-pyatspi and a session with
the AT-SPI bus (tests/accessibility/with_atspi.sh).

    atspi_probe.py --app NAME extents PATH...
        each node's rectangle on the screen, one a line: "X Y WIDTH HEIGHT"
    atspi_probe.py --app NAME read PATH:FIELD
        one field of one node
    atspi_probe.py --app NAME wait PATH:FIELD=VALUE...
        waits until every condition holds at the same time
    atspi_probe.py --app NAME line-height PATH
        the height of a line of the text node's font: the height of its
        first character's box, which needs a text that is not empty
    atspi_probe.py --app NAME scroll-into PATH
        sets the scroll bars of the node's window, as a reader sets them,
        so that the node lies wholly in view; prints its rectangle then
    atspi_probe.py --app NAME texts WINDOW_NAME
        the labels and buttons on show in the window of that name, one a
        line: role, a tab, name

A PATH is as dump_tree.py gives it, except that its first part may be a
window's name in brackets ("[Дорвелик].0.16"): with a second window open the
order of an application's windows is the toolkit's business, not the
program's. A PATH may end in "//" and a role, to mean the one node of that
role below: "[Дорвелик]//text", "[Дорвелик]//push button=Начать" (and that
name), "[Дорвелик]//label~\\d+ × \\d+ =" (a name the regular expression
matches whole). It is an error when no node or more than one matches, so
that a selector never picks one of several by chance. FIELD is one of name,
description, role, text (of an editable or text node), enabled and focused
(true or false), and number1 and number2: the first and second whole number
in the name ("2 × 5 =", "Всего заданий: 2"), empty where there is none.

Every wait is bounded by --timeout; on timeout the last values seen are
printed, so that a failure says what the program showed instead.
"""

import argparse
import re
import sys
import time
from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "accessibility"))
from dump_tree import find_application, node_at  # noqa: E402

FIELDS = ("name", "description", "role", "text", "enabled", "focused", "number1", "number2")
SELECTOR = re.compile(r"([a-z ]+)(?:([=~])(.*))?", re.DOTALL)
CONDITION = re.compile(r"(.+?):(" + "|".join(FIELDS) + r")=(.*)", re.DOTALL)


def window_named(application, name):
    for index in range(application.childCount):
        window = application.getChildAtIndex(index)
        if window is not None and window.name == name:
            return window
    raise LookupError(f"no window named {name!r} among {application.childCount}")


def resolve(application, path):
    path, below, selector = path.partition("//")
    if path.startswith("["):
        window_name, _, rest = path[1:].partition("]")
        window = window_named(application, window_name)
        node = node_at(window, rest.lstrip(".")) if rest else window
    else:
        node = node_at(application, path) if path else application
    return select(node, selector) if below else node


def select(top, selector):
    """The one node below TOP that the selector (ROLE, ROLE=NAME or
    ROLE~PATTERN) describes."""
    parts = SELECTOR.fullmatch(selector)
    if not parts:
        raise ValueError(f"bad selector {selector!r}; expected ROLE, ROLE=NAME or ROLE~PATTERN")
    role, how, name = parts.groups()
    pattern = re.compile(name) if how == "~" else None
    found = []
    pending = [top.getChildAtIndex(i) for i in range(top.childCount)]
    while pending:
        node = pending.pop(0)
        if node is None:
            continue
        if node.getRoleName() == role and (
                how is None or (pattern.fullmatch(node.name) if pattern else node.name == name)):
            found.append(node)
        pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    if len(found) != 1:
        names = ", ".join(repr(node.name) for node in found)
        raise LookupError(f"{len(found)} nodes match {selector!r}" + (f": {names}" if found else ""))
    return found[0]


def field(node, which):
    if which == "name":
        return node.name
    if which == "description":
        return node.description
    if which == "role":
        return node.getRoleName()
    if which.startswith("number"):
        # The whole numbers in the name, as a reader hears them in "2 × 5 ="
        # or "Всего заданий: 2"; empty where there are not so many.
        numbers = re.findall(r"\d+", node.name)
        index = int(which[len("number"):]) - 1
        return numbers[index] if index < len(numbers) else ""
    if which == "text":
        text = node.queryText()
        return text.getText(0, -1)
    state = {"enabled": pyatspi.STATE_ENABLED, "focused": pyatspi.STATE_FOCUSED}[which]
    return "true" if node.getState().contains(state) else "false"


def application_or_fail(name, deadline):
    while True:
        try:
            application = find_application(name)
            if application is not None:
                return application
        except Exception:  # the bus may still be coming up with the program
            pass
        if time.monotonic() >= deadline:
            sys.exit(f"atspi_probe: no application '{name}' on the accessibility bus")
        time.sleep(0.1)


def parse_condition(text):
    # A selector's name may hold ":" and "=", a field's name never does: the
    # first ":FIELD=" ends the path.
    parts = CONDITION.fullmatch(text)
    if not parts:
        sys.exit(f"atspi_probe: bad condition {text!r}; expected PATH:FIELD=VALUE, FIELD one of {FIELDS}")
    return parts.groups()


def read_all(application, conditions):
    """The value of each condition's field now, or what went wrong reading it."""
    seen = []
    for path, which, _ in conditions:
        try:
            seen.append(field(resolve(application, path), which))
        except Exception as error:  # a node may come and go while the program works
            seen.append(f"<unreadable: {error}>")
    return seen


def wait(application, conditions, deadline):
    while True:
        seen = read_all(application, conditions)
        if all(value == want for (_, _, want), value in zip(conditions, seen)):
            return
        if time.monotonic() >= deadline:
            lines = [f"  {path}:{which} is {value!r}, expected {want!r}"
                     for (path, which, want), value in zip(conditions, seen)]
            sys.exit("atspi_probe: still not so at the deadline:\n" + "\n".join(lines))
        time.sleep(0.1)


def shown_texts(application, window_name):
    """Role and name of each label and button on show in the window."""
    found = []
    pending = [window_named(application, window_name)]
    while pending:
        node = pending.pop(0)
        if (node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON)
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            found.append(f"{node.getRoleName()}\t{node.name}")
        pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    if not found:  # a window that is still being filled
        raise LookupError(f"no labels or buttons in the window {window_name!r}")
    return found


def scroll_into_view(application, path):
    """Scrolls the node's window so that the node lies in the part of the
    window its scroll bars leave; its rectangle then, as extents gives it."""
    node = resolve(application, path)
    window = node
    while window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
        window = window.parent
    frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    right, bottom = frame.x + frame.width, frame.y + frame.height
    bars = []
    for index in range(window.childCount):
        bar = window.getChildAtIndex(index)
        if bar is None or bar.getRole() != pyatspi.ROLE_SCROLL_BAR:
            continue
        box = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        horizontal = box.width > box.height
        if horizontal:
            bottom = min(bottom, box.y)
        else:
            right = min(right, box.x)
        bars.append((bar, horizontal))
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for bar, horizontal in bars:
        low, length, view_low, view_high = (
            (box.x, box.width, frame.x, right) if horizontal else (box.y, box.height, frame.y, bottom))
        delta = max(0, low + length - view_high)
        delta = min(delta, low - view_low)  # its start before its end
        if delta == 0:
            continue
        value = bar.queryValue()
        value.currentValue = max(value.minimumValue, min(value.maximumValue, value.currentValue + delta))
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.x < frame.x or box.y < frame.y or box.x + box.width > right or box.y + box.height > bottom:
        raise LookupError(f"{path} at {box.width}x{box.height}+{box.x}+{box.y} is not in view "
                          f"of {right - frame.x}x{bottom - frame.y}+{frame.x}+{frame.y} yet")
    return f"{box.x} {box.y} {box.width} {box.height}"


def retry(deadline, action):
    """Runs ACTION until it gives an answer: a node may be unreadable for a
    moment while the program rebuilds what it shows."""
    while True:
        try:
            return action()
        except Exception as error:
            if time.monotonic() >= deadline:
                sys.exit(f"atspi_probe: {error}")
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the application's name (its executable's)")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait at most")
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("extents").add_argument("paths", nargs="+", metavar="PATH")
    commands.add_parser("read").add_argument("condition", metavar="PATH:FIELD")
    commands.add_parser("wait").add_argument("conditions", nargs="+", metavar="PATH:FIELD=VALUE")
    commands.add_parser("line-height").add_argument("path")
    commands.add_parser("scroll-into").add_argument("path")
    commands.add_parser("texts").add_argument("window")
    args = parser.parse_args()

    deadline = time.monotonic() + args.timeout
    application = application_or_fail(args.app, deadline)
    if args.command == "extents":
        def extents(path):
            box = resolve(application, path).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return f"{box.x} {box.y} {box.width} {box.height}"
        for path in args.paths:
            print(retry(deadline, lambda path=path: extents(path)))
    elif args.command == "line-height":
        def line_height():
            text = resolve(application, args.path).queryText()
            if text.characterCount == 0:
                raise LookupError(f"{args.path} holds no text to measure")
            return str(text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3])
        print(retry(deadline, line_height))
    elif args.command == "read":
        path, which, _ = parse_condition(args.condition + "=")
        print(retry(deadline, lambda: field(resolve(application, path), which)))
    elif args.command == "scroll-into":
        print(retry(deadline, lambda: scroll_into_view(application, args.path)))
    elif args.command == "wait":
        wait(application, [parse_condition(c) for c in args.conditions], deadline)
    else:
        for text in retry(deadline, lambda: shown_texts(application, args.window)):
            print(text)


if __name__ == "__main__":
    main()
