#!/usr/bin/env python3
"""Draws the score display's sprites into assets/sprites/ (commit its output):

  ScoreCoin   the coin beside the score: a gold disc with a darker rim and a raised star
  HudDisc     a white disc with a soft edge, tinted in the scene (the level number's badge)
  HudRibbon   a white band whose ends fade out, tinted in the scene (the banners' backing; it
              stretches sideways without showing it)
  ScorePanelBacking  a white rounded rectangle the size of the score panel (340 x 136 canvas
              units), tinted in the scene, so its corners stay round as the canvas scales

Shapes are tested per sample on a 4x4 grid in each pixel, so the edges are smooth.
Standard library only; sprite_canvas.py draws and writes them.
"""

import math
import pathlib

from sprite_canvas import render, write_png

SAMPLES = 4
SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"


def star(x, y, cx=32, cy=32, outer=15, inner=6.5):
    """A five-pointed star, point up, in a 64 unit square with y running down."""
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r > outer:
        return False
    angle = (math.atan2(dx, -dy) + 2 * math.pi) % (2 * math.pi / 5)
    half = math.pi / 5
    # The star's edge runs straight from an outer point (angle 0) to the next inner corner.
    t = abs(angle - half) / half  # 1 at a point, 0 at an inner corner
    ox, oy = outer, 0.0
    ix, iy = inner * math.cos(half), inner * math.sin(half)
    # Distance to the edge along this direction: intersect the ray with the point-to-corner line.
    a = half * (1 - t)
    ux, uy = math.cos(a), math.sin(a)
    ex, ey = ix - ox, iy - oy
    denominator = ux * ey - uy * ex
    edge = (ox * ey - oy * ex) / denominator if denominator else outer
    return r <= edge


def ring(outer, inner, cx=32, cy=32):
    return lambda x, y: inner <= math.hypot(x - cx, y - cy) <= outer


def disc(radius, cx=32, cy=32):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def shine(x, y):
    """A light crescent on the coin's upper left."""
    return math.hypot(x - 32, y - 32) <= 25 and math.hypot(x - 36, y - 36) > 25


def soft_disc(size):
    """White, opaque to two pixels inside its edge, then fading out."""
    rows = []
    centre, radius = size / 2, size / 2 - 1
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = math.hypot(px + 0.5 - centre, py + 0.5 - centre)
            alpha = min(1.0, max(0.0, (radius - r) / 2.0))
            row += bytes((255, 255, 255, round(alpha * 255)))
        rows.append(bytes(row))
    return rows


def ribbon(width, height):
    """White, opaque in the middle, fading out over the outer sixth at each end."""
    rows = []
    fade = width / 6
    for py in range(height):
        row = bytearray()
        for px in range(width):
            edge = min(px + 0.5, width - px - 0.5)
            alpha = min(1.0, edge / fade)
            alpha = alpha * alpha * (3 - 2 * alpha)  # smooth, no visible step where the fade ends
            row += bytes((255, 255, 255, round(alpha * 255)))
        rows.append(bytes(row))
    return rows


def rounded_rectangle(width, height, radius):
    """White, with round corners whose edge is smoothed over a pixel."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            dx = max(radius - x, 0, x - (width - radius))
            dy = max(radius - y, 0, y - (height - radius))
            alpha = min(1.0, max(0.0, radius - math.hypot(dx, dy) + 0.5))
            row += bytes((255, 255, 255, round(alpha * 255)))
        rows.append(bytes(row))
    return rows



def main():
    rim, gold, light, deep = (0.55, 0.33, 0.05, 1), (1.0, 0.78, 0.18, 1), (1.0, 0.93, 0.6, 0.55), (0.8, 0.52, 0.06, 1)
    sprites = {
        "ScoreCoin": render(64, 64, [(disc(31), rim), (disc(27), gold), (shine, light), (ring(23, 21.5), deep),
                                     (star, deep)], SAMPLES),
        "HudDisc": soft_disc(64),
        "HudRibbon": ribbon(256, 16),
        "ScorePanelBacking": rounded_rectangle(340, 136, 22),
    }
    SPRITES.mkdir(parents=True, exist_ok=True)
    for name, rows in sprites.items():
        write_png(SPRITES / (name + ".png"), rows)
        print(SPRITES / (name + ".png"))


if __name__ == "__main__":
    main()
