#!/usr/bin/env python3
"""Draws the program icon and writes icon.png and brindlecrest.ico beside this script.

A rounded square with a diagonal blue-to-violet gradient and a bold white "B" on a
transparent background, 256 x 256 RGBA. The .ico holds the same PNG bytes as its only
image, so the executable and the window show the same picture. Standard library only:
shapes are signed-distance functions, sampled 4 x 4 per pixel for smooth edges.
"""
import math
import pathlib
import struct
import zlib

SIZE = 256
SAMPLES = 4
TOP_LEFT = (55, 110, 238)
BOTTOM_RIGHT = (131, 93, 245)
MARGIN = 8.0
CORNER = 52.0


def rounded_box(px, py, x0, y0, x1, y1, r):
    """Signed distance to a box with rounded corners (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def bowl(px, py, x0, y0, x1, y1):
    """A box whose right end is a half circle: the outline of one lobe of the B."""
    r = (y1 - y0) / 2
    cy = (y0 + y1) / 2
    cx = x1 - r
    if px <= cx:
        return max(x0 - px, py - y1, y0 - py)
    return math.hypot(px - cx, py - cy) - r


# The letter, in pixels of the 256 grid: a stem and two lobes with their counters.
LEFT, TOP, BOTTOM = 80.0, 52.0, 204.0
STEM = 36.0
UPPER = (LEFT, TOP, 162.0, 134.0)
LOWER = (LEFT, 120.0, 180.0, BOTTOM)


def letter(px, py):
    """Signed distance to the B (union of lobes minus counters)."""
    stem = rounded_box(px, py, LEFT, TOP, LEFT + STEM, BOTTOM, 3.0)
    t = 25.0  # stroke of the lobes
    upper_out = bowl(px, py, *UPPER)
    upper_in = bowl(px, py, UPPER[0] + STEM, UPPER[1] + t, UPPER[2] - t, UPPER[3] - t)
    lower_out = bowl(px, py, *LOWER)
    lower_in = bowl(px, py, LOWER[0] + STEM, LOWER[1] + t, LOWER[2] - t, LOWER[3] - t)
    upper = max(upper_out, -upper_in)
    lower = max(lower_out, -lower_in)
    return min(stem, upper, lower)


def gradient(px, py):
    t = min(max((px + py) / (2.0 * SIZE), 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(TOP_LEFT, BOTTOM_RIGHT))


def pixel(x, y):
    inside_square = 0
    inside_letter = 0
    n = SAMPLES * SAMPLES
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            if rounded_box(px, py, MARGIN, MARGIN, SIZE - MARGIN, SIZE - MARGIN, CORNER) <= 0:
                inside_square += 1
                if letter(px, py) <= 0:
                    inside_letter += 1
    if inside_square == 0:
        return (0, 0, 0, 0)
    cover = inside_square / n
    white = inside_letter / inside_square
    base = gradient(x + 0.5, y + 0.5)
    rgb = [round(c + (255 - c) * white) for c in base]
    return (rgb[0], rgb[1], rgb[2], round(255 * cover))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bit RGBA, not interlaced
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def ico(png_bytes):
    # One 256 x 256 32-bit entry (0 stands for 256) whose data is the PNG itself.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png_bytes), 6 + 16)
    return header + entry + png_bytes


def main():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            row.extend(pixel(x, y))
        rows.append(row)
    data = png(SIZE, SIZE, rows)
    here = pathlib.Path(__file__).resolve().parent
    (here / "icon.png").write_bytes(data)
    (here / "brindlecrest.ico").write_bytes(ico(data))


if __name__ == "__main__":
    main()
