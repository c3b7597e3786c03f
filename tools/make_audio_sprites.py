#!/usr/bin/env python3
"""Draws the audio switches' icons into assets/sprites/ (commit its output):

  SpeakerOn, SpeakerMuted            the settings panel's switch: a dark speaker on a light disc
  PauseSpeakerOn, PauseSpeakerMuted  the pause menu's switch: a white speaker, no background

A speaker that is on sends out two sound waves; a muted one has a cross beside it. Shapes are
tested per sample on a 4x4 grid in each pixel, so the edges are smooth at 64 pixels.
Standard library only; sprite_canvas.py draws and writes them.
"""

import math
import pathlib

from sprite_canvas import render, write_png

SIZE = 64
SAMPLES = 4
SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"


def speaker(x, y):
    """The speaker's box and cone, in a 64 unit square with y running down."""
    box = 12 <= x <= 22 and 25 <= y <= 39
    cone_half_height = 7 + (x - 22) * (13 / 12)  # widens from the box to the mouth
    cone = 22 <= x <= 34 and abs(y - 32) <= cone_half_height
    return box or cone


def waves(x, y):
    """Two arcs in front of the cone."""
    dx, dy = x - 30, y - 32
    if dx <= 0 or abs(math.atan2(dy, dx)) > math.radians(50):
        return False
    r = math.hypot(dx, dy)
    return 9 <= r <= 13 or 17 <= r <= 21


def cross(x, y):
    """An X beside the cone."""
    cx, cy, half, width = 46, 32, 8, 2.6
    if abs(x - cx) > half + 1 or abs(y - cy) > half + 1:
        return False
    u, v = x - cx, y - cy
    return abs(u - v) <= width or abs(u + v) <= width


def disc(x, y):
    return math.hypot(x - 32, y - 32) <= 30


def main():
    light, dark, white, red = (0.93, 0.93, 0.9, 1), (0.15, 0.17, 0.2, 1), (1, 1, 1, 1), (0.85, 0.2, 0.18, 1)
    sprites = {
        "SpeakerOn": [(disc, light), (speaker, dark), (waves, dark)],
        "SpeakerMuted": [(disc, light), (speaker, dark), (cross, red)],
        "PauseSpeakerOn": [(speaker, white), (waves, white)],
        "PauseSpeakerMuted": [(speaker, white), (cross, white)],
    }
    SPRITES.mkdir(parents=True, exist_ok=True)
    for name, layers in sprites.items():
        write_png(SPRITES / (name + ".png"), render(SIZE, SIZE, layers, SAMPLES))
        print(SPRITES / (name + ".png"))


if __name__ == "__main__":
    main()
