"""The map of the park, with a marker for each stop on the trail, and the medals that replace the markers."""

from math import cos, dist, pi, sin
from random import choice, uniform

from objects import thing
from palette import (BARK, BERRY, CREAM, INK, LAKE, LEAF, OCHRE, PARCHMENT, PINE, RIDGE, SAGE, SAND, YELLOW, dark,
                     light, mix)
from scenes.land import jagged, mountain, patch, ripples, rock, scatter, spline
from scenes.plants import fir, foliage, tuft
from scenes.props import cabin, canoe, lettering, table_top, tent
from scenes.rot_compass import point
from scenes.scene import TRAIL, Scene, crop, shadowed, vignette
from svg import blur, circle, clip, group, linear, path, place, polygon, polyline, rect, save_png, stroke

STOPS = dict(zip(TRAIL, [(130, 566, "Trailhead"), (330, 556, "Aspen Camp"), (170, 392, "Muddy Hollow"),
                         (392, 330, "Beaver Creek"), (566, 520, "Mirror Lake"), (850, 520, "Old Lookout"),
                         (800, 350, "Wardens' Cabin"), (600, 256, "Starlight Ridge"), (790, 140, "Eagle Peak")]))
ROUTE = spline([(130, 566), (230, 600), (330, 556), (280, 470), (170, 392), (260, 316), (392, 330), (440, 450),
                (566, 520),
                (710, 580), (850, 520), (900, 420), (800, 350), (680, 334), (600, 256), (680, 196), (790, 140)], 14)
CREEK = spline([(470, 150), (430, 220), (446, 290), (470, 350), (530, 390), (600, 430)])
RIVER = spline([(690, 460), (740, 520), (750, 600), (800, 690)])
MEDALS = {"gold": "#eebb33", "silver": "#bcc5cc", "bronze": "#c07a44"}


def woodland():
    """Trees wherever they hide nothing."""
    taken = ROUTE + CREEK + RIVER + [(x + dx, y + 44) for x, y, _ in STOPS.values() for dx in (-44, 0, 44)]
    landmarks = [(640, 440, 112), (390, 510, 56), (880, 310, 56), (930, 590, 74), (84, 500, 40), (300, 420, 40)]
    trees = ""
    for x, y in scatter(620, 50, 215, 975, 660):
        in_the_hills = y < 290 and x > 470
        if (in_the_hills or any(dist((x, y - 14), spot) < 30 for spot in taken)
                or any(dist((x, y), (lx, ly)) < reach for lx, ly, reach in landmarks)):
            continue
        if sin(x / 70) + cos(y / 50) < -0.5:
            trees += tuft(x, y, 9, LEAF, 4)
        elif uniform(0, 1) < 0.8:
            trees += fir(x, y, uniform(28, 42), mix(PINE, LEAF, uniform(0, 0.7)))
        else:
            trees += stroke(f"M{x:.0f} {y:.0f}v-12", BARK, 2) + foliage(x, y - 19, 20, 21, choice([OCHRE, SAGE]), 5)
    return trees


def terrain():
    greens = "".join(patch(points, SAGE, opacity=0.55, filter=blur(12)) for points in (
        [(50, 240), (400, 200), (470, 420), (440, 640), (60, 640)], [(520, 330), (960, 280), (970, 630), (500, 640)]))
    waters = "".join(stroke(polyline(course), colour, width) for colour, width in ((LAKE, 11), ("#8fc6c8", 7))
                     for course in (CREEK, RIVER))
    lake = patch([(560, 420), (630, 388), (720, 410), (732, 466), (660, 492), (590, 470)], "#8fc6c8", stroke=LAKE,
                 stroke_width=3)
    peaks = "".join(mountain(x, top, width, base, colour, PARCHMENT) for x, top, width, base, colour in (
        (470, 84, 210, 180, light(RIDGE)), (600, 70, 260, 200, light(RIDGE, 0.15)),
        (910, 110, 170, 230, light(RIDGE, 0.15)), (790, 52, 300, 250, RIDGE),
        (540, 180, 130, 262, light(RIDGE)), (900, 200, 150, 280, light(RIDGE))))
    return (greens + peaks + waters + lake + ripples(14, 590, 410, 690, 470, length=16) + canoe(660, 446, 0.26)
            + woodland() + tent(384, 524, 0.26) + cabin(880, 330, 0.42) + thing("deer", 300, 412, 48)
            + thing("beaver", 476, 306, 40) + rock(84, 508, 36, 22))


def legend():
    rose = "".join(point(26, 6, OCHRE, turn + 45) + point(42, 8, BERRY if turn == 0 else BARK, turn)
                   for turn in (90, 180, 270, 0))
    return (place(circle(0, 0, 30, "none", stroke=BARK, stroke_width=1.5) + rose + lettering("N", 0, -46, 16, INK), 936,
                  600)
            + thing("meadowlark", 104, 124, 84) + lettering("MEADOWLARK", 262, 122, 32, PINE, letter_spacing=1)
            + lettering("NATIONAL PARK", 262, 150, 18, BARK, letter_spacing=4) + stroke("M160 164H364", OCHRE, 2))


def trail():
    drawing = (stroke(polyline(ROUTE), CREAM, 9, opacity=0.8)
               + stroke(polyline(ROUTE), BERRY, 3.5, stroke_dasharray="7 8"))
    for x, y, name in STOPS.values():
        width = len(name) * 7.4 + 18
        drawing += (circle(x, y, 10, CREAM, stroke=BARK, stroke_width=3) + circle(x, y, 3.5, BARK)
                    + shadowed(rect(x - width / 2, y + 31, width, 22, CREAM, rx=5, stroke=SAND), 1.5)
                    + lettering(name, x, y + 47, 15, INK))
    return drawing


def marker():
    flag = stroke("M-7 14V-14", CREAM, 3) + path("M-6 -15L15 -7L-6 2Z", YELLOW)
    return (circle(0, 0, 31, YELLOW, opacity=0.45)
            + shadowed(circle(0, 0, 24, linear("#cf5a34", BERRY), stroke=CREAM, stroke_width=4) + flag))


def medal(metal):
    def spikes(count, outer, inner):
        return [((inner if i % 2 else outer) * sin(i * pi / count), -(inner if i % 2 else outer) * cos(i * pi / count))
                for i in range(2 * count)]

    return shadowed(polygon(spikes(16, 28, 24.5), linear(light(metal, 0.3), dark(metal, 0.25)),
                            stroke=dark(metal, 0.45))
                    + circle(0, 0, 20, linear(dark(metal, 0.3), metal), stroke=light(metal, 0.5), stroke_width=1.5)
                    + polygon(spikes(5, 17, 7.5), linear(light(metal, 0.8), light(metal, 0.25))))


def render():
    scene = Scene("map", gui="gui/mapHUD/mapHUD.txt")
    outline = jagged([(18, 18), (512, 16), (1006, 18), (1008, 350), (1006, 690), (512, 692), (18, 690), (16, 350),
                      (18, 18)], 0.008, 5)
    sheet = polygon(outline, PARCHMENT)
    ageing = (polygon(outline, "none", stroke="#b98a4c", stroke_width=44, opacity=0.5, filter=blur(14))
              + group(stroke("M346 0V700M678 0V700M0 350H1024", BARK, 2), opacity=0.1)
              + rect(34, 34, 956, 626, "none", stroke=BARK, stroke_width=2, opacity=0.6))
    scene.background(table_top(BARK) + shadowed(sheet, 6) + clip(sheet, terrain(), ageing) + legend() + trail()
                     + vignette(INK, 0.3))
    save_png(scene.folder + "marker.png", crop(marker(), 0, 0, 64, 64))
    for name, (x, y, _) in STOPS.items():
        scene.add(f"NAV-{name}", x, y, "marker.png")
    for name, metal in MEDALS.items():
        save_png(f"gui/mapHUD/mapStars/{name}.png", crop(medal(metal), 0, 0, 64, 64))
    scene.save()
