#!/usr/bin/env python3
"""Finishes the web page's folder after the game is linked: copies the page's own files
(index.html, the web app manifest), makes the home-screen icons from the game's logo, writes the
service worker with a version made from the page's files (a new build, a new worker), and writes a
gzip copy (FILE.gz) of each text and binary file for a web server that serves them pre-compressed.
    page_files.py SOURCE_DIR PAGE_DIR LOGO_PNG"""
import gzip
import hashlib
import shutil
import struct
import sys
import zlib
from pathlib import Path

# The icons' square behind the logo: the board's dark blue.
BACKGROUND = (11, 29, 40)
ICON_SIZES = (512, 192)
COMPRESSED = ("index.html", "mitosis.js", "mitosis.wasm", "mitosis.data", "sw.js", "manifest.webmanifest")


def read_png(path):
    """The pixels of an 8-bit RGBA, non-interlaced PNG: (width, height, rows of RGBA bytes)."""
    data = Path(path).read_bytes()
    at, idat, width, height = 8, [], 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or color != 6 or interlace != 0:
                sys.exit(f"page_files: {path} is not an 8-bit RGBA PNG without interlacing")
        elif kind == b"IDAT":
            idat.append(chunk)
        at += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, rows


def write_png(path, size, pixels):
    """Writes size x size RGB pixels (a flat list of (r, g, b))."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for r, g, b in pixels[y * size:(y + 1) * size]:
            raw += bytes((r, g, b))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def weights(source, target):
    """For each target pixel of a box resampling, the source pixels it covers and how much."""
    scale = source / target
    out = []
    for d in range(target):
        start, end = d * scale, (d + 1) * scale
        taps = []
        for s in range(int(start), min(source, int(end) + 1)):
            cover = min(end, s + 1) - max(start, s)
            if cover > 1e-9:
                taps.append((s, cover / scale))
        out.append(taps)
    return out


def make_icons(logo, page):
    """The logo across a square of the board's colour, at each icon size."""
    width, height, rows = read_png(logo)
    side = max(width, height)
    top, left = (side - height) // 2, (side - width) // 2
    square = [list(BACKGROUND) * side for _ in range(side)]
    for y in range(height):
        row, line = square[top + y], rows[y]
        for x in range(width):
            r, g, b, a = line[x * 4:x * 4 + 4]
            for k, v in enumerate((r, g, b)):
                i = (left + x) * 3 + k
                row[i] = (v * a + row[i] * (255 - a)) / 255
    for size in ICON_SIZES:
        taps = weights(side, size)
        across = [[sum(row[s * 3 + k] * w for s, w in taps[x]) for x in range(size) for k in range(3)] for row in square]
        pixels = []
        for y in range(size):
            for x in range(size):
                pixels.append(tuple(min(255, round(sum(across[s][x * 3 + k] * w for s, w in taps[y]))) for k in range(3)))
        write_png(page / f"icon-{size}.png", size, pixels)


def main():
    source, page, logo = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(source / name, page / name)
    icons = [page / f"icon-{size}.png" for size in ICON_SIZES]
    if any(not icon.exists() or icon.stat().st_mtime < logo.stat().st_mtime for icon in icons):
        make_icons(logo, page)

    version = hashlib.sha256()
    for name in ("index.html", "manifest.webmanifest", "mitosis.js", "mitosis.wasm", "mitosis.data"):
        version.update((page / name).read_bytes())
    version.update((source / "sw.js").read_bytes())
    worker = (source / "sw.js").read_text(encoding="utf-8").replace("@PAGE_VERSION@", version.hexdigest()[:16])
    (page / "sw.js").write_text(worker, encoding="utf-8")

    for name in COMPRESSED:
        # No name and no time in the header: the same file always gives the same bytes.
        with open(page / name, "rb") as plain, open(page / (name + ".gz"), "wb") as out:
            with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as packed:
                shutil.copyfileobj(plain, packed)


if __name__ == "__main__":
    main()
