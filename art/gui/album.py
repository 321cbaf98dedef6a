"""The wildlife album: an open field journal. The game lays the creatures out on it."""

import math
import random

from gui.materials import box, fir, peaks, save_picture, shadow
from palette import (BERRY, CREAM, DUSK, INK, LAKE, LEAF, OCHRE, PARCHMENT, PINE, RIDGE, RUST, SAGE, SAND, SKY, YELLOW,
                     dark, mix)
from svg import circle, clip, ellipse, group, linear, path, place, rect, stroke

PAGES = "M-496 -340Q-200 -356 0 -338Q200 -356 496 -340V344Q200 334 0 350Q-200 334 -496 344Z"


def wash(colour, strength=0.5):
    """The colour as watercolour on the page."""
    return mix(CREAM, colour, strength)


def flower(dice, x):
    height, lean = dice.uniform(34, 92), dice.uniform(-12, 12)
    petal = wash(dice.choice((YELLOW, RUST, DUSK, RIDGE)), 0.8)
    head = "".join(place(ellipse(0, -5.5, 3, 5, petal), turn=turn)
                   for turn in range(0, 360, 60)) + circle(0, 0, 3, OCHRE)
    return place(stroke(f"M0 0q0 {-height / 2:.0f} {lean:.0f} {-height:.0f}", wash(PINE, 0.65), 1.8)
                 + path("M0 -12q12 -6 13 -22q-13 6 -13 22", wash(PINE, 0.6)) + place(head, lean, -height), x, 352)


def meadow():
    dice = random.Random(8)
    firs = [fir(x + dice.uniform(-8, 8), 252 + dice.uniform(0, 10), dice.uniform(50, 120),
                wash(PINE, dice.uniform(0.45, 0.7)))
            for x in (*range(-490, -330, 26), *range(310, 500, 26))]
    return group(circle(150, 78, 40, wash(YELLOW, 0.55)),
                 peaks(1000, 222, 170, mix(wash(RIDGE, 0.55), SKY, 0.3), "#fffdf6", 11),
                 path("M-500 186Q-330 150 -120 190T240 186T500 176V360H-500Z", wash(LAKE, 0.4)),
                 path("M-500 226Q-260 196 -20 236T500 222V360H-500Z", wash(SAGE, 0.6)), *firs,
                 path("M-500 270Q-200 246 60 284T500 268V360H-500Z", wash(LEAF, 0.5)),
                 *(flower(dice, x + dice.uniform(-9, 9)) for x in range(-480, 490, 27) if abs(x) > 190))


def tracks():
    """A bird has walked across the page."""
    foot = stroke("M0 8V-10M0 1L-8 -7M0 1L8 -7", SAND, 2.4)
    return "".join(place(foot, -112 + 32 * step, 22 * math.sin(step * 0.7) + (9 if step % 2 else -9),
                         turn=90 + 26 * math.cos(step * 0.7)) for step in range(8))


def journal():
    leather = dark(BERRY, 0.1)
    gutter = rect(-30, -360, 60, 720, linear((INK, 0), (INK, 0.04), (INK, 0.26), (INK, 0.04), (INK, 0), across=True))
    return (shadow(box(1016, 728, 18, INK, y=4)) + box(1018, 730, 18, linear(leather, dark(leather)), y=4)
            + box(1008, 718, 14, "none", y=4, stroke=SAND, stroke_width=1.2, stroke_dasharray="6 4", opacity=0.6)
            + place(path(PAGES, dark(SAND)), y=8) + place(path(PAGES, PARCHMENT), y=6) + place(path(PAGES, SAND), y=2)
            + clip(path(PAGES, "#000"), box(1000, 720, 0, CREAM), meadow(), gutter))


def render():
    save_picture("wildlife/album", 1024, 768, journal())
    save_picture("wildlife/tracks", 260, 90, tracks())
    save_picture("wildlife/mount", 132, 140, box(128, 136, 10, PARCHMENT, opacity=0.7),
                 box(120, 128, 7, "none", stroke=SAND, stroke_width=1.3, stroke_dasharray="5 4"))
