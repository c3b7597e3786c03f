"""Writes 8-bit RGBA PNG files from rows of bytes, for the sprite generators. Standard library only."""

import struct
import zlib


def write_png(path, rows):
    """rows: one bytes object per row, top row first, four bytes (RGBA) per pixel."""
    width, height = len(rows[0]) // 4, len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))
