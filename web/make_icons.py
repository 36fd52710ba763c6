#!/usr/bin/env python3
"""Draws the web app's icons (192 and 512 pixels square): a board tile under a banner on the marches'
green, as plain PNG files, so the site needs no image tools to build."""
import struct
import sys
import zlib


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def colour_at(u, v):
    """The icon at (u, v) in 0..1, v downwards."""
    background = (36, 51, 31)
    # A board tile seen from above at an angle: a diamond, its lit top and darker side.
    top = [(0.5, 0.52), (0.84, 0.68), (0.5, 0.84), (0.16, 0.68)]
    side = [(0.16, 0.68), (0.5, 0.84), (0.84, 0.68), (0.84, 0.74), (0.5, 0.90), (0.16, 0.74)]
    pole = abs(u - 0.5) < 0.022 and 0.16 < v < 0.70
    banner = [(0.52, 0.18), (0.80, 0.26), (0.52, 0.36)]
    if inside_polygon(u, v, banner):
        return (201, 76, 52)
    if pole:
        return (233, 228, 207)
    if inside_polygon(u, v, top):
        return (128, 166, 92)
    if inside_polygon(u, v, side):
        return (84, 110, 60)
    return background


def png(size):
    rows = []
    samples = 3  # per axis, for smooth edges
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    for k in range(3):
                        acc[k] += c[k]
            row.extend(round(a / samples**2) for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    for size in (192, 512):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
