#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Pictures from KWin's ScreenShot2 D-Bus interface (which KWin serves
without asking when KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), held against
each other: is the window on the screen whole, and is a strip of the screen
untouched by it?

    kwin_screenshot.py SCREEN_PNG WINDOW_ID "X Y WIDTH HEIGHT" [STRIP...]

WINDOW_ID is the window's internalId in KWin's scripting, the rectangle its
frame in logical pixels, each STRIP ("X Y WIDTH HEIGHT") a part of the screen
where the test panel (panel.py, black) is and nothing else may be drawn. The
screen, in the output's own pixels, is saved as SCREEN_PNG. Exits 1 with what
differs: the window's picture not found where the frame is (cut off by the
output's edge, covered, or not the size of the frame), or a strip that is
not all black.
"""

import os
import struct
import sys
import zlib

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# QImage formats KWin hands out, all four bytes a pixel, blue first.
FOUR_BYTE_FORMATS = {4, 5, 6}


class Picture:
    def __init__(self, width, height, stride, data):
        self.width, self.height, self.stride, self.data = width, height, stride, data

    def row(self, y, x=0, width=None):
        """The row's colours, red, green and blue a pixel: the alpha byte is
        left out, as KWin fills it differently in its two kinds of picture."""
        width = self.width - x if width is None else width
        start = y * self.stride + 4 * x
        pixels = self.data[start:start + 4 * width]
        row = bytearray(3 * width)
        row[0::3], row[1::3], row[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
        return bytes(row)

    def save_png(self, path):
        raw = b"".join(b"\0" + self.row(y) for y in range(self.height))

        def chunk(kind, payload):
            body = kind + payload
            return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1))
                      + chunk(b"IEND", b""))


def capture(bus, method, arguments, signature):
    """Calls a ScreenShot2 method with a pipe and reads the picture from it."""
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    handle = fds.append(write_end)
    os.close(write_end)
    options = {"native-resolution": GLib.Variant("b", True), "include-cursor": GLib.Variant("b", False),
               "include-decoration": GLib.Variant("b", True)}
    parameters = GLib.Variant(f"({signature}a{{sv}}h)", (*arguments, options, handle))
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", method, parameters,
        GLib.VariantType("(a{sv})"), 0, 10000, fds, None)
    results = reply.unpack()[0]
    # The list holds a copy of the write end: the pipe ends only once KWin's
    # and that copy are closed.
    for fd in fds.steal_fds():
        os.close(fd)
    with os.fdopen(read_end, "rb") as pipe:
        data = pipe.read()
    if results.get("format") not in FOUR_BYTE_FORMATS:
        sys.exit(f"kwin_screenshot: {method} gave a picture of format {results.get('format')}")
    return Picture(results["width"], results["height"], results["stride"], data)


def rectangle(text):
    x, y, width, height = (int(v) for v in text.split())
    return x, y, width, height


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    screen_png, window_id, frame = sys.argv[1], sys.argv[2], rectangle(sys.argv[3])
    strips = [rectangle(s) for s in sys.argv[4:]]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    screen = capture(bus, "CaptureWorkspace", (), "")
    window = capture(bus, "CaptureWindow", (window_id,), "s")
    screen.save_png(screen_png)
    faults = []
    # The workspace picture is in the output's pixels; the frame in logical ones.
    fx, fy, fw, fh = frame
    scale = window.width // fw if fw else 0
    if (window.width, window.height) != (fw * scale, fh * scale) or scale < 1:
        faults.append(f"the window's picture is {window.width}x{window.height}, the frame {fw}x{fh}")
    else:
        x0, y0 = fx * scale, fy * scale
        if x0 < 0 or y0 < 0 or x0 + window.width > screen.width or y0 + window.height > screen.height:
            faults.append(f"the frame at {fw}x{fh}+{fx}+{fy} reaches past the screen"
                          f" {screen.width // scale}x{screen.height // scale}: cut off there")
        else:
            differing = [y for y in range(window.height)
                         if screen.row(y0 + y, x0, window.width) != window.row(y)]
            if differing:
                faults.append(f"{len(differing)} rows of the window's picture differ from the screen at its"
                              f" frame, the first at row {differing[0]}: covered or not drawn there")
    for sx, sy, sw, sh in strips:
        scale = max(scale, 1)
        black = b"\0" * 3 * sw * scale
        for y in range(sy * scale, (sy + sh) * scale):
            if screen.row(y, sx * scale, sw * scale) != black:
                faults.append(f"the panel's strip {sw}x{sh}+{sx}+{sy} is not all the panel's black"
                              f" at row {y // scale}: something is drawn over it")
                break
    if faults:
        sys.exit("kwin_screenshot: " + "; ".join(faults))


if __name__ == "__main__":
    main()
