"""The second hidden-object scene: an anglers' camp below a waterfall."""

from random import choice, uniform

from objects import thing
from palette import BARK, BERRY, CREAM, DEEP_PINE, LAKE, LEAF, OCHRE, PINE, RIDGE, SAGE, SAND, YELLOW, dark, light, mix
from scenes.land import cliff, cloud, glow, mountain, patch, pebbles, ripples, rock, scatter, shadow, sky, sunbeams
from scenes.plants import (aspen, bough, bush, cattail, clump, daisy, fern, fir, foliage, forest, leaf, lupine, meadow,
                           mushroom, trunk, tuft, undergrowth)
from scenes.props import TIMBER, campfire, canoe, crate, finger_board, hung, log, prop, stump, tent
from scenes.scene import HidingPlace, Scene, shadowed, vignette
from svg import circle, clip, document, ellipse, group, linear, path, place, radial, rect, save, save_png, stroke

FOAM = "#f1faf2"
FALL_X, FALL_Y, FALL_WIDTH, FALL_HEIGHT = 520, 280, 120, 240
FALL = path("M482 166Q520 160 558 166Q570 200 572 396H468Q470 200 482 166Z", linear("#6fb4bd", "#a5d8d8", "#d9f0e8"))
FALL_FRAMES = 12


def gorge():
    left = [(-20, 170), (150, 200), (300, 150), (420, 138), (490, 160), (500, 440), (-20, 440)]
    right = [(550, 160), (620, 130), (760, 160), (880, 210), (1044, 190), (1044, 440), (540, 440)]
    hanging = "".join(foliage(x, y, width, 44, colour, 9) for x, y, width, colour in (
        (330, 152, 120, LEAF), (430, 144, 90, LEAF), (620, 138, 110, LEAF), (730, 160, 120, PINE),
        (220, 184, 130, PINE), (850, 200, 130, LEAF), (400, 286, 70, LEAF), (660, 262, 80, LEAF)))
    strands = "".join(stroke(f"M{x:.0f} {y:.0f}v{uniform(60, 150):.0f}", choice([FOAM, LAKE]), uniform(3, 9),
                             opacity=0.25)
                      for x, y in scatter(40, 470, 130, 570, 330))
    lip = stroke("M484 168Q520 160 556 168", FOAM, 4, opacity=0.7) + rock(474, 182, 40, 30) + rock(566, 180, 44, 32)
    return (sky(200, "#8cc5d3", "#f6ecc6") + cloud(600, 60, 150) + mountain(520, 50, 420, 190, light(RIDGE), "#dde8d4")
            + forest([(0, 130), (300, 120), (520, 165), (740, 125), (1024, 140)], 40, "#6a9a86", "#a9c7a4")
            + "".join(fir(x, 200, height, mix(PINE, SAGE, 0.15)) for x, height in
                      ((190, 190), (270, 170), (350, 150), (690, 160), (770, 180), (860, 200)))
            + rect(460, 165, 120, 260, "#39474c") + cliff(left, "#968a7a", -20, 150, 500, 420)
            + cliff(right, "#8a8278", 540, 150, 1044, 420) + FALL + clip(FALL, strands) + lip + hanging
            + fern(610, 330, 44) + fern(330, 250, 40))


def water():
    foam = "".join(circle(x, y, uniform(7, 17), FOAM, opacity=0.75) for x, y in scatter(46, 456, 392, 584, 412))
    rings = "".join(ellipse(520, 412, radius, radius / 6, "none", stroke=FOAM, stroke_width=2, opacity=40 / radius,
                            stroke_dasharray="40 14 70 20") for radius in (95, 125, 165))
    return (rect(0, 400, 1024, 368, linear("#2f6f78", "#4fa3a6", LAKE, "#245a68"))
            + group(pebbles(130, 380, 500, 760, 700, 11), opacity=0.2)
            + ellipse(520, 450, 110, 80, radial((FOAM, 0.55), (FOAM, 0))) + ripples(110, 300, 415, 780, 720) + rings
            + glow(520, 385, 130, FOAM, 0.6) + foam + rock(440, 418, 70, 46, moss=0.6)
            + rock(606, 420, 76, 40, moss=0.6))


def bank(points, left, right):
    turf = patch(points, linear("#93ad55", "#5a8642", PINE))
    return (place(patch(points, "#b9a070", stroke="#b9a070", stroke_width=26), 0, 4) + turf
            + clip(turf, meadow(520, left, 390, right, 720)))


def anglers_camp():
    line = stroke("M50 294Q200 352 338 318", CREAM, 1.6)
    washing = shadowed(path("M196 329L246 331L250 392L194 388Z", BERRY)
                       + stroke("M195 372L249 375M195 380L249 383", CREAM, 3)
                       + path("M268 329h15v32l10 8q0 10 -10 8l-15 -12Z", "#c9cdb4") + rect(268, 329, 15, 7, PINE))
    return (bank([(-80, 392), (200, 396), (372, 404), (392, 450), (350, 500), (400, 560), (440, 640), (400, 800),
                  (-80, 800)],
                 0, 440)
            + "".join(rock(x, 404, 64, 30, moss=0.5) for x in (90, 230, 380)) + bush(84, 420, 80, LEAF, 9)
            + aspen(340, 424, 250, "#a9b548") + bush(270, 436, 110, PINE, 9) + tent(140, 478, 0.92, "#c9803a")
            + line + washing + hung("net", 356, 420, 110, 12) + campfire(236, 548, 0.72)
            + stroke("M196 556L238 462L280 556", BARK, 4) + stroke("M238 464v14", "#333", 1.5)
            + hung("pot", 238, 494, 44) + crate(70, 570, 78, 56) + prop("lantern", 90, 515, 46)
            + prop("backpack", 286, 474, 54, 6) + prop("bucket", 324, 538, 52) + rock(372, 500, 56, 30, moss=0.4)
            + rock(392, 574, 66, 36) + log(120, 622, 210, 42, -3) + prop("bedroll", 166, 600, 56, -3)
            + prop("kettle", 170, 556, 36) + prop("boot", 300, 562, 30) + prop("basket", 372, 640, 60)
            + pebbles(26, 392, 590, 450, 680, 7))


def beaver_lodge():
    sticks = "".join(log(x - 30, y + abs(x - 720) * (462 - y) / 120, uniform(50, 80), uniform(5, 8), uniform(-32, 32),
                         mix(BARK, SAND, uniform(0, 0.5))) for x, y in scatter(120, 664, 392, 776, 462))
    return ellipse(724, 446, 78, 26, dark(BARK, 0.4)) + sticks


def far_bank():
    return (bank([(1100, 392), (860, 398), (770, 420), (790, 480), (730, 540), (700, 620), (740, 800), (1100, 800)],
                 690, 1024)
            + bush(970, 424, 110, PINE, 9) + bush(880, 412, 90, LEAF, 9) + fir(930, 430, 330) + aspen(820, 420, 240)
            + bush(850, 452, 130, LEAF, 9, "#3e4a8a") + beaver_lodge() + rock(900, 520, 120, 70, moss=0.6)
            + clump(lupine, 820, 500, 4, 56) + shadow(770, 584, 250) + canoe(760, 566, 1.05, turn=-7)
            + hung("paddle", 792, 540, 150, 68) + prop("sack", 900, 606, 60) + stump(820, 650, 62, 36)
            + rock(716, 640, 70, 36, moss=0.3))


def stepping_stones():
    wake = "".join(ellipse(x, y + 2, width * 0.7, width * 0.15, "none", stroke=FOAM, stroke_width=2, opacity=0.6)
                   + rock(x, y, width, width * 0.42, moss=0.25)
                   for x, y, width in ((450, 510, 62), (650, 512, 90), (540, 560, 84), (486, 630, 76), (620, 628, 66)))
    pads = "".join(path(f"M{x} {y}l15 -3a16 6 0 1 0 0 6Z", mix(LEAF, SAGE, uniform(0, 0.6)))
                   for x, y in scatter(9, 400, 450, 560, 490))
    return pads + wake


def frame():
    canopy = "".join(foliage(x, y, 200, 120, colour, 15) for x, y, colour in
                     ((20, 110, PINE), (240, 0, PINE), (100, 30, LEAF), (1020, 120, PINE), (820, -6, LEAF),
                      (960, 26, PINE)))
    vines = "".join(leaf(x + uniform(-4, 4), y, 13, uniform(20, 160), mix(PINE, SAGE, uniform(0, 0.7)))
                    for x, length in ((150, 170), (176, 120), (880, 130), (906, 100)) for y in range(60, length, 4))
    return (trunk(26, 610, 84) + bough([(50, 250), (110, 214), (190, 206)], 16) + trunk(1012, 590, 76)
            + bough([(990, 300), (930, 268), (862, 262)], 16) + vines + canopy)


def foreground():
    return (clump(cattail, 430, 664, 5, 110) + clump(cattail, 686, 668, 4, 100) + clump(cattail, 392, 452, 3, 56)
            + fern(40, 664, 84) + clump(mushroom, 130, 652, 3, 22, OCHRE) + clump(daisy, 262, 664, 5, 40, YELLOW)
            + clip(rect(296, 502, 60, 50, "#000"), thing("bucket", 324, 514, 52)) + tuft(318, 590, 28)
            + tuft(176, 574, 24) + fern(904, 668, 62) + tuft(770, 650, 32) + tuft(866, 536, 26)
            + foliage(676, 270, 50, 22, LEAF, 9) + tuft(58, 586, 30) + log(716, 420, 60, 6, -8, TIMBER)
            + undergrowth(676))


def save_waterfall(scene):
    """A loop of falling streaks, with its frames side by side on one sheet."""
    top = FALL_Y - FALL_HEIGHT // 2
    streaks = "".join(stroke(f"M{x:.0f} {y:.0f}v{uniform(14, 50):.0f}", FOAM if index % 3 else LAKE, uniform(1.5, 4),
                             opacity=uniform(0.3, 0.75))
                      for index, (x, y) in enumerate(scatter(46, 470, top, 570, top + FALL_HEIGHT / 2)))
    sheet = frames = keys = ""
    for frame_number in range(FALL_FRAMES):
        drops = (FALL_HEIGHT / 2 * (frame_number / FALL_FRAMES + repeat) for repeat in range(-2, 2))
        sheet += place(clip(FALL, *(place(streaks, 0, drop) for drop in drops)),
                       (frame_number + 0.5) * FALL_WIDTH - FALL_X, -top)
        frames += (f'    <frame x="{frame_number * FALL_WIDTH}" y="0" w="{FALL_WIDTH}" h="{FALL_HEIGHT - 14}"'
                   f' regx="{FALL_WIDTH // 2}" regy="{FALL_HEIGHT // 2}"/>\n')
        keys += f'    <keyframe frame="{frame_number + 1}" name="step{frame_number + 1}"/>\n'
    save_png(scene.folder + "waterfallFrames.png", document(FALL_FRAMES * FALL_WIDTH, FALL_HEIGHT, sheet))
    save(scene.folder + "waterfall.xml",
         f'<sequence name="waterfall">\n  <img name="waterfallFrames.png"/>\n  <framelist>\n{frames}  </framelist>\n'
         f'  <timeline name="main" frametime="50">\n{keys}    <keyframe jumpto="step1" time="0"/>\n  </timeline>\n'
         '</sequence>\n')
    scene.add("ANM-waterfall", FALL_X, FALL_Y)


def save_spray(scene):
    """The script is particles/spray.lua."""
    save_png("particles/spray.png", document(48, 48, glow(24, 24, 24, FOAM)), quantise=False)
    scene.add("PFX-spray", FALL_X, 398)


def render():
    scene = Scene("creek", gui="gui/hud/hud.txt", rewardLayoutFile="gui/reward/reward.txt")
    back = (gorge() + water() + anglers_camp() + far_bank() + stepping_stones() + frame()
            + log(958, 610, 170, 14, -90, TIMBER))
    view = HidingPlace(scene, back, foreground(), sunbeams(330, -80, (55, 64, 73, 84), 0.24) + vignette(DEEP_PINE, 0.6),
                       shade="#3f5444")
    view.hide("bin", 962, 600, 86, shade=0.05, entity="MASK-recycleBin")
    save_waterfall(scene)
    save_spray(scene)
    view.put("NAV-map", finger_board(954, 474, "TRAIL MAP", turn=-3, width=104), 956, 474, 136, dir=2)
    view.put("HOT-beaver", thing("beaver", 650, 450, 80), 650, 450, 104)

    view.hide("journal", 128, 494, 44, 6, entity="REQ-journal")
    view.hide("mug", 546, 514, 40, -4, shade=0.2)
    view.hide("pan", 38, 372, 62, -82)
    view.hide("rope", 926, 284, 54, shade=0.25)
    view.hide("spyglass", 262, 590, 60, -4, shade=0.2)
    view.hide("penknife", 826, 602, 48, 30)
    view.hide("antler", 742, 396, 60, 20, shade=0.22)
    view.hide("watch", 130, 238, 48, 4)
    view.hide("spoon", 330, 490, 50, 16, shade=0.1)
    view.hide("glove", 162, 346, 46, 176)
    view.hide("glasses", 866, 492, 46, -10, shade=0.25)

    view.hide("can", 412, 540, 36, -70)
    view.hide("bottle", 572, 604, 50, 72, shade=0.2)
    view.hide("wrapper", 664, 248, 38, -20)
    view.hide("cup", 340, 580, 40, 24)
    view.hide("newspaper", 756, 630, 44, 14)

    view.hide("ladybug", 1000, 380, 32, -20, shade=0.05)
    view.hide("butterfly", 800, 250, 44, -24, shade=0.05)
    view.hide("dragonfly", 462, 560, 48, 40, shade=0.05)
    view.hide("bumblebee", 206, 636, 36, 8, True, shade=0.05)
    view.hide("grasshopper", 846, 424, 46, shade=0.05)
    view.hide("meadowlark", 176, 180, 50, shade=0.05)
    view.hide("bluebird", 606, 366, 46, flip=True, shade=0.05)
    view.cover()
    scene.thumbnail(view.picture)
    scene.save()
