"""The meadowlark: in flight, and on its perch."""

from math import cos, pi, sin

from movie.timing import LARK_ENTERS, LARK_LANDS, LARK_SINGS, SONG_ENDS, progress
from objects import thing
from palette import CREAM, YELLOW, dark
from svg import circle, group, path, place, stroke

SIZE = 124
WINGBEATS_A_SECOND = 4
FEATHER = "#94703f"
STRIPE = "#4f351f"

BODY = (path("M-26 -1L-58 2L-56 10L-50 14L-22 12Z", "#6b4a2e") + stroke("M-54 11L-28 9", CREAM, 2)
        + path("M-32 4C-14 -12 6 -14 20 -14C26 -25 44 -24 47 -12C47 -2 40 4 34 9C18 26 -12 24 -32 9Z", "#e9dcbc")
        + path("M47 -9C45 -1 40 4 34 9C22 22 0 24 -16 18C6 14 22 4 32 -6Z", YELLOW)
        + path("M27 -2Q32 4 40 3L34 10Q27 7 25 0Z", "#2b2226")
        + path("M-32 4C-14 -12 6 -14 21 -14C22 0 -2 10 -32 7Z", FEATHER)
        + path("M21 -15C28 -25 41 -24 46 -15Q34 -21 21 -15ZM22 -10L36 -14V-11L22 -7Z", STRIPE)
        + path("M45 -15L63 -9L46 -7Z", "#7d7f86") + circle(38, -12.5, 2.3, "#1d1719")
        + circle(38.7, -13.3, 0.7, "#fff"))
WING = "M16 0C24 -22 12 -46 -20 -64L-18 -53L-26 -52L-21 -42L-28 -39L-21 -30L-26 -24L-19 -17L-22 -10L-14 0Z"
QUILLS = stroke("M8 -24Q0 -42 -14 -52M6 -18L-18 -39M4 -12L-18 -25M2 -6L-15 -12", STRIPE, 1.7)


def in_flight(now):
    lift = 0.2 + 0.85 * cos(2 * pi * WINGBEATS_A_SECOND * (now - LARK_LANDS))
    spread = f"translate(0 -5) scale(1 {lift:.3f})"
    far_wing = place(group(path(WING, dark(FEATHER, 0.35)), transform=spread), 10, -2, 0.9)
    return far_wing + BODY + group(path(WING, dark(FEATHER, 0.08)), QUILLS, transform=spread)


def perched(now):
    """With its feet at the origin. It dips as it lands, and throws its head back to sing."""
    dip = sin(pi * progress(now, LARK_LANDS - 0.05, LARK_LANDS + 0.4))
    singing = progress(now, LARK_SINGS - 0.2, LARK_SINGS) - progress(now, SONG_ENDS - 0.1, SONG_ENDS + 0.2)
    return place(thing("meadowlark", -6, -0.47 * SIZE, SIZE), turn=12 * dip - singing * (7 + 1.5 * sin(30 * now)))


def lark(now, perch_x, perch_y):
    if now >= LARK_LANDS:
        return place(perched(now), perch_x, perch_y)
    if now < LARK_ENTERS:
        return ""
    # It comes out of the distance in a shallow swoop, slows, and rears up to land.
    flown = (now - LARK_ENTERS) / (LARK_LANDS - LARK_ENTERS)
    left = (1 - flown) ** 1.35
    x = perch_x - 10 - left * (perch_x + 60)
    y = perch_y - 0.47 * SIZE - 250 * left + 46 * sin(2 * pi * left) * left - 60 * sin(pi * left)
    rearing = progress(now, LARK_LANDS - 0.7, LARK_LANDS)
    return place(in_flight(now), x, y, SIZE / 100 * (1 - 0.62 * left), 6 - 46 * rearing)
