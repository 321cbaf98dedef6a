"""The third hidden-object scene: the wardens' cabin at dusk, and a close view of its desk."""

from random import choice, uniform

from objects import thing
from palette import (BARK, BERRY, CREAM, DUSK, INK, LAKE, LEAF, NIGHT, OCHRE, PARCHMENT, PINE, RIDGE, RUST, SAGE, SAND,
                     YELLOW, dark, light, mix)
from scenes.land import STONE, glow, mountain, scatter, shadow, sun
from scenes.plants import fern, fir, forest, leaf
from scenes.props import TIMBER, chart, flames, framed, hung, lettering, log, note, plank, prop, table_top, woodpile
from scenes.scene import HidingPlace, Scene, shadowed, vignette
from svg import circle, clip, ellipse, group, linear, path, place, polygon, rect, stroke

FLOOR_Y = 500
CLOTH = [BERRY, PINE, OCHRE, "#3c5a78", RUST, SAGE, BARK]
RUG = ["#6f2c28", "#a07c4c", "#3c5240", "#8a4428", "#7a3428"]
LAMPLIGHT = "#ffc868"
DESK_GROUP = 1


def books(x, y, count, height=48):
    row = ""
    for _ in range(count):
        width, tall, colour = uniform(9, 15), height * uniform(0.75, 1), choice(CLOTH)
        row += (rect(x, y - tall, width, tall, linear(light(colour, 0.15), dark(colour, 0.25), across=True), rx=1.5)
                + rect(x, y - tall + 6, width, 2, SAND) + rect(x, y - 9, width, 2, SAND))
        x += width
    return shadowed(row)


def jar(x, y, height, colour):
    glass = (rect(-14, -34, 28, 34, "#b9c9bd", rx=6, opacity=0.6) + rect(-12, -27, 24, 25, colour, rx=5)
             + rect(-12, -40, 24, 7, SAND, rx=2) + rect(-8, -20, 16, 10, PARCHMENT) + stroke("M-10 -29v6", CREAM, 2))
    return shadowed(place(glass, x, y, height / 40))


def shelf(x, y, width):
    brackets = "".join(polygon([(at, y), (at + 9, y), (at + 9, y + 20), (at, y + 30)], dark(BARK, 0.2))
                       for at in (x + 14, x + width - 24))
    return shadowed(brackets + plank(x, y, width, 11, light(TIMBER, 0.12)), 5)


def herbs(x, y, colour):
    sprigs = "".join(leaf(x + uniform(-1, 1) * drop * 0.25, y + 14 + drop, 14, uniform(50, 130),
                          dark(colour, uniform(0, 0.35)))
                     for drop in range(44))
    return shadowed(stroke(f"M{x} {y}v20", SAND, 1.5) + sprigs + stroke(f"M{x - 4} {y + 17}h8", BERRY, 3))


def room():
    wall = "".join(log(-20, y, 1070, 40, colour=BARK, sawn=False)
                   + rect(0, y - 20, 1024, 40, mix("#5a2c12", INK, uniform(0, 0.7)), opacity=0.5)
                   for y in range(12, 520, 38))
    floor = ""
    for index in range(-9, 21):
        near, far = (512 + (index - 6) * width for width in (110, 66))
        floor += polygon([(far, FLOOR_Y), (far + 66, FLOOR_Y), (near + 110, 768), (near, 768)],
                         mix(TIMBER, BARK, uniform(0.1, 0.7)), stroke=INK, stroke_width=1.5)
    grain = "".join(stroke(f"M{x:.0f} {y:.0f}l{(x - 512) * 0.07:.1f} 36", INK, 1, opacity=0.3)
                    for x, y in scatter(400, 0, FLOOR_Y, 1024, 740))
    rug = "".join(ellipse(520, 620, 300 - ring * 17, 78 - ring * 4.6, colour, stroke=dark(colour, 0.3), stroke_width=3,
                          stroke_dasharray="3 5") for ring, colour in enumerate(RUG * 3))
    return (rect(0, 0, 1024, 768, INK) + wall + floor + rect(0, FLOOR_Y, 1024, 50, linear((INK, 0.6), (INK, 0)))
            + grain + shadowed(rug) + shadowed(plank(-10, 40, 1044, 34, BARK), 8))


def fireplace():
    stones = ""
    for row, y in enumerate(range(-6, 520, 29)):
        x = 200 - row % 2 * 22
        while x < 500:
            width, colour = uniform(36, 66), mix(STONE, choice([SAND, RIDGE, BARK]), uniform(0, 0.4))
            stones += (rect(x, y, width - 3, 26, linear(light(colour, 0.14), colour, dark(colour, 0.25)), rx=9))
            x += width
    breast = polygon([(258, 0), (442, 0), (450, 290), (480, 290), (480, 520), (220, 520), (220, 290), (250, 290)],
                     "#4a423e")
    return (shadowed(breast, 8) + clip(breast, stones)
            + path("M272 520V410Q272 358 350 358T428 410V520Z", linear("#170f0c", "#4a2110"), stroke="#5d544e",
                   stroke_width=8)
            + flames(350, 506, 1.25) + stroke("M350 362v22", "#111", 2) + thing("pot", 350, 408, 60)
            + shadowed(rect(204, 516, 292, 20, linear(light(STONE), dark(STONE)), rx=5), 4)
            + shadowed(plank(204, 280, 292, 24, BARK), 6) + prop("clock", 350, 281, 66) + prop("jug", 232, 281, 50)
            + books(420, 280, 5, 42) + hung("snowshoe", 326, 140, 130, -28) + hung("snowshoe", 374, 140, 130, 28)
            + hung("pan", 244, 350, 58, -90) + hung("glove", 456, 328, 40, 180) + hung("shovel", 462, 462, 112, 4))


def window():
    view = (rect(560, 130, 190, 170, linear("#5a5a94", DUSK, "#f7d490")) + sun(700, 240, 11)
            + mountain(630, 176, 230, 290, "#6c6796", DUSK)
            + forest([(550, 276), (650, 286), (760, 270)], 24, "#33454f") + stroke("M655 130v170M560 215h190", BARK, 6))
    curtain = (path("M0 0H52Q46 90 14 132Q30 170 30 200H0Z", linear(BERRY, RUST, dark(BERRY), RUST, across=True))
               + stroke("M14 4Q16 80 6 130M32 4Q30 80 10 130", dark(BERRY, 0.35), 2) + stroke("M0 132h17", OCHRE, 5))
    return (framed(view, 560, 130, 190, 170, 12)
            + shadowed(place(curtain, 532, 112) + place(curtain, 778, 112, flip=True), 4) + log(520, 110, 270, 8)
            + shelf(540, 310, 230) + fern(606, 290, 40) + path("M592 286h28l-4 24h-20Z", RUST)
            + jar(728, 310, 30, OCHRE))


def stool(x, y):
    legs = "".join(log(x + side * 22, y - 62, 66, 9, 90 - side * 10, TIMBER, False) for side in (-1, 0, 1))
    seat = rect(x - 38, y - 66, 76, 12, dark(TIMBER, 0.15), rx=6) + ellipse(x, y - 66, 38, 9, light(TIMBER, 0.2))
    return shadow(x + 6, y, 100, 0.5) + shadowed(legs + seat)


def pantry():
    return (shelf(14, 170, 180) + jar(40, 170, 44, BERRY) + jar(74, 170, 36, OCHRE) + books(128, 170, 5)
            + shelf(14, 262, 180) + books(22, 262, 5) + prop("mug", 168, 263, 34) + jar(128, 262, 38, LEAF)
            + shelf(14, 354, 180) + prop("basket", 52, 355, 60) + jar(170, 354, 44, "#59416e")
            + herbs(214, 70, SAGE) + herbs(490, 70, "#8d7cb0") + prop("barrel", 56, 540, 124)
            + prop("bucket", 56, 432, 46) + woodpile(104, 548, 4, 4, 14) + prop("sack", 44, 628, 92)
            + prop("boot", 256, 574, 50) + prop("boot", 286, 582, 50) + jar(100, 262, 30, RUST)
            + prop("pot", 142, 355, 28) + stool(350, 640) + prop("mug", 338, 574, 26)
            + prop("journal", 366, 574, 30, 8))


def gear_wall():
    return (shadowed(plank(806, 120, 210, 16, light(TIMBER, 0.1)), 4) + hung("hat", 846, 146, 70, -10)
            + hung("canteen", 944, 152, 56) + hung("rope", 994, 150, 52) + shelf(806, 268, 210) + books(816, 268, 6)
            + prop("camera", 988, 269, 46) + prop("binoculars", 938, 269, 42) + jar(902, 268, 30, BERRY)
            + note(990, 330, 40, 50, 6) + hung("paddle", 1002, 470, 220, 3) + hung("guitar", 548, 456, 170, 7)
            + chart(870, 334, 96, 62, -3) + hung("lantern", 796, 98, 52) + prop("backpack", 960, 630, 100, 5)
            + prop("bedroll", 858, 630, 84, 4) + herbs(580, 58, OCHRE) + herbs(730, 58, SAGE)
            + hung("horseshoe", 655, 62, 34) + hung("antler", 604, 352, 56, 30) + note(690, 352, 34, 40, -5)
            + note(742, 346, 40, 30, 4, CREAM) + hung("spoon", 206, 390, 46))


def desk():
    drawers = "".join(plank(846, y, 92, 32, TIMBER, False) + circle(892, y + 16, 4, YELLOW) for y in (452, 488, 524))
    return (shadow(800, 566, 360, 0.5) + plank(640, 440, 18, 124, BARK) + rect(840, 440, 104, 124, dark(BARK, 0.2))
            + drawers + plank(646, 440, 196, 24, BARK)
            + polygon([(648, 404), (934, 404), (956, 432), (626, 432)], light(TIMBER, 0.22))
            + shadowed(plank(626, 432, 330, 13), 3) + prop("radio", 898, 424, 66) + prop("lantern", 668, 422, 70)
            + prop("basket", 800, 556, 66) + prop("sack", 700, 548, 76))


def desk_papers():
    """What lies on the desk, and leads to the close view."""
    return (place(group(chart(0, 0, 130, 70), transform="skewX(-14) scale(1 .34)"), 776, 418) + books(716, 410, 3, 40)
            + path("M770 404l4 -34q16 -4 28 3q14 -7 30 -3l4 34q-18 -4 -34 2q-14 -6 -32 -2Z", CREAM, stroke=BERRY,
                   stroke_width=3)
            + stroke("M802 374v30M779 380h17M778 387h18M778 394h14M808 380h17M808 387h18", SAND, 1.5)
            + thing("inkwell", 848, 412, 26))


def room_view(scene):
    back = room() + fireplace() + window() + pantry() + gear_wall() + desk()
    front = (shadow(170, 586, 150, 0.6) + log(104, 558, 100, 24, -2) + log(118, 574, 96, 24, 1) + jar(86, 354, 30, RUST)
             + prop("jug", 700, 572, 50) + books(286, 280, 2, 30) + prop("bucket", 170, 652, 60))
    lighting = (glow(350, 470, 330, "#ff9d42", 0.3) + glow(668, 392, 170, LAMPLIGHT, 0.4)
                + glow(800, 108, 130, LAMPLIGHT, 0.4) + vignette("#1c1018", 0.75))
    view = HidingPlace(scene, back, front, lighting, shade="#5a3620")
    view.put("SUB-desk", desk_papers(), 784, 396, 180, group=DESK_GROUP)
    view.hide("key", 676, 300, 48, 4, entity="PCK-key")
    view.hide("chest", 530, 578, 150, shade=0.04, entity="TSK-chest", item="key")
    view.hide("kettle", 742, 546, 54, shade=0.25)
    view.hide("axe", 196, 514, 76, 14, shade=0.22)
    view.hide("candle", 276, 254, 54)
    view.hide("scissors", 898, 150, 50, 176, shade=0.15)
    view.hide("pinecone", 108, 148, 42, 170)
    view.hide("apple", 112, 338, 38, 8)
    view.cover()
    scene.thumbnail(view.picture + desk_papers() + thing("chest", 530, 578, 150))


def open_journal(x, y, turn):
    writing = "".join(stroke(f"M{left} {row}h{uniform(100, 136):.0f}", BARK, 1.6, opacity=0.6,
                             stroke_dasharray=f"{uniform(8, 22):.0f} 5 {uniform(12, 30):.0f} 5")
                      for left, top in ((-156, -84), (20, 46)) for row in range(top, 100, 13))
    pages = (rect(-184, -122, 368, 244, BERRY, rx=8)
             + rect(-174, -114, 174, 228, linear(PARCHMENT, CREAM, CREAM, SAND, across=True))
             + rect(0, -114, 174, 228, linear(SAND, CREAM, CREAM, PARCHMENT, across=True)) + writing
             + group(thing("meadowlark", 88, -36, 124), opacity=0.75) + path("M-4 -114h9v256l-4 -7 -5 7Z", PINE))
    return shadowed(place(pages, x, y, turn=turn), 5)


def postcard(x, y, turn, evening):
    picture = (rect(-58, -40, 116, 80, linear(*evening)) + mountain(6, -26, 130, 40, RIDGE, evening[-1])
               + fir(-38, 44, 56) + fir(42, 44, 40))
    return shadowed(place(rect(-64, -46, 128, 92, CREAM) + clip(rect(-58, -40, 116, 80, "#000"), picture), x, y,
                          turn=turn), 3)


def desk_view(scene):
    scene.group = DESK_GROUP
    back = (table_top(mix(TIMBER, BARK, 0.4)) + chart(330, 270, 470, 320, -7) + note(850, 470, 150, 190, 12)
            + note(130, 520, 140, 170, -14, CREAM) + open_journal(610, 420, 5) + hung("radio", 800, 150, 190)
            + hung("lantern", 600, 130, 190) + hung("rope", 90, 150, 150, 30) + hung("compass", 250, 220, 92, -20)
            + hung("spyglass", 400, 110, 170, -12) + hung("inkwell", 850, 320, 86) + hung("feather", 930, 300, 170, 24)
            + hung("mug", 950, 580, 110) + hung("glasses", 500, 480, 110, -14) + hung("whistle", 130, 330, 76, 20)
            + hung("canteen", 50, 290, 110, -20) + hung("spoon", 880, 600, 110, 50) + hung("glove", 730, 60, 110, 110)
            + hung("watch", 730, 590, 116, 74) + hung("penknife", 130, 590, 104, 10)
            + hung("horseshoe", 960, 140, 90, 20) + hung("badge", 860, 470, 70, 12) + hung("camera", 330, 570, 130, -8)
            + "".join(shadowed(leaf(x, y, 62, turn, colour) + place(stroke("M-8 0H54", BARK, 1.2), x, y, turn=turn))
                      for x, y, turn, colour in ((700, 250, -30, OCHRE), (720, 262, 20, RUST), (30, 400, 40, RUST),
                                                 (210, 470, 70, OCHRE))))
    front = (postcard(300, 440, 10, (LAKE, CREAM)) + postcard(460, 250, -16, (NIGHT, DUSK))
             + shadowed(leaf(746, 298, 58, -20, OCHRE)))
    view = HidingPlace(scene, back, front, glow(600, 150, 420, LAMPLIGHT, 0.35) + vignette("#1c1018", 0.75),
                       shade="#6b4226", name="deskTop")
    view.hide("magnifier", 196, 420, 88, -62)
    view.hide("pencil", 610, 350, 88, 8, shade=0.2)
    view.hide("acorn", 768, 260, 48, 30, shade=0.2)
    view.cover()
    label = (rect(442, 600, 140, 42, linear(CREAM, SAND), rx=21, stroke=BARK, stroke_width=3)
             + path("M472 633l-12 -13h7v-10h10v10h7Z", RUST) + lettering("Step back", 530, 627, 18, INK))
    scene.sprite("SUB-back", shadowed(label, 3), 512, 622, 160, 60, group=0)


def render():
    scene = Scene("cabin", gui="gui/hud/plain.txt")
    room_view(scene)
    desk_view(scene)
    scene.save()
