"""Linked rings: the dial of an old compass, whose picture is whole when north is at the top."""

from palette import BARK, BERRY, CREAM, INK, LAKE, LEAF, NIGHT, OCHRE, PARCHMENT, PINE, RIDGE, YELLOW, dark, light
from scenes.land import cloud, hill, mountain, ripples, sun
from scenes.plants import fir, forest
from scenes.props import chart, hung, lettering, table_top
from scenes.scene import mini_game, shadowed, vignette
from svg import circle, clip, linear, path, place, polygon, rect, stroke

X, Y = 512, 356
# The edges of the rings, from the outside in.
RADII = [264, 206, 144, 78, 0]
BRASS = linear("#f6d878", OCHRE, "#8f5f1c")


def point(length, width, colour, turn):
    return place(polygon([(0, 0), (-width, -width), (0, -length)], light(colour, 0.2))
                 + polygon([(0, 0), (width, -width), (0, -length)], dark(colour, 0.2)), turn=turn)


def dial():
    landscape = (rect(-210, -210, 420, 260, linear("#6fb3cc", "#fbe6b8")) + sun(-86, -76, 17) + cloud(96, -130, 100)
                 + mountain(110, -80, 260, 40, RIDGE, CREAM) + mountain(-130, -40, 220, 40, light(RIDGE), CREAM)
                 + forest([(-210, 26), (0, 40), (210, 26)], 22, PINE)
                 + rect(-210, 46, 420, 170, linear("#8fcac8", LAKE)) + ripples(40, -200, 52, 200, 150, length=24)
                 + hill([(-210, 110), (-60, 156), (80, 160), (210, 120)], LEAF) + fir(-150, 136, 110)
                 + fir(140, 146, 80))
    ticks = "".join(place(stroke(f"M0 -256v{14 if turn % 15 == 0 else 7}", BARK, 2), turn=turn)
                    for turn in range(0, 360, 5) if 8 < turn % 90 < 82)
    letters = "".join(lettering(letter, x, y + 14, 40, BERRY if letter == "N" else INK)
                      for letter, x, y in (("N", 0, -236), ("E", 236, 0), ("S", 0, 236), ("W", -234, 0)))
    rose = ("".join(point(128, 17, OCHRE, turn) for turn in (45, 135, 225, 315))
            + "".join(point(200, 22, CREAM, turn) for turn in (90, 180, 270)) + point(216, 27, "#c2402f", 0))
    return (circle(0, 0, RADII[0], PARCHMENT) + clip(circle(0, 0, RADII[1], "#000"), landscape) + ticks + letters
            + shadowed(rose, 3) + circle(0, 0, 13, BRASS) + circle(0, 0, 5, NIGHT))


def ring(face, outer, inner):
    discs = "".join(f"M{-r} 0a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0Z" for r in (outer, inner) if r)
    rim = (circle(0, 0, outer - 2.5, "none", stroke=OCHRE, stroke_width=5)
           + circle(0, 0, outer - 3, "none", stroke=light(YELLOW, 0.4), stroke_width=1.2)
           + circle(0, 0, outer, "none", stroke=BARK, stroke_width=2))
    return place(clip(path(discs, "#000", clip_rule="evenodd"), face, rim), X, Y)


def casing():
    studs = "".join(place(circle(0, -279, 4, light(YELLOW, 0.4), stroke=BARK), turn=turn)
                    for turn in range(30, 360, 30))
    body = (circle(0, -308, 26, "none", stroke=OCHRE, stroke_width=9)
            + circle(0, 0, 296, BRASS, stroke=BARK, stroke_width=2)
            + circle(0, 0, 290, "none", stroke=light(YELLOW, 0.5), stroke_width=1.5) + circle(0, 0, RADII[0] + 3, INK)
            + studs + polygon([(-17, -296), (17, -296), (0, -267)], "#c2402f", stroke=CREAM, stroke_width=2))
    return shadowed(place(body, X, Y), 10, 0.6)


def render():
    scene = mini_game("rot_compass", linked="true", steps=4)
    table = (table_top() + chart(500, 370, 900, 600, -5) + hung("rope", 100, 560, 190, 20)
             + hung("journal", 930, 540, 190, 14) + hung("pencil", 860, 590, 150, 40)
             + hung("binoculars", 920, 170, 160, 20) + hung("feather", 110, 200, 190, -24) + vignette("#1c1018", 0.7)
             + casing())
    scene.background(table)
    face = dial()
    rings = [ring(face, outer, inner) for outer, inner in zip(RADII, RADII[1:])]
    for number, (drawing, radius) in enumerate(zip(rings, RADII), 1):
        scene.sprite(f"ROT-ring{number}", drawing, X, Y, 2 * radius + 4, 2 * radius + 4)
    scene.thumbnail(table + "".join(rings))
    scene.save()
