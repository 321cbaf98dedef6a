"""The picture behind the main menu, whose buttons stand over its calm right half."""

import random

from objects import thing
from palette import DEEP_PINE, LAKE, LEAF, OCHRE, PINE, RIDGE, YELLOW, light, mix
from scenes.land import birds, cloud, glow, hill, mountain, rock, sky, sun, tarn
from scenes.plants import clump, daisy, fir, forest, lupine, meadow, tuft
from scenes.props import TIMBER, cabin, log
from scenes.scene import HEIGHT, WIDTH, grain, shadowed, vignette
from svg import document, save_jpeg


def valley(skies, haze, sun_y):
    """The park's great view, under a sky of the given colours."""
    return (sky(450, *skies) + sun(250, sun_y, 62) + cloud(100, 280, 200, shade=haze) + cloud(900, 270, 260, shade=haze)
            + mountain(40, 380, 420, 490, light(RIDGE, 0.25), haze)
            + mountain(900, 340, 520, 490, light(RIDGE, 0.3), haze)
            + mountain(760, 320, 460, 490, light(RIDGE, 0.18), haze) + mountain(560, 250, 560, 500, RIDGE, haze)
            + forest([(0, 460), (300, 480), (700, 486), (1024, 456)], 24, "#7fa394", haze)
            + forest([(0, 496), (340, 508), (700, 510), (1024, 492)], 32, "#56876c", "#b4c078")
            + hill([(0, 524), (500, 516), (1024, 522)], "#bcc46e", LEAF) + tarn(650, 548, 440, 54, haze, LAKE)
            + cabin(380, 534, 0.26) + hill([(0, 560), (300, 580), (640, 612), (1024, 570)], "#a9b95a", LEAF, PINE)
            + meadow(1500, 0, 600, 1024, 790, height=38) + fir(990, 610, 200) + fir(930, 606, 130, mix(PINE, LEAF, 0.3))
            + fir(20, 600, 280))


def wildflowers():
    return (rock(430, 760, 130, 60, moss=0.5) + clump(lupine, 70, 770, 8, 190) + clump(daisy, 180, 772, 7, 100)
            + tuft(250, 780, 110, blades=16) + clump(daisy, 330, 776, 6, 84, YELLOW) + clump(lupine, 500, 790, 4, 100)
            + clump(daisy, 960, 784, 6, 70, OCHRE))


def render():
    random.seed("title")
    post = (log(-30, 640, 280, 26, -5, TIMBER, False) + log(-30, 720, 280, 26, -4, TIMBER, False)
            + shadowed(log(236, 790, 250, 62, -90, TIMBER), 5))
    picture = (valley(("#5fa8c8", "#a9d6de", "#fbe6b8", "#f6c890"), "#f3dfba", 366) + birds(420, 280, 4) + post
               + thing("meadowlark", 222, 430, 256) + wildflowers() + glow(215, 370, 520, "#ffe2a0", 0.14)
               + vignette(DEEP_PINE, 0.4))
    save_jpeg("gui/mainMenu/title.jpg", document(WIDTH, HEIGHT, picture, grain()))
