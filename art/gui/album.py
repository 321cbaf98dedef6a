"""The wildlife album: an open field journal. The game lays the creatures out on it."""

import random

from gui.materials import box, fir, ridge, save_picture, shadow
from palette import BERRY, CREAM, DUSK, INK, LAKE, LEAF, OCHRE, PARCHMENT, PINE, RIDGE, RUST, SAGE, SAND, YELLOW, dark, mix
from svg import circle, clip, ellipse, group, linear, path, place, rect, stroke

# The spine lies between the third and the fourth column of creatures.
SPINE = -7
PAGES = "M-496 -340Q-200 -356 -7 -338Q200 -356 496 -340V344Q200 334 -7 350Q-200 334 -496 344Z"


def wash(colour, strength=0.5):
    """The colour as watercolour on the page."""
    return mix(CREAM, colour, strength)


def flower(dice, x):
    height, lean = dice.uniform(34, 92), dice.uniform(-12, 12)
    petal = wash(dice.choice((YELLOW, RUST, DUSK, RIDGE)), 0.8)
    head = "".join(place(ellipse(0, -5.5, 3, 5, petal), turn=turn) for turn in range(0, 360, 60)) + circle(0, 0, 3, OCHRE)
    return place(stroke(f"M0 0q0 {-height / 2:.0f} {lean:.0f} {-height:.0f}", wash(PINE, 0.65), 1.8)
                 + path("M0 -12q12 -6 13 -22q-13 6 -13 22", wash(PINE, 0.6)) + place(head, lean, -height), x, 352)


def meadow():
    dice = random.Random(8)
    firs = [fir(x + dice.uniform(-8, 8), 252 + dice.uniform(0, 10), dice.uniform(50, 120), wash(PINE, dice.uniform(0.45, 0.7)))
            for x in (*range(-490, -330, 26), *range(310, 500, 26))]
    return group(circle(215, 108, 44, wash(YELLOW, 0.55)), ridge(1000, 170, 110, 360, wash(RIDGE, 0.3), 11, 105),
                 ridge(1000, 212, 66, 360, wash(LAKE, 0.35), 6, 80),
                 path("M-500 226Q-260 196 -20 236T500 222V360H-500Z", wash(SAGE, 0.6)), *firs,
                 path("M-500 270Q-200 246 60 284T500 268V360H-500Z", wash(LEAF, 0.5)),
                 *(flower(dice, x + dice.uniform(-9, 9)) for x in range(-480, 490, 27) if abs(x) > 190))


def journal():
    leather = dark(BERRY, 0.1)
    gutter = rect(SPINE - 46, -360, 92, 720, linear((INK, 0), (INK, 0.04), (INK, 0.26), (INK, 0.04), (INK, 0), across=True))
    return (shadow(box(1016, 728, 18, INK, y=4)) + box(1018, 730, 18, linear(leather, dark(leather)), y=4)
            + box(1008, 718, 14, "none", y=4, stroke=SAND, stroke_width=1.2, stroke_dasharray="6 4", opacity=0.6)
            + place(path(PAGES, dark(SAND)), y=8) + place(path(PAGES, PARCHMENT), y=6) + place(path(PAGES, SAND), y=2)
            + clip(path(PAGES, "#000"), box(1000, 720, 0, CREAM), meadow(), gutter))


def render():
    save_picture("wildlife/album", 1024, 768, journal())
    save_picture("wildlife/mount", 148, 148, box(144, 140, 10, PARCHMENT, opacity=0.55),
                 box(136, 132, 7, "none", stroke=SAND, stroke_width=1.3, stroke_dasharray="5 4"))
