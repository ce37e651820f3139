#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What Orca spoke, step by step: its debug log's SPEECH OUTPUT lines, each
given to the step of the test in which it was spoken.

    orca_transcript.py DEBUG_LOG MARKS           the transcript, for a person
    orca_transcript.py --by-step DEBUG_LOG MARKS "STEP<TAB>TEXT", one a line

MARKS has a line "HH:MM:SS.ffffff<TAB>STEP" where each step of the test
began, in the order they began; the clock is the one Orca stamps its lines
with (local time of day). The stamps, not the moment a line reached the
file, say when it was spoken. Speech before the first mark belongs to a
step named "start". A log that went through a terminal has its line ends
as "\r\n"; both kinds are read.
"""

import argparse
import re
import sys

STAMP = re.compile(r"(\d\d):(\d\d):(\d\d)\.(\d{6}) - (.*)", re.DOTALL)
# Orca puts the voice after the text: "'TEXT'{...}", "'TEXT' {...}" for a
# key's name, "'TEXT' voice=NAME{...}". The text itself may hold quotes.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{.*\}", re.DOTALL)
# A message that spans lines goes on in lines indented by this much.
CONTINUATION = " " * 18


def seconds(hours, minutes, secs, micros):
    return int(hours) * 3600 + int(minutes) * 60 + int(secs) + int(micros) / 1e6


class Clock:
    """Times of day as seconds on from the first one, across midnight."""

    def __init__(self):
        self.first = None

    def __call__(self, time_of_day):
        if self.first is None:
            self.first = time_of_day
        return time_of_day + (86400 if time_of_day < self.first - 3600 else 0)


def entries(log):
    """(time of day, message) for each stamped entry of the log, with its
    continuation lines."""
    current = None
    for line in log:
        line = line.rstrip("\r\n")
        stamped = STAMP.fullmatch(line)
        if stamped:
            if current:
                yield current
            current = (seconds(*stamped.groups()[:4]), stamped.group(5))
        elif current and line.startswith(CONTINUATION):
            current = (current[0], current[1] + "\n" + line[len(CONTINUATION):])
        else:
            if current:
                yield current
            current = None
    if current:
        yield current


def spoken(log):
    for time_of_day, message in entries(log):
        said = SPOKEN.fullmatch(message)
        if said:
            yield time_of_day, said.group(1)


def marks(lines):
    for line in lines:
        stamp, _, step = line.rstrip("\n").partition("\t")
        parts = re.fullmatch(r"(\d\d):(\d\d):(\d\d)\.(\d{6})", stamp)
        if not parts or not step:
            sys.exit(f"orca_transcript: bad mark line {line!r}")
        yield seconds(*parts.groups()), step


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--by-step", action="store_true", help="one STEP<TAB>TEXT line for each thing spoken")
    parser.add_argument("log")
    parser.add_argument("marks")
    args = parser.parse_args()

    clock = Clock()
    with open(args.marks, encoding="utf-8") as lines:
        steps = [(clock(time_of_day), step) for time_of_day, step in marks(lines)]
    with open(args.log, encoding="utf-8", errors="replace") as log:
        speech = [(clock(time_of_day), text) for time_of_day, text in spoken(log)]

    started = steps[0][0] if steps else 0
    current, index = "start", 0
    if not args.by_step:
        print(f"== {current}")
    for when, text in speech:
        while index < len(steps) and steps[index][0] <= when:
            current = steps[index][1]
            if not args.by_step:
                print(f"== {current} (+{steps[index][0] - started:.1f} s)")
            index += 1
        if args.by_step:
            print(f"{current}\t{text}".replace("\n", " "))
        else:
            print(f"   {text}")
    if not args.by_step:
        for when, step in steps[index:]:
            print(f"== {step} (+{when - started:.1f} s)")


if __name__ == "__main__":
    main()
