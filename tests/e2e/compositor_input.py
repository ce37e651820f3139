#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Pointer and keyboard input given to a Wayland compositor as if from a
device, so that it reaches native Wayland and XWayland windows alike by the
compositor's own routing:

    compositor_input.py kwin|mutter ACTION...
    compositor_input.py kwin|mutter serve REQUESTS REPLIES

The second form keeps one connection, and so one set of input devices, for
a whole test: it reads lines of ACTIONs from the named pipe REQUESTS and
answers each with a line on REPLIES, "ok" or "error: WHAT". A device the
compositor has just added is not yet known to every client (XWayland takes
a moment to set up its own for it), so a device per click loses clicks.

ACTION is one of
    move X Y       pointer to X,Y in the compositor's logical pixels
    down, up       left button pressed, released
    click          a left click where the pointer is
    type TEXT      TEXT typed, digits, letters a-z and spaces
    key NAME+...   the keys pressed together and released in reverse:
                   super, alt, ctrl, shift, return, escape, space, up, down,
                   left, right, f1 ... f12, a digit or a letter
    sleep SECONDS

KWin takes the input over its fake-input protocol, which it offers only to
a program whose desktop entry asks for it (X-KDE-Wayland-Interfaces); the
session gives python3 such an entry. The protocol is spoken on the socket
directly: it is a handful of requests without file descriptors. Mutter takes
it over its RemoteDesktop D-Bus interface, whose absolute pointer motion
needs a screen cast stream (PipeWire); a relative motion far past the top
left corner, where the pointer stops, and then to X,Y serves instead: mutter
takes a relative motion in logical pixels, whatever the monitor's scale.
"""

import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
# Linux input event codes (linux/input-event-codes.h) of the keys named.
KEYS = {"escape": 1, "return": 28, "ctrl": 29, "shift": 42, "alt": 56, "space": 57,
        "super": 125, "up": 103, "left": 105, "right": 106, "down": 108}
KEYS.update({str(d): 2 + (d - 1) % 10 for d in range(10)})
KEYS.update({f"f{n}": 58 + n for n in range(1, 11)})
KEYS.update({"f11": 87, "f12": 88})
for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    KEYS.update({letter: first + i for i, letter in enumerate(row)})
# Between two events, so that a client sees a press and a release apart.
EVENT_GAP = 0.03
DEVICE_SETTLE = 0.3


class KWinFakeInput:
    """org_kde_kwin_fake_input, version 4, on $WAYLAND_DISPLAY."""

    # Request opcodes, in the order the protocol declares them.
    AUTHENTICATE, BUTTON, MOTION_ABSOLUTE, KEYBOARD_KEY = 0, 2, 9, 10

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.buffer = b""
        self.next_id = 2
        registry = self.new_id()
        self.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
        globals_ = self.roundtrip(registry)
        name = globals_.get("org_kde_kwin_fake_input")
        if name is None:
            sys.exit("compositor_input: KWin does not offer org_kde_kwin_fake_input to this program;"
                     " is its desktop entry (X-KDE-Wayland-Interfaces) found?")
        self.fake = self.new_id()
        interface = self.string("org_kde_kwin_fake_input")
        self.send(registry, 0, struct.pack("<I", name) + interface + struct.pack("<II", 4, self.fake))
        self.send(self.fake, self.AUTHENTICATE, self.string("end-to-end tests") + self.string("drives the window"))
        self.roundtrip(None)

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    @staticmethod
    def fixed(value):
        return struct.pack("<i", int(round(value * 256)))

    def send(self, object_id, opcode, payload=b""):
        self.socket.sendall(struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload)

    def roundtrip(self, registry):
        """Waits for a wl_display.sync; returns the globals the registry
        announced meanwhile, by interface name."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))
        found = {}
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("<I", self.buffer, 4)[0] >> 16):
                data = self.socket.recv(65536)
                if not data:
                    sys.exit("compositor_input: KWin closed the connection")
                self.buffer += data
            object_id, word = struct.unpack_from("<II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if object_id == 1 and opcode == 0:  # wl_display.error
                length = struct.unpack_from("<I", body, 8)[0]
                sys.exit(f"compositor_input: protocol error: {body[12:12 + length - 1].decode()}")
            if object_id == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                found[interface] = name
            if object_id == callback:
                return found

    def flush(self):
        self.roundtrip(None)

    def move(self, x, y):
        self.send(self.fake, self.MOTION_ABSOLUTE, self.fixed(x) + self.fixed(y))
        self.flush()

    def button(self, pressed):
        self.send(self.fake, self.BUTTON, struct.pack("<II", BTN_LEFT, int(pressed)))
        self.flush()

    def key(self, code, pressed):
        self.send(self.fake, self.KEYBOARD_KEY, struct.pack("<II", code, int(pressed)))
        self.flush()


class MutterRemoteDesktop:
    """A RemoteDesktop session on the session bus, ended with the process."""

    def __init__(self):
        import gi
        gi.require_version("Gio", "2.0")
        from gi.repository import Gio, GLib
        self.GLib = GLib
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        reply = self.call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                          "CreateSession", None)
        self.session = reply.unpack()[0]
        self.call_session("Start", None)
        # Mutter adds the session's pointer and keyboard to the seat at
        # their first events, and a client takes up a device only once the
        # seat has one: the first click or key would go nowhere. A motion
        # into the corner and a Shift go first, and time for the clients to
        # take up the new devices.
        self.relative(-100000, -100000)
        self.key(KEYS["shift"], True)
        self.key(KEYS["shift"], False)
        time.sleep(DEVICE_SETTLE)

    def call(self, path, interface, method, parameters):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, parameters,
                                  None, 0, 5000, None)

    def call_session(self, method, parameters):
        return self.call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, parameters)

    def relative(self, dx, dy):
        self.call_session("NotifyPointerMotionRelative", self.GLib.Variant("(dd)", (dx, dy)))

    def move(self, x, y):
        # From the corner every time: mutter itself puts the pointer
        # elsewhere now and then (on a window's edge for a resize by keys).
        self.relative(-100000, -100000)
        self.relative(x, y)

    def button(self, pressed):
        self.call_session("NotifyPointerButton", self.GLib.Variant("(ib)", (BTN_LEFT, pressed)))

    def key(self, code, pressed):
        self.call_session("NotifyKeyboardKeycode", self.GLib.Variant("(ub)", (code, pressed)))


def key_code(name):
    try:
        return KEYS[name.lower()]
    except KeyError:
        sys.exit(f"compositor_input: no key named {name!r}")


def run(device, actions):
    while actions:
        action = actions.pop(0)
        if action == "move":
            device.move(float(actions.pop(0)), float(actions.pop(0)))
        elif action in ("down", "up"):
            device.button(action == "down")
        elif action == "click":
            device.button(True)
            time.sleep(EVENT_GAP)
            device.button(False)
        elif action == "type":
            for char in actions.pop(0):
                code = key_code("space" if char == " " else char)
                device.key(code, True)
                time.sleep(EVENT_GAP)
                device.key(code, False)
                time.sleep(EVENT_GAP)
        elif action == "key":
            codes = [key_code(name) for name in actions.pop(0).split("+")]
            for code in codes:
                device.key(code, True)
                time.sleep(EVENT_GAP)
            for code in reversed(codes):
                device.key(code, False)
                time.sleep(EVENT_GAP)
        elif action == "sleep":
            time.sleep(float(actions.pop(0)))
        else:
            sys.exit(f"compositor_input: unknown action {action!r}")
        time.sleep(EVENT_GAP)


def serve(device, requests, replies):
    # Opened for reading and writing, so that neither ever reads as ended
    # between two clients.
    with open(os.open(requests, os.O_RDWR), "r") as incoming, open(os.open(replies, os.O_RDWR), "w") as outgoing:
        for line in incoming:
            try:
                run(device, line.split())
                answer = "ok"
            except SystemExit as error:
                answer = f"error: {error}"
            except (IndexError, ValueError):
                answer = f"error: bad actions {line.strip()!r}"
            print(answer, file=outgoing, flush=True)


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("kwin", "mutter"):
        sys.exit(__doc__)
    actions = sys.argv[2:]
    try:
        device = KWinFakeInput() if sys.argv[1] == "kwin" else MutterRemoteDesktop()
        if actions[:1] == ["serve"]:
            serve(device, actions[1], actions[2])
        else:
            run(device, actions)
    except (IndexError, ValueError):
        sys.exit(f"compositor_input: bad actions {' '.join(sys.argv[2:])!r}\n{__doc__}")
    except Exception as error:  # a refused D-Bus call or a lost socket
        sys.exit(f"compositor_input: {error}")


if __name__ == "__main__":
    main()
