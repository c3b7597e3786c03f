"""Reads the pixels of a PNG screenshot with the standard library alone (8-bit RGB or RGBA)."""
import struct
import zlib


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def rows(path):
    """The image's rows of bytes, unfiltered, and the bytes per pixel."""
    with open(path, 'rb') as file:
        data = file.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path} is no PNG file')
    position, compressed = 8, b''
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f'{path}: only 8-bit RGB(A) without interlacing is read here')
            step = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            compressed += body
        position += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * step
    previous = bytearray(stride)
    result = []
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for index in range(stride):
            left = line[index - step] if index >= step else 0
            up = previous[index]
            up_left = previous[index - step] if index >= step else 0
            if kind == 1:
                line[index] = (line[index] + left) & 0xFF
            elif kind == 2:
                line[index] = (line[index] + up) & 0xFF
            elif kind == 3:
                line[index] = (line[index] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[index] = (line[index] + _paeth(left, up, up_left)) & 0xFF
        result.append(bytes(line))
        previous = line
    return result, step


def distinct_colours(path, every=4):
    """How many different colours a grid of every n-th pixel holds (about 1 for a blank screen)."""
    lines, step = rows(path)
    colours = set()
    for line in lines[::every]:
        for index in range(0, len(line), step * every):
            colours.add(line[index:index + 3])
    return len(colours)
