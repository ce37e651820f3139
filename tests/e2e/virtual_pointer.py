#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Clicks and drags on a wlroots compositor (sway) through its virtual
pointer protocol, zwlr_virtual_pointer_manager_v1, for the end-to-end tests:
a headless compositor has no pointer of its own, and no packaged tool drives
that protocol. The Wayland wire protocol is spoken directly over the socket,
as it needs no file descriptors for this.

    virtual_pointer.py --extent W H click X Y
    virtual_pointer.py --extent W H double-click X Y
    virtual_pointer.py --extent W H drag X1 Y1 X2 Y2

X and Y are in the compositor's layout coordinates (logical pixels), W and H
the size of the layout, which absolute motion is given against. Needs
WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
"""

import argparse
import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
PRESSED, RELEASED = 1, 0


class Connection:
    """Just enough of a Wayland client: requests out, events in, by id."""

    def __init__(self):
        path = os.environ["WAYLAND_DISPLAY"]
        if not path.startswith("/"):
            path = os.path.join(os.environ["XDG_RUNTIME_DIR"], path)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, *arguments):
        body = b""
        for argument in arguments:
            if isinstance(argument, str):
                data = argument.encode() + b"\0"
                body += struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)
            else:
                body += struct.pack("=I", argument)
        self.socket.sendall(struct.pack("=II", target, (8 + len(body)) << 16 | opcode) + body)

    def event(self):
        """The next event as (object, opcode, body)."""
        while True:
            if len(self.buffer) >= 8:
                target, word = struct.unpack("=II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) >= size:
                    body, self.buffer = self.buffer[8:size], self.buffer[size:]
                    return target, word & 0xFFFF, body
            chunk = self.socket.recv(65536)
            if not chunk:
                sys.exit("virtual_pointer: the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(1, 0, callback)  # wl_display.sync
        while True:
            target, opcode, body = self.event()
            if target == callback:
                return
            if target == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack("=III", body[:12])
                sys.exit(f"virtual_pointer: protocol error {code}: {body[12:12 + length - 1].decode()}")
            if on_event:
                on_event(target, opcode, body)


def read_string(body, offset):
    (length,) = struct.unpack("=I", body[offset:offset + 4])
    return body[offset + 4:offset + 4 + length - 1].decode(), offset + 4 + length + (-length % 4)


def virtual_pointer(connection):
    """Binds the manager and creates a pointer on the default seat."""
    registry = connection.new_id()
    connection.send(1, 1, registry)  # wl_display.get_registry
    found = {}

    def global_event(target, opcode, body):
        if target == registry and opcode == 0:
            (name,) = struct.unpack("=I", body[:4])
            interface, offset = read_string(body, 4)
            (version,) = struct.unpack("=I", body[offset:offset + 4])
            found[interface] = (name, version)

    connection.roundtrip(global_event)
    interface = "zwlr_virtual_pointer_manager_v1"
    if interface not in found:
        sys.exit(f"virtual_pointer: the compositor offers no {interface}")
    manager = connection.new_id()
    connection.send(registry, 0, found[interface][0], interface, 1, manager)  # wl_registry.bind
    pointer = connection.new_id()
    connection.send(manager, 0, 0, pointer)  # create_virtual_pointer, the default seat
    return pointer


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--extent", nargs=2, type=int, required=True, metavar=("W", "H"))
    parser.add_argument("action", choices=("click", "double-click", "drag"))
    parser.add_argument("points", nargs="+", type=int)
    args = parser.parse_args()
    width, height = args.extent
    points = list(zip(args.points[::2], args.points[1::2]))
    if len(points) != (2 if args.action == "drag" else 1) or len(args.points) % 2:
        sys.exit("virtual_pointer: click and double-click take X Y, drag X1 Y1 X2 Y2")

    connection = Connection()
    pointer = virtual_pointer(connection)
    started = time.monotonic()

    def now():
        return int((time.monotonic() - started) * 1000) & 0xFFFFFFFF

    def move(x, y):
        connection.send(pointer, 1, now(), x, y, width, height)  # motion_absolute
        connection.send(pointer, 4)  # frame
        connection.roundtrip()

    def button(state):
        connection.send(pointer, 2, now(), BTN_LEFT, state)
        connection.send(pointer, 4)
        connection.roundtrip()

    # The new pointer device is announced to the clients first, and a client
    # takes a button only over a surface its pointer has entered: a pause
    # between the steps lets each arrive as a person's hand would send it.
    move(*points[0])
    time.sleep(0.1)
    move(*points[0])
    time.sleep(0.05)
    for press in range(2 if args.action == "double-click" else 1):
        button(PRESSED)
        time.sleep(0.05)
        if args.action == "drag":
            (x1, y1), (x2, y2) = points
            for step in range(1, 11):
                move(x1 + (x2 - x1) * step // 10, y1 + (y2 - y1) * step // 10)
                time.sleep(0.03)
            time.sleep(0.1)
        button(RELEASED)
        time.sleep(0.05)
    # The device goes with the connection; by now the compositor has handed
    # on every event.
    time.sleep(0.1)


if __name__ == "__main__":
    main()
