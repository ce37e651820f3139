#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads a running program's accessible tree over AT-SPI, as a screen reader
does. Needs python3-pyatspi and a session with the AT-SPI bus (with_atspi.sh).

    dump_tree.py --app NAME                 the whole tree, one node a line
    dump_tree.py --app NAME --name PATH     the name of one node
    dump_tree.py --app NAME --press PATH    runs the node's first action

A node's PATH is its child index at each level below the application,
joined by dots: "0" is the first window, "0.0" its client surface, and
"0.0.4" the surface's fifth child. The surface lists the window's controls in
creation order, so in the drill window Label4 (left factor) is 0.0.4 and
Label2 (right factor) is 0.0.2.

A tree line is tab-separated: path, role, name (quoted), extents on the
screen as x,y,width,height, and the states. Waits up to --timeout seconds for
the program to show a window with content; exits 1 with a message when it
does not, or when a path leads nowhere.
"""

import argparse
import sys
import time

import pyatspi


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def wait_for_window(name, timeout):
    """The application once its first window has a client surface with
    children; None when that does not happen in time."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            application = find_application(name)
            if application is not None and application.childCount > 0:
                window = application.getChildAtIndex(0)
                if window.childCount > 0 and window.getChildAtIndex(0).childCount > 0:
                    return application
        except Exception:  # the program may be half-way through starting
            pass
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def node_at(application, path):
    node = application
    for part in path.split("."):
        index = int(part)
        if not 0 <= index < node.childCount:
            raise LookupError(f"no node at {path}: {node.childCount} children where {index} was asked")
        node = node.getChildAtIndex(index)
    return node


def describe(node, path):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f"{box.x},{box.y},{box.width},{box.height}"
    except NotImplementedError:
        extents = "-"
    states = ",".join(pyatspi.stateToString(s) for s in node.getState().getStates())
    return "\t".join([path, node.getRoleName(), repr(node.name), extents, states])


def dump(node, path, out):
    if path:
        out.write(describe(node, path) + "\n")
    for index in range(node.childCount):
        dump(node.getChildAtIndex(index), f"{path}.{index}" if path else str(index), out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the application's name (its executable's)")
    parser.add_argument("--timeout", type=float, default=30, help="seconds to wait for the window")
    what = parser.add_mutually_exclusive_group()
    what.add_argument("--name", metavar="PATH", help="print the name of the node at PATH")
    what.add_argument("--press", metavar="PATH", help="run the first action of the node at PATH")
    args = parser.parse_args()

    application = wait_for_window(args.app, args.timeout)
    if application is None:
        sys.exit(f"dump_tree: no window of '{args.app}' appeared within {args.timeout:g}s")
    try:
        if args.name:
            print(node_at(application, args.name).name)
        elif args.press:
            if not node_at(application, args.press).queryAction().doAction(0):
                sys.exit(f"dump_tree: the action of {args.press} failed")
        else:
            dump(application, "", sys.stdout)
    except (LookupError, NotImplementedError) as error:
        sys.exit(f"dump_tree: {error}")


if __name__ == "__main__":
    main()
