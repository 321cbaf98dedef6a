"""Join the dots: the constellation of the Lark. Patches of the bare sky hide each line until it is drawn."""

from math import dist

from objects import thing
from palette import CREAM, NIGHT, YELLOW
from scenes.land import glow, hill, mountain, stars
from scenes.plants import fir, forest
from scenes.props import cabin, campfire, lettering
from scenes.scene import HEIGHT, WIDTH, mini_game, tinted
from svg import blur, circle, ellipse, group, linear, path, place, polyline, rect, stroke

LARK_X, LARK_Y, LARK_SIZE = 520, 312, 520
# In the order in which they are joined.
STARS = [(776, 96), (630, 82), (552, 176), (436, 300), (270, 472), (440, 452), (520, 552), (616, 436), (702, 312),
         (700, 188)]
STARLIGHT = "#dfeaff"
# A line stops this far short of its stars, so that no patch covers the end of another line.
CLEARANCE = 24


def night():
    milky_way = place(ellipse(0, 0, 620, 70, "#8f9ad8", opacity=0.26, filter=blur(30)), 430, 250, turn=28)
    moon = glow(130, 150, 150, STARLIGHT, 0.4) + path("M138 116A36 36 0 1 0 164 166A32 32 0 0 1 138 116Z", CREAM)
    return (rect(0, 0, WIDTH, HEIGHT, linear("#0f1630", NIGHT, "#35487a", "#7a6f96")) + milky_way + stars(700, 620)
            + moon + mountain(110, 470, 480, 660, "#394672", "#4a5280", sunlit="#98a4cc")
            + mountain(880, 420, 560, 660, "#394672", "#4a5280", sunlit="#98a4cc")
            + forest([(0, 610), (500, 640), (1024, 600)], 36, "#1d2c48")
            + hill([(0, 650), (500, 664), (1024, 630)], "#14233a")
            + tinted(fir(40, 690, 330) + fir(130, 680, 200) + fir(990, 680, 300) + cabin(860, 652, 0.7), "#101c34", 0.7)
            + glow(831, 623, 36, YELLOW, 0.9) + glow(889, 623, 36, YELLOW, 0.9) + campfire(740, 652, 0.4))


def segment(start, end):
    inset = CLEARANCE / dist(start, end)
    return polyline([[a + (b - a) * part for a, b in zip(start, end)] for part in (inset, 1 - inset)])


def line(start, end):
    return stroke(segment(start, end), STARLIGHT, 8, opacity=0.2) + stroke(segment(start, end), CREAM, 2.5)


def star(x, y):
    return glow(x, y, 16, STARLIGHT) + place(path("M0 -14Q2 -2 14 0Q2 2 0 14Q-2 2 -14 0Q-2 -2 0 -14Z", CREAM), x, y)


def dot(number, x, y):
    return (glow(x, y, 28, YELLOW) + circle(x, y, 17, linear(CREAM, YELLOW), stroke=CREAM, stroke_width=1.5)
            + lettering(str(number), x, y + 7, 20, NIGHT))


def render():
    scene = mini_game("jtd_stars")
    sky = night()
    scene.background(sky)
    figure_area = (LARK_X, LARK_Y, LARK_SIZE + 60, LARK_SIZE + 60)
    figure = group(tinted(thing("meadowlark", LARK_X, LARK_Y, LARK_SIZE), "#8fb8ff", 0.55), opacity=0.5)
    figure += line(STARS[-1], STARS[0])
    scene.sprite("lark", figure, *figure_area)
    scene.cut_out("MASK X", rect(0, 0, WIDTH, HEIGHT, "#000"), *figure_area, file="maskX.png")

    chain = "".join(map(line, STARS, STARS[1:])) + "".join(star(*spot) for spot in STARS)
    scene.sprite("lines", chain, *figure_area)
    for number, (start, end) in enumerate(zip(STARS[:1] + STARS, STARS), 1):
        patch = circle(*end, 18, "#000") + (stroke(segment(start, end), "#000", 12) if start != end else "")
        middle = [(a + b) // 2 for a, b in zip(start, end)]
        size = [abs(a - b) // 2 * 2 + 44 for a, b in zip(start, end)]
        scene.cut_out(f"MASK {number}", patch, *middle, *size, file=f"mask{number}.png")

    # The dots are joined from the last listed to the first, and the closing dot joins itself.
    scene.sprite("JTD-X", star(*STARS[0]), *STARS[0], 32, 32, file="closingDot.png")
    for number, spot in reversed(list(enumerate(STARS, 1))):
        scene.sprite(f"JTD-{number}", dot(number, *spot), *spot, 56, 56, file=f"dot{number}.png")
    scene.thumbnail(sky + figure + chain)
    scene.save()
