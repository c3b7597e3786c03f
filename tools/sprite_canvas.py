"""For the sprite generators: shapes drawn with supersampled coverage into rows of RGBA bytes, and
those rows written as 8-bit RGBA PNG files. Standard library only."""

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


def render(width, height, layers, samples):
    """layers: (shape, rgba) drawn in order, a shape telling whether a point (x, y) in pixels lies
    inside it; each pixel is sampled samples x samples times. Returns rows of RGBA bytes, top first."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            colour = [0.0, 0.0, 0.0, 0.0]
            for shape, rgba in layers:
                hits = sum(
                    shape(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples)
                    for sx in range(samples)
                    for sy in range(samples)
                )
                cover = hits / (samples * samples) * rgba[3]
                out_alpha = cover + colour[3] * (1 - cover)
                for channel in range(3):
                    mixed = rgba[channel] * cover + colour[channel] * colour[3] * (1 - cover)
                    colour[channel] = mixed / out_alpha if out_alpha else 0.0
                colour[3] = out_alpha
            row += bytes(round(c * 255) for c in colour)
        rows.append(bytes(row))
    return rows
