#!/usr/bin/python3
# Draws the page's icons: a sight's ring and cross on the game's dark ground, as icon-192.png,
# icon-512.png and favicon.ico (a 32-pixel PNG in an ICO file), edges smoothed by coverage.
# usage: icons.py OUTPUT_DIR
import math
import pathlib
import struct
import sys
import zlib

GROUND = (24, 26, 30)
SIGHT = (232, 163, 60)


def coverage(x, y, size):
    """How much of the pixel at (x, y) the sight covers, 0 to 1."""
    c = size / 2
    dx, dy = x + 0.5 - c, y + 0.5 - c
    r = math.hypot(dx, dy)
    px = 1.0
    ring = 0.5 + 0.5 * max(-1.0, min(1.0, (size * 0.045 - abs(r - size * 0.30)) / px))
    arm = size * 0.022
    bar = 0.0
    for along, across in ((abs(dx), abs(dy)), (abs(dy), abs(dx))):
        if size * 0.12 < along < size * 0.42:
            bar = max(bar, 0.5 + 0.5 * max(-1.0, min(1.0, (arm - across) / px)))
    dot = 0.5 + 0.5 * max(-1.0, min(1.0, (size * 0.05 - r) / px))
    return max(ring, bar, dot)


def rounded(x, y, size):
    """The ground's coverage: a square with rounded corners."""
    radius = size * 0.18
    qx = max(abs(x + 0.5 - size / 2) - (size / 2 - radius), 0.0)
    qy = max(abs(y + 0.5 - size / 2) - (size / 2 - radius), 0.0)
    return max(0.0, min(1.0, radius - math.hypot(qx, qy) + 0.5))


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a, g = coverage(x, y, size), rounded(x, y, size)
            rows += bytes(round(GROUND[i] * (1 - a) + SIGHT[i] * a) for i in range(3)) + bytes([round(255 * g)])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def ico(image, size):
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


out = pathlib.Path(sys.argv[1])
for size in (192, 512):
    (out / f"icon-{size}.png").write_bytes(png(size))
(out / "favicon.ico").write_bytes(ico(png(32), 32))
