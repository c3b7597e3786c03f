#!/usr/bin/env python3
"""Draws the dashboard's pictures into assets/sprites/ (commit its output):

  DashboardBacking        the dark translucent panel under the readouts, with rounded corners
  DashboardTachoDial      the rev counter's face: bezel, ticks every 500 rpm over 270 degrees
                          from 0 to 7000 (bold each 1000), the red zone from 6000
  DashboardNeedle         the needle pointing straight up from the dial's centre, with its hub
                          (the same square as the dial, so both share one rectangle and centre)
  DashboardLampWarning    white lamp symbols, tinted by their Image: a warning triangle,
  DashboardLampCritical   a circled exclamation mark,
  DashboardLampBattery    a battery with its terminals

The numbers of the dial are canvas texts, so they stay sharp at every size. Shapes are signed
distance functions, edges smoothed over one pixel. Standard library only; sprite_canvas.py writes the
PNG files.
"""

import math
import pathlib

from sprite_canvas import write_png

SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"
SWEEP, START = 270.0, -135.0  # degrees clockwise from straight up: the needle's rest and its range
MAX_RPM, RED_FROM = 7000, 6000


class Shape:
    """A signed distance (negative inside) with the box outside which it is surely positive."""

    def __init__(self, distance, box):
        self.distance, self.box = distance, box


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r_outer, r_inner):
    return Shape(lambda x, y: max(math.hypot(x - cx, y - cy) - r_outer, r_inner - math.hypot(x - cx, y - cy)),
                 (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer))


def rounded_box(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return Shape(distance, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, width_a, width_b=None):
    """A stroke from a to b whose width tapers from width_a to width_b, with round ends."""
    width_b = width_a if width_b is None else width_b

    def distance(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - (width_a + (width_b - width_a) * t) / 2
    pad = max(width_a, width_b)
    return Shape(distance, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad))


def polygon(points):
    def distance(x, y):
        best, inside = float("inf"), False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < dx * (y - ay) / dy + ax:
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(distance, (min(xs), min(ys), max(xs), max(ys)))


def arc_band(cx, cy, r_outer, r_inner, from_deg, to_deg):
    """Part of a ring between two angles, in degrees clockwise from straight up (image y down)."""
    def distance(x, y):
        radial = max(math.hypot(x - cx, y - cy) - r_outer, r_inner - math.hypot(x - cx, y - cy))
        angle = math.degrees(math.atan2(x - cx, cy - y))
        outside = max(from_deg - angle, angle - to_deg) * math.pi / 180 * math.hypot(x - cx, y - cy)
        return max(radial, outside)
    return Shape(distance, (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer))


def at_angle(cx, cy, radius, degrees):
    """The point at `radius` from the centre, `degrees` clockwise from straight up (image y down)."""
    return cx + radius * math.sin(math.radians(degrees)), cy - radius * math.cos(math.radians(degrees))


ERASE = None  # a layer colour that cuts its shape out of what lies below


def render(width, height, layers):
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
    for shape, rgba in layers:
        x0, y0, x1, y1 = shape.box
        for py in range(max(0, int(y0) - 2), min(height, int(y1) + 3)):
            for px in range(max(0, int(x0) - 2), min(width, int(x1) + 3)):
                cover = max(0.0, min(1.0, 0.5 - shape.distance(px + 0.5, py + 0.5)))
                if cover <= 0:
                    continue
                colour = pixels[py * width + px]
                if rgba is ERASE:
                    colour[3] *= 1 - cover
                    continue
                cover *= rgba[3]
                out_alpha = cover + colour[3] * (1 - cover)
                for channel in range(3):
                    mixed = rgba[channel] * cover + colour[channel] * colour[3] * (1 - cover)
                    colour[channel] = mixed / out_alpha if out_alpha else 0.0
                colour[3] = out_alpha
    return [bytes(round(c * 255) for p in pixels[row * width:(row + 1) * width] for c in p) for row in range(height)]



def backing(width=1200, height=208):
    return [(rounded_box(0, 0, width, height, 44), (0.55, 0.6, 0.7, 0.55)),
            (rounded_box(4, 4, width - 4, height - 4, 40), (0.035, 0.045, 0.075, 0.78))]


def tacho_dial(size=336):
    c = size / 2
    layers = [(circle(c, c, c - 1), (0.62, 0.66, 0.74, 1)), (circle(c, c, c - 7), (0.2, 0.22, 0.27, 1)),
              (circle(c, c, c - 11), (0.04, 0.05, 0.08, 0.94)),
              (arc_band(c, c, c - 18, c - 34, START + SWEEP * RED_FROM / MAX_RPM, START + SWEEP), (0.9, 0.16, 0.12, 1))]
    for step in range(MAX_RPM // 500 + 1):
        degrees = START + SWEEP * step * 500 / MAX_RPM
        major = step % 2 == 0
        inner = c - (46 if major else 34)
        ax, ay = at_angle(c, c, inner, degrees)
        bx, by = at_angle(c, c, c - 18, degrees)
        layers.append((segment(ax, ay, bx, by, 6 if major else 3), (0.95, 0.96, 1, 1)))
    return layers


def needle(size=336):
    c = size / 2
    tip_x, tip_y = at_angle(c, c, c - 24, 0)
    tail_x, tail_y = at_angle(c, c, 26, 180)
    return [(segment(tail_x, tail_y, tip_x, tip_y, 11, 3), (1, 0.3, 0.12, 1)),
            (circle(c, c, 17), (0.12, 0.13, 0.16, 1)), (ring(c, c, 17, 13), (0.6, 0.63, 0.7, 1)),
            (circle(c, c, 5), (1, 0.3, 0.12, 1))]


WHITE = (1, 1, 1, 1)


def exclamation(cx, top, bottom, width):
    return [(segment(cx, top, cx, bottom - width * 1.6, width * 1.1, width * 0.8), ERASE),
            (circle(cx, bottom - width * 0.4, width * 0.6), ERASE)]


def lamp_warning(size=96):
    triangle = polygon([(size / 2, 8), (size - 5, size - 10), (5, size - 10)])
    return [(Shape(lambda x, y: triangle.distance(x, y) - 4, triangle.box), WHITE),
            *exclamation(size / 2, 34, size - 20, 9)]


def lamp_critical(size=96):
    c = size / 2
    return [(ring(c, c, c - 3, c - 12), WHITE), (circle(c, c, c - 18), WHITE), *exclamation(c, 28, size - 26, 8)]


def lamp_battery(size=96):
    return [(rounded_box(6, 24, size - 6, size - 14, 8), WHITE),
            (rounded_box(18, 14, 34, 26, 3), WHITE), (rounded_box(size - 34, 14, size - 18, 26, 3), WHITE),
            (segment(18, 52, 38, 52, 7), ERASE), (segment(28, 42, 28, 62, 7), ERASE),
            (segment(size - 38, 52, size - 18, 52, 7), ERASE)]


def main():
    SPRITES.mkdir(parents=True, exist_ok=True)
    sprites = {"DashboardBacking": (1200, 208, backing()), "DashboardTachoDial": (336, 336, tacho_dial()),
               "DashboardNeedle": (336, 336, needle()), "DashboardLampWarning": (96, 96, lamp_warning()),
               "DashboardLampCritical": (96, 96, lamp_critical()), "DashboardLampBattery": (96, 96, lamp_battery())}
    for name, (width, height, layers) in sprites.items():
        write_png(SPRITES / (name + ".png"), render(width, height, layers))
        print(SPRITES / (name + ".png"))


if __name__ == "__main__":
    main()
