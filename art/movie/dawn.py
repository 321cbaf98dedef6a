"""One frame of the intro. The view sinks and drifts to the right, and the nearer a layer is, the farther it moves."""

from random import seed

from movie.lark import lark
from movie.timing import LARK_LANDS, SECONDS, progress
from palette import CREAM, DUSK, LEAF, NIGHT, PINE, RIDGE, SAND, YELLOW, dark, light, mix
from scenes.land import cloud, hill, mountain, patch, rock, sky, stars, sun
from scenes.plants import bush, clump, daisy, fir, forest, lupine, meadow, tuft
from scenes.props import TIMBER, finger_board, log
from svg import define, group, linear, place, rect, tag

# How far the nearest layer travels.
TRAVEL_X, TRAVEL_Y = 190, 330
PERCH_X, PERCH_Y = 690, 440


def heavens(day):
    colours = zip((NIGHT, "#2a3560", "#55497a", "#b5706a"), ("#6fa9c8", "#b4d2d6", "#f6d9a8", "#f7b877"))
    clouds = "".join(cloud(x + 30 * day, y, width, mix("#6a5a86", "#fff0d6", day), mix("#8a6280", "#f3bf9a", day))
                     for x, y, width in ((130, 190, 210), (560, 110, 170), (890, 170, 230)))
    return (sky(470, *(mix(early, late, day) for early, late in colours))
            + group(stars(170, 400), opacity=max(1 - 1.8 * day, 0))
            + sun(410, 500 - 215 * day, 40, mix(DUSK, "#fff0bd", day)) + clouds)


def ridges(day):
    """The distant layers, each with its nearness from 0 to 1."""
    haze = mix("#5d5178", "#f3d2a6", day)
    snow = mix("#8886ab", "#ffe9cf", day)

    def tone(colour, darkness):
        return mix(mix(colour, NIGHT, darkness), colour, day)

    far, near = tone(mix(RIDGE, DUSK, 0.3), 0.6), tone(RIDGE, 0.7)
    return [
        (0.08, mountain(150, 270, 640, 500, far, haze, sunlit=snow)
         + mountain(560, 320, 560, 500, far, haze, sunlit=snow)
         + rect(-20, 420, 1060, 160, linear((haze, 0), haze, haze))),
        (0.16, mountain(790, 200, 760, 530, near, haze, sunlit=snow)
         + mountain(-20, 310, 620, 530, near, haze, 0.2, snow)),
        (0.28, forest([(-80, 450), (200, 475), (450, 500), (760, 480), (1060, 440)], 22, tone("#8aa39c", 0.75), haze)),
        (0.44, forest([(-110, 530), (160, 505), (480, 545), (800, 540), (1060, 490)], 34, tone("#5c8876", 0.8), haze)),
        (0.62, forest([(-140, 530), (130, 570), (460, 610), (800, 590), (1060, 550)], 52, tone("#386a52", 0.8),
                      tone("#8fae80", 0.8))),
    ]


def clearing():
    trail = patch([(470, 640), (440, 668), (470, 704), (380, 790), (620, 790), (570, 706), (490, 666), (492, 640)],
                  linear(light(SAND), dark(SAND, 0.15)))
    return (hill([(-200, 610), (120, 630), (480, 642), (800, 622), (1060, 630)], "#b3bd68", LEAF, PINE)
            + meadow(420, -190, 640, 1040, 780) + trail + fir(170, 670, 230) + fir(50, 720, 430, dark(PINE, 0.12))
            + fir(-110, 700, 340) + fir(990, 700, 380, dark(PINE, 0.1)) + bush(900, 720, 130) + rock(260, 720, 80, 40))


def signpost():
    boards = finger_board(6, 28, "EAGLE PEAK", turn=-3, width=124) + finger_board(-4, 66, "TRAILHEAD", True, 2, 118)
    return (log(PERCH_X, 790, 790 - PERCH_Y, 40, -90, TIMBER) + place(boards, PERCH_X, PERCH_Y + 8, 1.9)
            + clump(lupine, 800, 780, 6, 140) + clump(daisy, 630, 775, 6, 70, YELLOW) + tuft(700, 785, 80)
            + clump(lupine, 150, 785, 5, 120) + clump(daisy, 290, 785, 5, 60, CREAM))


def twilight(day):
    """A filter that dims a drawing in daylight colours to what the early light shows of it."""
    red, green, blue = (early + (1 - early) * day for early in (0.14, 0.18, 0.4))
    matrix = f"{red:.3f} 0 0 0 0  0 {green:.3f} 0 0 0  0 0 {blue:.3f} 0 0  0 0 0 1 0"
    return define("filter", tag("feColorMatrix", values=matrix), color_interpolation_filters="sRGB")


def picture(now):
    # The same dice in every frame keep each tree where it was.
    seed(4)
    day = progress(now, -0.6, 5.6)
    to_go = 1 - progress(now, -1, LARK_LANDS)

    def layer(nearness, drawing):
        return place(drawing, TRAVEL_X * nearness * to_go, TRAVEL_Y * nearness * to_go)

    distance = heavens(day) + "".join(layer(*ridge) for ridge in ridges(day))
    near = layer(0.8, clearing()) + layer(1, signpost()) + lark(now, PERCH_X, PERCH_Y + 9)
    darkness = 1 - progress(now, 0, 0.7) + progress(now, SECONDS - 0.6, SECONDS - 0.05)
    return distance + group(near, filter=twilight(day)) + rect(0, 0, 1024, 768, "#000", opacity=darkness)
