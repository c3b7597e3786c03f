#!/usr/bin/env python3
"""Draws the vehicle chooser's pictures into assets/sprites/ (commit its output):

  VehicleBuggy   the orange buggy from the side: low body, roll cage, big wheels
  VehicleTruck   the blue truck from the side: cab, load bed, six-spoke wheels

Each is a 256 x 128 side view in the vehicle's own colours on a transparent ground, drawn from
rectangles, polygons and circles tested per sample on a 3 x 3 grid in each pixel.
Standard library only; sprite_canvas.py draws and writes them.
"""

import math
import pathlib

from sprite_canvas import render, write_png

WIDTH, HEIGHT, SAMPLES = 256, 128, 3
SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r, inner=0.0):
    return lambda x, y: inner <= math.hypot(x - cx, y - cy) <= r


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def bar(ax, ay, bx, by, width):
    def near(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return near


def wheel(cx, cy, r, tyre, rim):
    return [(circle(cx, cy, r), tyre), (circle(cx, cy, r * 0.55), rim), (circle(cx, cy, r * 0.2), tyre)]


def buggy():
    orange, dark, cage, rim = (0.95, 0.55, 0.1, 1), (0.1, 0.1, 0.1, 1), (0.9, 0.9, 0.85, 1), (0.55, 0.55, 0.58, 1)
    body = polygon([(22, 78), (40, 62), (200, 60), (236, 70), (238, 88), (20, 90)])
    return [(bar(80, 62, 110, 24, 6), cage), (bar(110, 24, 168, 24, 6), cage), (bar(168, 24, 184, 62, 6), cage),
            (bar(130, 24, 140, 62, 5), cage), (body, orange), (box(60, 66, 196, 72), (1, 0.72, 0.35, 1)),
            *wheel(62, 94, 27, dark, rim), *wheel(198, 94, 27, dark, rim)]


def truck():
    blue, dark, grey, glass = (0.2, 0.45, 0.8, 1), (0.12, 0.12, 0.14, 1), (0.75, 0.75, 0.78, 1), (0.7, 0.85, 0.95, 1)
    cab = polygon([(150, 86), (150, 30), (196, 30), (226, 58), (240, 62), (240, 90), (150, 90)])
    window = polygon([(160, 38), (192, 38), (214, 58), (160, 58)])
    bed = box(16, 56, 148, 90)
    return [(bed, grey), (box(16, 52, 148, 58), blue), (cab, blue), (window, glass), (box(14, 86, 242, 94), dark),
            *wheel(60, 96, 24, dark, grey), *wheel(196, 96, 24, dark, grey)]


def main():
    SPRITES.mkdir(parents=True, exist_ok=True)
    for name, layers in {"VehicleBuggy": buggy(), "VehicleTruck": truck()}.items():
        write_png(SPRITES / (name + ".png"), render(WIDTH, HEIGHT, layers, SAMPLES))
        print(SPRITES / (name + ".png"))


if __name__ == "__main__":
    main()
