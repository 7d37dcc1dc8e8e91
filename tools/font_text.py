#!/usr/bin/env python3
"""Writes the characters the game can show: printable ASCII and every other character in the
given files (the game's assets and sources), one line, for pyftsubset --text-file."""
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("".join(sorted(chars)) + "\n")
