"""Spot the difference: two pictures of the camp, before and after a visit from the raccoons."""

import random

from objects import thing
from palette import BARK, BERRY, CREAM, DUSK, LAKE, LEAF, PINE, RIDGE, YELLOW, light, mix
from scenes.land import birds, cloud, hill, mountain, patch, rock, sky, sun
from scenes.plants import aspen, bough, bush, clump, daisy, fern, fir, foliage, forest, lupine, meadow, mushroom, trunk
from scenes.props import campfire, framed, hung, log, prop, stump, table_top, tent, woodpile
from scenes.scene import mini_game, vignette
from svg import circle, linear, path, place, stroke

PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_TOP = 456, 540, 92
PICTURE_LEFTS = {"a": 34, "b": 534}
# Where each difference lies in a picture, and how far around it a click counts.
DIFFERENCES = {"pennant": (186, 266, 34), "lantern": (92, 164, 36), "deer": (350, 292, 38), "pot": (300, 416, 36),
               "flowers": (404, 494, 48)}


def camp(changed):
    random.seed("camp")
    haze = "#f3d9b0"
    return (sky(260, "#7fb4c9", "#f3dcb4", DUSK) + sun(330, 120, 18) + cloud(370, 70, 130) + birds(250, 80, 3)
            + mountain(400, 140, 300, 280, light(RIDGE, 0.15), haze) + mountain(210, 104, 380, 285, RIDGE, haze)
            + forest([(0, 262), (230, 280), (460, 258)], 30, "#5d8a74", "#a5bd8a")
            + hill([(0, 300), (230, 296), (460, 306)], "#b4bd68", LEAF, PINE) + meadow(520, 0, 305, 460, 545)
            + patch([(200, 420), (330, 410), (400, 460), (310, 510), (170, 490)], linear("#cdb27a", "#a98852"))
            + fir(70, 340, 190) + fir(122, 326, 130, mix(PINE, LEAF, 0.3)) + aspen(432, 350, 210)
            + bush(420, 372, 84, size=8) + thing("deer", 350, 294, 62, flip=changed) + stroke("M164 290V250", BARK, 2.5)
            + path("M165 251l42 12 -42 13Z", LAKE if changed else BERRY) + tent(164, 398, 0.88)
            + campfire(300, 468, 0.7) + stroke("M258 474L300 380L344 474", BARK, 4) + stroke("M300 382v16", "#333", 1.5)
            + hung("kettle" if changed else "pot", 300, 416, 46) + trunk(8, 470, 54)
            + bough([(24, 160), (70, 132), (150, 122)], 12) + foliage(30, 40, 190, 130, PINE, 13)
            + foliage(150, 112, 60, 40) + ("" if changed else hung("lantern", 92, 156, 54))
            + woodpile(40, 440, 3, 3, 10) + prop("backpack", 226, 418, 48) + hung("guitar", 118, 452, 104, 16)
            + log(70, 496, 130, 28, 4) + prop("mug", 176, 490, 22) + stump(392, 432, 40, 26) + prop("hat", 392, 424, 44)
            + rock(270, 534, 64, 28, moss=0.4) + clump(mushroom, 212, 528, 3, 18) + fern(30, 548, 70)
            + clump(lupine, 340, 544, 2, 44) + clump(daisy, 404, 524, 4, 42, YELLOW if changed else CREAM))


def render():
    scene = mini_game("diff_camp", "diff")
    board = table_top() + vignette("#1c1018", 0.6)
    for half, left in PICTURE_LEFTS.items():
        board += framed(place(camp(half == "b"), left, PICTURE_TOP), left, PICTURE_TOP, PICTURE_WIDTH, PICTURE_HEIGHT)
    scene.background(board)
    for name, (x, y, reach) in DIFFERENCES.items():
        for half, left in PICTURE_LEFTS.items():
            centre = (left + x, PICTURE_TOP + y)
            scene.cut_out(f"DIF-{name}_{half}", circle(*centre, reach, "#000"), *centre, 2 * reach, 2 * reach)
    scene.thumbnail(place(camp(False), 0, -400, 1024 / PICTURE_WIDTH))
    scene.save()
