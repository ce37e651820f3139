#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Merge the per-script subsets of one face into a single TrueType file.

The web font packages split every face into subsets by script (latin,
latin-ext, cyrillic, ...). A desktop program wants one file per face so
that a line mixing Cyrillic and Latin never falls back to another face.

Usage: merge_font_subsets.py OUTPUT INPUT [INPUT...]

Any warning from the merger fails the run: a dropped glyph or cmap entry
would mean text silently rendered in a fallback face.
"""

import logging
import os
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont


class _Recorder(logging.Handler):
    def __init__(self):
        super().__init__(level=logging.WARNING)
        self.records = []

    def emit(self, record):
        self.records.append(record)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output, inputs = argv[1], argv[2:]

    # Warnings from fontTools, whether logged or raised as Python warnings.
    recorder = _Recorder()
    logging.getLogger().addHandler(recorder)
    logging.captureWarnings(True)

    font = Merger().merge(inputs)
    font.flavor = None
    # The merger stamps its result with the current time; the inputs' own
    # dates make the same packages give the same bytes on every build.
    heads = [TTFont(path, lazy=True)["head"] for path in inputs]
    font["head"].created = min(head.created for head in heads)
    font["head"].modified = max(head.modified for head in heads)
    font.recalcTimestamp = False

    # Written beside the target and renamed, so that neither a failed check
    # nor an interrupted build leaves a font that looks up to date.
    partial = output + ".part"
    font.save(partial)

    if recorder.records:
        os.remove(partial)
        for record in recorder.records:
            sys.stderr.write("%s: %s\n" % (record.levelname, record.getMessage()))
        sys.stderr.write("merging into %s gave warnings, see above\n" % output)
        return 1

    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
