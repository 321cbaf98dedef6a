"""The first hidden-object scene: the notice board at the start of the trail, on a bright morning."""

from objects import thing
from palette import BARK, BERRY, CREAM, DEEP_PINE, INK, LEAF, OCHRE, PINE, RIDGE, SAND, YELLOW, dark, light, mix
from scenes.land import birds, cloud, hill, mountain, patch, pebbles, rock, shadow, sky, sun, sunbeams
from scenes.plants import (aspen, bough, bush, clump, daisy, fern, fir, foliage, forest, lupine, meadow, mushroom,
                           trunk, tuft, undergrowth)
from scenes.props import (TIMBER, boards, chart, crate, fence, finger_board, hung, lettering, log, note, plank, prop,
                          stump, woodpile)
from scenes.scene import HidingPlace, Scene, shadowed, vignette
from svg import circle, clip, ellipse, linear, path, place, polygon, rect, stroke

HAZE = "#d5e2d2"
HINT_BUTTON_X = 968


def distance():
    return (sky(330, "#6fb3cc", "#a9d6de", "#f8eac4") + sun(330, 70, 24) + cloud(470, 120, 170) + cloud(790, 80, 210)
            + mountain(410, 160, 460, 350, light(RIDGE, 0.25), HAZE)
            + mountain(800, 140, 480, 350, light(RIDGE, 0.2), HAZE) + mountain(610, 86, 560, 360, RIDGE, HAZE)
            + birds(470, 170, 5) + forest([(0, 290), (300, 310), (560, 335), (800, 310), (1024, 280)], 30, "#79a398",
                                          HAZE)
            + forest([(0, 330), (300, 345), (560, 372), (800, 350), (1024, 320)], 46, "#4e8068", "#9dbb8c"))


def ground():
    trail = patch([(566, 378), (548, 398), (566, 430), (520, 480), (440, 560), (400, 680), (380, 800), (700, 800),
                   (650, 660), (620, 560), (636, 480), (622, 428), (574, 398), (578, 378)],
                  linear("#e6d09a", SAND, "#ab8450"))
    return (hill([(0, 372), (300, 368), (570, 380), (800, 366), (1024, 372)], "#b9c470", "#7fa04c", "#47733c", PINE)
            + meadow(1500, 0, 380, 1024, 720) + trail
            + clip(trail, pebbles(150, 380, 440, 700, 720, 3.5, SAND), shadow(480, 560, 260, 0.2),
                   shadow(600, 630, 200, 0.2)))


def woods():
    edge = "".join(fir(x, 384, height, mix(PINE, HAZE, 0.3))
                   for x, height in ((468, 70), (540, 44), (612, 52), (640, 80)))
    return (edge + thing("deer", 500, 372, 50) + fir(445, 392, 130, mix(PINE, HAZE, 0.2))
            + fir(668, 392, 120, mix(PINE, HAZE, 0.2)) + fir(130, 420, 360) + fir(390, 410, 230)
            + fir(214, 410, 350, dark(PINE, 0.1)) + fir(300, 410, 300) + fir(880, 420, 330)
            + fir(990, 430, 380, dark(PINE, 0.15)) + aspen(735, 425, 250) + aspen(815, 435, 300, "#d7862e")
            + aspen(935, 445, 290) + bush(690, 440, 90, size=8) + bush(430, 440, 90, size=8) + bush(250, 490, 170, PINE)
            + bush(120, 490, 150, PINE) + bush(350, 480, 110, mix(PINE, LEAF, 0.5)) + bush(800, 462, 120, size=9)
            + bush(900, 470, 130, PINE, 9, BERRY) + fence(700, 1010, 490, 84, 4))


def notice_board():
    roof = clip(polygon([(140, 180), (390, 180), (422, 236), (108, 236)], "#000"),
                *(boards(96 + row % 2 * 9, 217 - row * 19, 342, 20, 19, "#55644a", True) for row in range(3)))
    return (shadow(280, 528, 340) + log(152, 528, 300, 22, -90, TIMBER) + log(378, 528, 300, 22, -90, TIMBER)
            + shadowed(boards(150, 236, 230, 180, 9, dark(TIMBER, 0.18), True), 4)
            + chart(232, 326, 124, 92, -2) + note(330, 300, 44, 52, 5) + note(344, 366, 40, 44, -6, "#e6c873")
            + note(196, 390, 46, 34, 4, CREAM) + rect(150, 236, 230, 36, linear((INK, 0.6), (INK, 0)))
            + shadowed(plank(134, 412, 262, 13, light(TIMBER, 0.1)), 4) + shadowed(roof, 4) + log(130, 180, 270, 12)
            + shadowed(plank(178, 222, 174, 34, BARK)) + lettering("MEADOWLARK PARK", 265, 245, 15, YELLOW)
            + hung("snowshoe", 122, 340, 120, 8) + hung("lantern", 408, 268, 54) + stroke("M408 232v12", INK, 1.5)
            + prop("jug", 250, 413, 36) + prop("mug", 290, 413, 24) + hung("key", 164, 290, 30, 90)
            + hung("badge", 366, 276, 24) + hung("paddle", 92, 420, 170, -5) + hung("shovel", 404, 470, 130, -12)
            + woodpile(186, 528, 6, 3, 14))


def picnic_table():
    legs = "".join(place(plank(0, 0, 100, 13, dark(TIMBER, 0.2)), x, 512, turn=turn)
                   for x, turn in ((790, 112), (910, 68)))
    top = polygon([(750, 490), (940, 490), (962, 514), (728, 514)], light(TIMBER, 0.28))
    cloth = polygon([(800, 490), (880, 490), (886, 514), (884, 540), (796, 540), (794, 514)], CREAM)
    checks = ("".join(rect(x, 486, 7, 60, BERRY, opacity=0.5) for x in range(794, 890, 14))
              + "".join(rect(790, y, 100, 6, BERRY, opacity=0.5) for y in range(492, 540, 12)))
    return (shadow(850, 600, 320, 0.45) + legs + top + stroke("M743 498H947M736 506H954", TIMBER, 1)
            + plank(728, 514, 234, 11) + shadowed(cloth) + clip(cloth, checks)
            + shadowed(plank(708, 562, 274, 14, light(TIMBER, 0.12)), 4) + prop("basket", 838, 508, 62)
            + prop("apple", 806, 511, 20) + prop("kettle", 922, 506, 48) + prop("bedroll", 930, 564, 66)
            + prop("pot", 850, 564, 36))


def signpost():
    return (shadow(672, 545, 90) + log(662, 545, 240, 17, -90, TIMBER) + finger_board(672, 356, "EAGLE PEAK", turn=-4)
            + finger_board(650, 392, "CAMP", True, 3, 86) + finger_board(676, 428, "CREEK", turn=2, width=90)
            + rock(640, 552, 46, 26) + rock(688, 556, 54, 32))


def near_things():
    canopy = "".join(foliage(x, y, 190, 110, colour, 15) for x, y, colour in
                     ((10, 90, PINE), (250, 6, PINE), (110, 24, LEAF), (1010, 110, PINE), (850, -4, PINE),
                      (970, 20, LEAF)))
    return (trunk(36, 600, 100) + ellipse(48, 300, 19, 29, light(BARK, 0.15)) + ellipse(49, 302, 14, 23, "#21150e")
            + bough([(70, 190), (130, 140), (210, 122), (280, 92)], 20) + foliage(286, 88, 70, 44, LEAF, 13)
            + trunk(1016, 610, 70) + bough([(995, 230), (940, 196), (870, 186)], 15) + canopy
            + prop("barrel", 130, 566, 92) + crate(290, 590, 84, 62) + prop("sack", 392, 584, 62)
            + prop("backpack", 236, 596, 78, -5) + prop("bucket", 312, 530, 38) + prop("rope", 184, 600, 46, 20)
            + rock(520, 446, 44, 24, moss=0.4) + shadow(474, 520, 90, 0.5) + clump(lupine, 530, 420, 4, 30)
            + clump(daisy, 636, 496, 4, 26, YELLOW) + clump(lupine, 722, 500, 3, 44) + hung("net", 978, 540, 130, 8)
            + stump(706, 630, 66, 44) + log(60, 626, 200, 40, 3) + rock(900, 650, 130, 62, moss=0.4)
            + prop("pinecone", 520, 590, 22, 70) + prop("acorn", 640, 616, 16, 40) + rock(560, 612, 44, 22)
            + rock(420, 650, 84, 42, moss=0.3) + clump(mushroom, 90, 606, 3, 20))


def foreground():
    return (fern(34, 668, 92) + clump(daisy, 300, 664, 6, 46) + tuft(352, 656, 36) + tuft(156, 660, 34)
            + clump(lupine, 985, 660, 6, 100) + fern(790, 672, 54) + tuft(650, 650, 36) + tuft(742, 606, 26)
            + clump(daisy, 622, 600, 4, 34, OCHRE) + tuft(452, 584, 30) + tuft(418, 606, 24) + tuft(496, 524, 20)
            + tuft(440, 526, 18) + clump(mushroom, 680, 646, 3, 20) + tuft(806, 618, 20) + tuft(160, 612, 18)
            + foliage(98, 470, 34, 30, PINE) + foliage(772, 286, 44, 30, OCHRE, 8) + tuft(596, 640, 22)
            + tuft(488, 656, 30) + undergrowth(672))


def pointer(x, y, turn):
    """The arrow of a tutorial step, with its tip at x, y."""
    arrow = path("M0 0L-22 -26H-9V-54H9V-26H22Z", linear(light(YELLOW), OCHRE), stroke=CREAM, stroke_width=3,
                 stroke_linejoin="round")
    return shadowed(place(arrow, x, y, turn=turn), 3)


def render():
    scene = Scene("trailhead", gui="gui/hud/hud.txt", introMovie="movies/intro.ogv")
    back = distance() + ground() + woods() + notice_board() + picnic_table() + signpost() + near_things()
    view = HidingPlace(scene, back, foreground(), sunbeams(300, -60, (52, 63, 76, 90)) + vignette(DEEP_PINE, 0.55),
                       shade="#55552c")
    view.hide("bin", 466, 478, 86, shade=0.05, entity="MASK-recycleBin")

    view.hide("hat", 664, 302, 68, -8, shade=0.04)
    view.hide("compass", 284, 356, 42, 12)
    view.hide("binoculars", 348, 204, 48, -8)
    view.hide("canteen", 206, 152, 54, 4, shade=0.22)
    view.hide("whistle", 892, 622, 42, -12, shade=0.08)
    view.hide("boot", 132, 590, 52, 3, shade=0.2)
    view.hide("boot", 770, 544, 48, 0, True, shade=0.2, file="otherBoot.png")
    view.hide("horseshoe", 46, 410, 44, 14, shade=0.25)
    view.hide("feather", 780, 262, 58, 34)
    view.hide("camera", 350, 512, 44, -3, shade=0.2)

    view.hide("can", 440, 570, 38, 64)
    view.hide("bottle", 818, 600, 50, 62)
    view.hide("wrapper", 600, 622, 40, 24)
    view.hide("cup", 764, 484, 40)
    view.hide("newspaper", 122, 462, 46, -14)

    view.hide("ladybug", 248, 572, 30, 30, shade=0.05)
    view.hide("butterfly", 836, 238, 44, 20, shade=0.05)
    view.hide("dragonfly", 430, 396, 46, -30, shade=0.05)
    view.hide("bumblebee", 626, 548, 36, -10, shade=0.05)
    view.hide("grasshopper", 342, 622, 48, shade=0.05)
    view.hide("meadowlark", 706, 562, 56, flip=True, shade=0.05)
    view.hide("bluebird", 908, 168, 50, flip=True, shade=0.05)
    view.cover()

    ring = circle(664, 300, 46, "none", stroke=YELLOW, stroke_width=4)
    scene.sprite("TUT-HDN-hat", shadowed(ring) + pointer(620, 276, -62), 640, 290, 170, 130)
    scene.sprite("TUT-GUIHintButton", pointer(HINT_BUTTON_X, 650, 0), HINT_BUTTON_X, 624, 64, 72)
    scene.thumbnail(view.picture)
    scene.save()
