"""The logo, the start-up pictures, the main menu's signpost and the reward. The lettering needs fonts-urw-base35."""

import math
import random

from gui.materials import BRASS, TIMBER, box, emblem, fir, peaks, picture, plank, save_picture, shadow, treeline
from gui.panels import gold_star, rays, sign
from palette import (BERRY, CREAM, DEEP_PINE, DUSK, INK, LEAF, NIGHT, OCHRE, PINE, RIDGE, SAGE, SAND,
                     YELLOW, dark, light, mix)
from svg import circle, clip, ellipse, group, linear, path, place, radial, rect, save_jpeg, stroke, tag

SCENE = (1024, 768)


def lettering(words, size, y, fill, edge=INK):
    """Raised letters on the baseline y."""
    def line(colour, rim=0, drop=0):
        return tag("text", words, y=y + drop, font_family="URW Bookman", font_weight=600, font_style="italic",
                   font_size=size, text_anchor="middle", fill=colour, stroke=colour if rim else None, stroke_width=rim,
                   stroke_linejoin="round")

    rim = size / 7
    return (shadow(line(INK, rim), 4, size / 9) + line(edge, rim, size / 16) + line(edge, rim)
            + line(dark(OCHRE, 0.25), 0, size / 34) + line(fill))


def logo():
    gold = linear(light(CREAM, 0.6), light(YELLOW, 0.3), YELLOW, OCHRE)
    subtitle = tag("text", "TRAIL WARDEN", x=2, y=11, font_family="Cabin", font_weight=700, font_size=30,
                   letter_spacing=3,
                   text_anchor="middle", fill=CREAM)
    sprig = group(frond(104, DEEP_PINE, 9), stroke=DEEP_PINE, stroke_width=4, stroke_linejoin="round") + frond(104,
                                                                                                               SAGE, 9)
    sprigs = "".join(place(sprig, side * 96, 22, turn=side * 78, flip=side < 0) for side in (-1, 1))
    return (sprigs + place(sign(372, 54, PINE) + subtitle, y=78) + lettering("Meadowlark", 74, -30, gold)
            + lettering("Tales", 62, 34, gold))


def frond(length, colour, pairs=14):
    """A fern that grows upwards from the origin and bends to the right."""
    leaves = []
    for index in range(1, pairs + 1):
        along = index / (pairs + 0.5)
        size = length * 0.27 * math.sin(math.pi * (0.18 + 0.78 * along)) / 30
        blade = path("M0 0Q14 -9 30 -5Q16 5 0 0Z", colour)
        pair = place(blade, scale=size, turn=-14) + place(blade, scale=size, turn=14, flip=True)
        leaves.append(place(pair, 0.2 * length * along ** 2, -length * along, turn=24 * along))
    return stroke(f"M0 0Q0 {-length / 2} {0.2 * length} {-length}", colour, length / 70) + "".join(leaves)


def studio():
    ferns = "".join(place(frond(length, colour), 0, 26, turn=turn, flip=turn < 0) for length, colour, turn in
                    ((128, LEAF, -36), (128, LEAF, 36), (176, SAGE, 0)))
    mark = circle(0, -62, 124, dark(DEEP_PINE, 0.2), stroke=BRASS, stroke_width=5) + place(ferns, -4)
    return (box(*SCENE, 0, radial(PINE, DEEP_PINE, dark(DEEP_PINE, 0.3))) + place(mark, y=-30)
            + lettering("Fernhollow", 68, 126, CREAM, dark(DEEP_PINE, 0.4)))


def valley(sky, heavens, rock, snow, forest):
    """A lake below mountains. It mirrors the last of the colours `sky`, in which the mist is painted too."""
    mist = rect(-512, 130, 1024, 122, linear((sky[-1], 0), (sky[-1], 0.55)))
    shore = mix(rock, forest, 0.6)
    land = (peaks(1024, 250, 260, rock, snow, 23) + mist + peaks(1024, 250, 110, mix(rock, forest, 0.3), None, 4)
            + treeline(1024, 250, 110, shore, 1) + rect(-512, 240, 1024, 11, shore))
    ripples = "".join(stroke(f"M{x} {y}h{length}", sky[-1], 2, opacity=0.5) for x, y, length in
                      ((-150, 282, 110), (30, 296, 150), (-90, 318, 170), (120, 336, 70), (-200, 344, 90)))
    lake = (rect(-512, 250, 1024, 140, linear(sky[-1], sky[0]))
            + group(land, transform="translate(0 375) scale(1 -0.5)", opacity=0.45) + ripples)
    bank = path("M60 384Q200 380 270 356Q380 318 512 312V384Z", forest) + "".join(
        fir(x, 372, tall, forest) for x, tall in ((300, 110), (352, 180), (420, 270), (492, 350)))
    return box(*SCENE, 0, linear(*sky, sky[-1])) + heavens + lake + land + bank + place(bank, -16, 8, flip=True)


def night():
    dice = random.Random(6)
    stars = "".join(circle(dice.uniform(-512, 512), dice.uniform(-384, 120), dice.uniform(0.6, 1.7), CREAM,
                           opacity=dice.uniform(0.25, 0.85)) for _ in range(150))
    moon = circle(370, -280, 110, radial((CREAM, 0.3), (CREAM, 0))) + circle(370, -280, 32, CREAM)
    return valley((NIGHT, mix(NIGHT, RIDGE, 0.25), mix(NIGHT, RIDGE, 0.7)), stars + moon, mix(NIGHT, RIDGE, 0.42),
                  light(RIDGE, 0.15), dark(NIGHT, 0.4))


def dawn():
    sun = place(rays(620, CREAM), y=90, opacity=0.55) + circle(0, 90, 96, light(YELLOW, 0.55))
    return (valley((RIDGE, DUSK, light(YELLOW, 0.4)), sun, mix(RIDGE, BERRY, 0.12), light(DUSK, 0.7), DEEP_PINE)
            + place(logo(), y=-190, scale=1.4))


def signpost():
    def blade(x, tall, colour):
        return path(f"M{x - 5} 0Q{x} {-tall / 2} {x * 1.4:.0f} {-tall}Q{x + 4} {-tall / 2} {x + 6} 0Z", colour)

    tuft = (blade(-30, 38, PINE) + blade(26, 44, PINE) + blade(-18, 56, LEAF) + blade(14, 50, LEAF)
            + blade(-4, 38, SAGE) + blade(36, 30, LEAF) + blade(-40, 26, LEAF))
    post = place(plank(488, 34, 6, dark(TIMBER, 0.18), 0), turn=90)
    return ellipse(0, 246, 70, 8, INK, opacity=0.25) + post + place(tuft, y=250)


def ribbon(width, height, colour):
    x, y = width / 2, height / 2
    tail = (path(f"M{x - 24} {8 - y}H{x + 30}L{x + 16} 8L{x + 30} {y + 8}H{x - 24}Z", dark(colour, 0.16))
            + path(f"M{x - 24} {y}H{x}L{x - 24} {y + 8}Z", dark(colour, 0.5)))
    return (shadow(box(width + 40, height, 0, INK), 3, 7, 0.3) + tail + place(tail, flip=True)
            + box(width, height, 3, linear(light(colour, 0.15), colour)))


def crest():
    ferns = [place(frond(116, LEAF, 11), side * 34, 22, turn=side * 70, flip=side < 0) for side in (-1, 1)]
    return "".join(ferns) + emblem("hat", size=136)


def reward():
    medal = (circle(0, 0, 92, dark(OCHRE, 0.4)) + circle(0, 0, 89, BRASS) + circle(0, 0, 78, linear(LEAF, PINE))
             + emblem("lark", size=124))
    stars = [place(gold_star(radius), side * x, y, turn=side * 16) for side in (-1, 1)
             for x, y, radius in ((132, -52, 30), (190, -8, 20))]
    return (rays(300, light(YELLOW, 0.3)) + place(medal, y=-64) + "".join(stars) + place(ribbon(480, 92, BERRY), y=66)
            + lettering("Well Done!", 66, 86, linear(CREAM, YELLOW, OCHRE)))


def render():
    for number, drawing in enumerate((studio(), night(), dawn()), 1):
        save_jpeg(f"gui/splash/splash{number}.jpg", picture(*SCENE, drawing), 88)
    save_picture("mainMenu/logo", 520, 240, logo())
    save_picture("mainMenu/post", 150, 512, signpost())
    save_picture("mainMenu/ribbon", 400, 72, ribbon(324, 38, BERRY))
    save_picture("roundScore/crest", 320, 96, crest())
    save_picture("graphics/panels/congrats1", 600, 600, reward())
    for name, icon in (("find", "magnifier"), ("hint", "binoculars"), ("wildlife", "butterfly"), ("litter", "bin"),
                       ("tools", "key"), ("puzzles", "piece")):
        save_picture(f"helpScreen/{name}", 92, 92, circle(0, 0, 45, SAND), circle(0, 0, 42, light(SAGE, 0.5)),
                     emblem(icon, size=62))
    save_picture("advertMenu/postcard", 276, 216, box(260, 196, 3, SAND, y=1.5), box(258, 194, 3, light(CREAM, 0.7)),
                 clip(box(240, 180, 0, "#000"), place(dawn(), scale=240 / 1024)))
