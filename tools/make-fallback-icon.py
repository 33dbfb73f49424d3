#!/usr/bin/env python3
"""Writes src/vault/app_icon_fallback.png: the 128x128 icon built into the host when
the asset generator's web/public/icons/app.png is not there (a build without assets).
A teal rounded square with a small white shop front; deterministic."""
import struct
import zlib
from pathlib import Path

SIZE = 128
TEAL = (13, 107, 99, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def pixel(x, y):
    px, py = x + 0.5, y + 0.5
    if not inside_rounded(px, py, 4, 4, 124, 124, 26):
        return CLEAR
    awning = 34 <= py <= 52 and 28 <= px <= 100
    front = 52 <= py <= 96 and 36 <= px <= 92
    door = 66 <= py <= 96 and 56 <= px <= 72
    if (awning or front) and not door:
        return WHITE
    return TEAL


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    out = Path(__file__).resolve().parent.parent / "src" / "vault" / "app_icon_fallback.png"
    out.write_bytes(png)
    print(f"{out}: {len(png)} bytes")


if __name__ == "__main__":
    main()
