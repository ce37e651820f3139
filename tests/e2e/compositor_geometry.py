#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program's window as a Wayland compositor reports it, for the
compositor tests (compositor_session.sh). Reads the report on stdin and
prints one line a fact, rectangles as "X Y WIDTH HEIGHT" in the compositor's
logical pixels:

    compositor_geometry.py sway TITLE < "swaymsg -t get_tree" output
    compositor_geometry.py weston TITLE XWAYLAND < "weston-debug scene-graph" output

    output X Y W H       the output
    work_area X Y W H    the output less the bar or panel
    bar X Y W H          the bar or panel
    frame X Y W H        the window as shown, the compositor's decorations
                         included (and the program's own, which Qt draws
                         itself on weston); shadows not
    state STATE          sway: tiled, floating or fullscreen; weston: shown
    configured W H       sway: the size of the window's place inside its
                         border and title, which sway asks the program to
                         draw at (window_rect)
    origin X Y           sway: where that place starts

sway's own "geometry" of a window is the size it first mapped at, which sway
gives it again when it floats, not the size it draws at now; it is not read.
What the program draws the tests see over AT-SPI and in a screenshot.

Exits 1 with a message when the window, the output or the bar is not in the
report (yet).
"""

import json
import re
import sys

# The frame that weston's X window manager draws around an X11 window lies
# inside a margin of this many pixels on every side, left for its shadow.
WESTON_XWM_SHADOW = 32


def rect(x, y, width, height):
    return f"{x} {y} {width} {height}"


def sway(report, title):
    tree = json.loads(report)
    outputs = [node for node in tree["nodes"] if not node["name"].startswith("__")]
    if len(outputs) != 1:
        raise LookupError(f"{len(outputs)} outputs in the tree")
    output = outputs[0]
    workspaces = [node for node in output["nodes"] if node["type"] == "workspace"]
    current = next(node for node in workspaces if node["name"] == output["current_workspace"])

    def windows(node):
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            if child["type"] in ("con", "floating_con") and child.get("name") == title and not child["nodes"]:
                yield child
            yield from windows(child)

    found = list(windows(tree))
    if len(found) != 1:
        raise LookupError(f"{len(found)} windows named {title!r} in the tree")
    window = found[0]
    o, w = output["rect"], current["rect"]
    # swaybar docks at the top or the bottom; the strip the workspace leaves.
    bar_y = w["y"] + w["height"] if w["y"] == o["y"] else o["y"]
    state = "fullscreen" if window["fullscreen_mode"] else (
        "floating" if window["type"] == "floating_con" else "tiled")
    frame = window["rect"]
    deco = window["deco_rect"]
    # A tiled window's rect leaves out its title, which deco_rect has above
    # it; a floating window's rect includes it.
    if state == "tiled" and deco["height"]:
        frame = dict(frame, y=frame["y"] - deco["height"], height=frame["height"] + deco["height"])
    inner, r = window["window_rect"], window["rect"]
    return [
        "output " + rect(o["x"], o["y"], o["width"], o["height"]),
        "work_area " + rect(w["x"], w["y"], w["width"], w["height"]),
        "bar " + rect(o["x"], bar_y, o["width"], o["height"] - w["height"]),
        "frame " + rect(frame["x"], frame["y"], frame["width"], frame["height"]),
        "state " + state,
        f"configured {inner['width']} {inner['height']}",
        f"origin {r['x'] + inner['x']} {r['y'] + inner['y']}",
    ]


def weston_views(report):
    """(description, x1, y1, x2, y2) of each view in the scene graph."""
    views = []
    for match in re.finditer(r"View \d+ \((.*)\):\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                             report):
        views.append((match.group(1), *map(int, match.groups()[1:])))
    return views


def weston(report, title, xwayland):
    outputs = re.findall(r"Output \d+ \(.*\):\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", report)
    if len(outputs) != 1:
        raise LookupError(f"{len(outputs)} outputs in the scene graph")
    ox1, oy1, ox2, oy2 = map(int, outputs[0])
    views = weston_views(report)
    panels = [view for view in views if "panel for output" in view[0]]
    if len(panels) != 1:
        raise LookupError(f"{len(panels)} panels in the scene graph")
    _, px1, py1, px2, py2 = panels[0]
    wanted = f"top-level window '{title}'"
    found = [view for view in views if wanted in view[0]]
    if len(found) != 1:
        raise LookupError(f"{len(found)} views of {wanted} in the scene graph")
    _, x1, y1, x2, y2 = found[0]
    if xwayland:
        x1, y1, x2, y2 = (x1 + WESTON_XWM_SHADOW, y1 + WESTON_XWM_SHADOW,
                          x2 - WESTON_XWM_SHADOW, y2 - WESTON_XWM_SHADOW)
    # The desktop shell's panel lies along one edge of the output.
    wx1, wy1, wx2, wy2 = ox1, oy1, ox2, oy2
    if px2 - px1 == ox2 - ox1:
        wy1, wy2 = (py2, oy2) if py1 == oy1 else (oy1, py1)
    else:
        wx1, wx2 = (px2, ox2) if px1 == ox1 else (ox1, px1)
    return [
        "output " + rect(ox1, oy1, ox2 - ox1, oy2 - oy1),
        "work_area " + rect(wx1, wy1, wx2 - wx1, wy2 - wy1),
        "bar " + rect(px1, py1, px2 - px1, py2 - py1),
        "frame " + rect(x1, y1, x2 - x1, y2 - y1),
        "state shown",
    ]


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("sway", "weston"):
        sys.exit(__doc__)
    report = sys.stdin.read()
    try:
        if sys.argv[1] == "sway":
            lines = sway(report, sys.argv[2])
        else:
            lines = weston(report, sys.argv[2], len(sys.argv) > 3 and sys.argv[3] == "xwayland")
    except (LookupError, StopIteration, ValueError, KeyError, AttributeError) as error:
        sys.exit(f"compositor_geometry: {error or 'not in the report'}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
