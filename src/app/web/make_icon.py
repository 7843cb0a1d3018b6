#!/usr/bin/env python3
"""Writes the home-screen icon at the sizes given: a dark door with a lit keyhole.

    make_icon.py OUT_DIR 192 512   ->  OUT_DIR/icon-192.png, OUT_DIR/icon-512.png
"""
import struct
import sys
import zlib


def pixel(u, v):
    bg = (11, 6, 6)
    # The door: a tall panel with a rounded top, inside the safe zone of a maskable icon.
    in_door = 0.30 < u < 0.70 and 0.22 < v < 0.84 and (v > 0.36 or (u - 0.5) ** 2 + (v - 0.36) ** 2 < 0.2 ** 2)
    if not in_door:
        return bg
    # The keyhole: a circle over a wedge, lit from behind.
    hole = (u - 0.5) ** 2 + (v - 0.52) ** 2 < 0.045 ** 2 or (0.52 <= v < 0.66 and abs(u - 0.5) < 0.012 + (v - 0.52) * 0.22)
    if hole:
        return (236, 196, 120)
    edge = min(u - 0.30, 0.70 - u, 0.84 - v) < 0.018
    return (92, 18, 16) if edge else (46, 14, 12)


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel((x + 0.5) / size, (y + 0.5) / size))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    for s in sys.argv[2:]:
        with open(f"{out}/icon-{s}.png", "wb") as f:
            f.write(png(int(s)))


if __name__ == "__main__":
    main()
