#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Write a copy of a font whose family is called FAMILY, as TrueType.

Usage: rename_face.py INPUT OUTPUT FAMILY

Gives the tests a face that is genuinely installed under a name the
program would otherwise substitute.
"""

import sys

from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    source, output, family = argv[1:]
    font = TTFont(source)
    font.flavor = None
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    # Every platform's record goes, and the typographic names (16, 17) too:
    # fontconfig lists each family name it finds as a family of its own.
    for name_id in (1, 2, 4, 6, 16, 17):
        names.removeNames(nameID=name_id)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(style, 2, 3, 1, 0x409)
    names.setName("%s %s" % (family, style), 4, 3, 1, 0x409)
    names.setName(("%s-%s" % (family, style)).replace(" ", ""), 6, 3, 1, 0x409)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
