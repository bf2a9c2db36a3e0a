#!/usr/bin/env python3
"""Draws the steering hint's hand (assets/sprites/ui/Hand.png): a pointing
hand, white with a dark outline, from a few rounded shapes. Standard library
only; run it again to redraw the picture."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 128
OUTLINE = 5.0
INK = (29, 43, 79)
FILL = (255, 255, 255)


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def hand(px, py):
    parts = [
        capsule(px, py, 58, 22, 58, 70, 10),  # the pointing finger
        rounded_box(px, py, 66, 88, 26, 24, 14),  # the palm and folded fingers
        capsule(px, py, 44, 84, 30, 66, 9),  # the thumb
    ]
    return min(parts)


def pixel(x, y):
    d = hand(x + 0.5, y + 0.5)
    if d > 1:
        return (0, 0, 0, 0)
    if d > -OUTLINE:
        alpha = 255 if d <= 0 else int(255 * (1 - d))
        return INK + (alpha,)
    return FILL + (255,)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = Path(__file__).resolve().parent.parent / "assets" / "sprites" / "ui" / "Hand.png"
    out.write_bytes(png(SIZE, SIZE, rows))
    print(out)


if __name__ == "__main__":
    main()
