"""Trees, bushes, grass and flowers. Each stands with its foot on x, y."""

from math import cos, pi, sin, sqrt
from random import choice, random, uniform

from palette import BARK, CREAM, DEEP_PINE, LEAF, OCHRE, PINE, RUST, SAGE, YELLOW, dark, light, mix
from scenes.land import hill, scatter, shadow, spline
from svg import circle, clip, ellipse, group, linear, path, place, polygon, polyline, rect, stroke

SUNLIT_LEAF = "#d3d873"
LUPINE = "#7c6cb8"


def leaf(x, y, length, turn, colour):
    return place(path("M0 0Q5 -4.2 10 0Q5 4.2 0 0", colour), x, y, length / 10, turn)


def fir(x, y, height, colour=PINE):
    tiers = int(6 + height / 30)
    drawing = rect(-height * 0.018, -height * 0.3, height * 0.036, height * 0.3, dark(mix(BARK, colour, 0.4)))
    for tier in range(tiers):
        share = 1 - tier / tiers
        reach = height * 0.23 * share * uniform(0.88, 1.1) + 1
        hem = -height * (0.12 + 0.8 * tier / tiers)
        tip = max(hem - height * 2.3 / tiers, -height)
        teeth = 2 * int(2 + reach / 7)
        fringe = [(reach * (2 * i / teeth - 1),
                   hem + height / tiers * (uniform(-0.3, -0.1) if i % 2 else uniform(0.05, 0.3)))
                  for i in range(teeth + 1)]
        waist = (reach * 0.42, (tip + hem) / 2 + 2)
        bough = [(0, tip), (-waist[0], waist[1]), *fringe, waist]
        drawing += (polygon([(px, py + height * 0.014) for px, py in bough], dark(colour, 0.36))
                    + polygon(bough, linear(mix(colour, SUNLIT_LEAF, 0.3), colour, dark(colour, 0.22), across=True)))
    return place(drawing, x, y)


def forest(points, height, colour, haze=None):
    """A distant wooded ridge along the points."""
    trees = ""
    for x, y in spline(points, int((points[-1][0] - points[0][0]) / len(points) / height * 6)):
        tall = height * uniform(0.6, 1.2)
        side = [(tall * 0.05 * (i + 1) * (0.55 if i % 2 else 1.1), tall * (0.22 + i // 2 * 0.26 - 1)) for i in range(7)]
        trees += place(polygon([(0, -tall), *side, *[(-px, py) for px, py in reversed(side)]],
                               mix(colour, haze or colour, uniform(0, 0.16))), x, y + height * 0.2)
    return trees + hill(points, colour, *[haze or colour] * 4)


def foliage(x, y, width, height, colour=LEAF, size=11, berries=None):
    """A mass of leaves centred on x, y."""
    drawing = ellipse(x, y, width * 0.44, height * 0.42, dark(colour, 0.5))
    leaves = []
    for _ in range(int(width * height / size ** 2 * 4.2)):
        angle, distance = uniform(0, 2 * pi), sqrt(random())
        across, down = cos(angle) * distance, sin(angle) * distance
        leaves.append((-0.3 * across - 0.6 * down + uniform(-0.4, 0.4), across, down, angle))
    for brightness, across, down, angle in sorted(leaves):
        tone = mix(colour, SUNLIT_LEAF, brightness * 0.6) if brightness > 0 else dark(colour, -brightness * 0.5)
        drawing += leaf(x + across * width * 0.46, y + down * height * 0.46, size * uniform(0.8, 1.3),
                        angle * 180 / pi + uniform(-50, 50), tone)
    if berries:
        for bx, by in scatter(int(width / 5), x - width * 0.36, y - height * 0.36, x + width * 0.36, y + height * 0.25):
            drawing += circle(bx, by, 3, berries) + circle(bx - 1, by - 1, 1, light(berries, 0.6))
    return drawing


def bush(x, y, width, colour=LEAF, size=11, berries=None):
    clumps = ((0, -0.38, 0.62), (-0.26, -0.2, 0.52), (0.26, -0.19, 0.52), (0, -0.12, 0.46))
    return shadow(x + 6, y, width * 1.1) + "".join(
        foliage(x + across * width, y + up * width, width * part, width * part * 0.76, colour, size, berries)
        for across, up, part in clumps)


def aspen(x, y, height, colour=OCHRE):
    lean, girth = uniform(-0.05, 0.05) * height, height * 0.018
    drawing = polygon([(x - girth, y), (x + lean - girth / 2, y - height * 0.8),
                       (x + lean + girth / 2, y - height * 0.8),
                       (x + girth, y)], linear(CREAM, "#a9a08c", across=True))
    for up in (uniform(0.03, 0.6) for _ in range(12)):
        scar = x + lean * up / 0.8 + uniform(-0.7, 0) * girth
        drawing += stroke(f"M{scar:.1f} {y - height * up:.1f}h{girth * 0.7:.1f}", "#4d443c", 1.5)
    for across, up in ((0, 0.88), (-0.1, 0.76), (0.1, 0.74), (-0.13, 0.6), (0.12, 0.57), (0, 0.66)):
        drawing += foliage(x + lean + across * height, y - up * height, height * 0.25, height * 0.22, colour,
                           5 + height / 80)
    return drawing


def trunk(x, y, width, colour=BARK):
    """A great tree whose crown is above the picture."""
    half = width / 2
    body = path(f"M{-half * 0.8} {-y - 9}Q{-half * 0.85} -150 {-half} -70Q{-half * 1.1} -20 {-half * 1.8} 6"
                f"Q{-half} 8 {-half * 0.6} -2Q{-half * 0.3} 22 {half * 0.3} 2Q{half} 4 {half * 1.9} 10"
                f"Q{half * 1.1} -24 {half} -80Q{half * 0.85} -200 {half * 0.8} {-y - 9}Z",
                linear(colour, light(colour, 0.2), colour, dark(colour, 0.45), dark(colour, 0.5), across=True))
    furrows = "".join(stroke(f"M{fx:.0f} {fy:.0f}q{uniform(-4, 4):.0f} 20 {uniform(-2, 2):.0f} {uniform(25, 70):.0f}",
                             choice([dark(colour, 0.55), dark(colour, 0.4), light(colour, 0.26)]), uniform(1, 3),
                             opacity=0.6) for fx,
                      fy in scatter(int(width * y / 190), -width * 0.7, -y - 40, width * 0.7, 0))
    return shadow(x + 20, y + 6, width * 2.6) + place(body + clip(body, furrows), x, y)


def bough(points, width, colour=BARK):
    """A branch that tapers along the points."""
    curve = spline(points, 6)
    pieces = [(polyline(pair), width * (1 - 0.8 * index / len(curve)))
              for index, pair in enumerate(zip(curve, curve[1:]))]
    return ("".join(stroke(line, dark(colour, 0.25), thick) for line, thick in pieces)
            + place("".join(stroke(line, light(colour, 0.1), thick * 0.4) for line, thick in pieces), 0, -width / 9))


def tuft(x, y, height, colour=LEAF, blades=9):
    drawing = ""
    for _ in range(blades):
        root, tall = uniform(-0.25, 0.25) * height, height * uniform(0.55, 1)
        tip, thick = root * 2 + uniform(-0.25, 0.25) * height, 0.7 + height / 36
        tone = choice([dark(colour, uniform(0, 0.3)), mix(colour, SUNLIT_LEAF, uniform(0.1, 0.6))])
        drawing += path(f"M{root - thick:.1f} 0Q{root:.1f} {-tall * 0.7:.1f} {tip:.1f} {-tall:.1f}"
                        f"Q{root + thick:.1f} {-tall * 0.55:.1f} {root + thick:.1f} 0", tone)
    return place(drawing, x, y)


def meadow(count, left, top, right, bottom, colour=LEAF, height=22):
    """Grass and tiny flowers that grow larger towards the viewer."""
    drawing = ""
    for x, y in scatter(count, left, top, right, bottom):
        nearness = 0.3 + 0.7 * (y - top) / (bottom - top)
        drawing += tuft(x, y, height * nearness, mix(light(colour, 0.2), colour, nearness), 5)
        if random() < 0.16:
            drawing += circle(x, y - height * nearness * 0.7, 2.4 * nearness, choice([CREAM, YELLOW, "#c9a0d0"]))
    return drawing


def fern(x, y, size, colour=LEAF):
    drawing = ""
    for lean in (-1, 1, -0.7, 0.66, -0.36, 0.3, 0):
        lean += uniform(-0.1, 0.1)
        tone = mix(dark(colour, 0.25), mix(colour, SUNLIT_LEAF, 0.45), random())
        rise = size * (1 - 0.55 * lean * lean)
        stem = spline([(0, 0), (lean * size * 0.32, -rise * 0.68), (lean * size * 0.85, -rise)], 8)
        drawing += stroke(polyline(stem), dark(tone), 1.3)
        for index, (px, py) in enumerate(stem[2:]):
            heading = -90 + lean * (25 + index * 4)
            length = size * 0.2 * sin(pi * (index + 3) / 18.5)
            drawing += leaf(px, py, length, heading - 68, tone) + leaf(px, py, length, heading + 68, dark(tone, 0.12))
    return place(drawing, x, y)


def lupine(x, y, height, colour=LUPINE):
    drawing = stroke(f"M0 0V{-height:.0f}", dark(LEAF, 0.15), 1.6)
    drawing += "".join(leaf(0, -height * 0.2, height * 0.22, turn, LEAF) for turn in (-170, -130, -50, -10, 25, 155))
    for row in range(10):
        spread = height * 0.066 * (1 - row / 11)
        for side in (1, -1, 0):
            drawing += ellipse(side * spread, -height * (0.44 + row * 0.062) + (0 if side else 2), spread * 0.6 + 1,
                               height * 0.026, light(dark(colour, 0.2 * max(side, 0)), row * 0.04 + uniform(0, 0.2)))
    return place(drawing, x, y, turn=uniform(-10, 10))


def daisy(x, y, height, colour=CREAM):
    size = 5 + height * 0.1
    petals = "".join(leaf(0, 0, size, turn, dark(colour, uniform(0, 0.12))) for turn in range(0, 360, 33))
    head = group(petals, circle(0, 0, size * 0.3, OCHRE if colour == CREAM else BARK), transform="scale(1 .8)")
    stem = (stroke(f"M0 0Q4 {-height / 2:.0f} 0 {-height:.0f}", LEAF, 1.5)
            + leaf(2, -height * 0.3, size * 1.4, -40, LEAF))
    return place(stem + place(head, 0, -height), x, y, turn=uniform(-18, 18))


def cattail(x, y, height, colour=BARK):
    stalk = (stroke(f"M0 0V{-height:.0f}", SAGE, 1.8)
             + stroke(f"M0 {-height * 0.9:.0f}v{height * 0.17:.0f}", colour, 6.5))
    return place(stalk, x, y, turn=uniform(-9, 9)) + tuft(x, y, height * 0.75, blades=3)


def mushroom(x, y, height, colour=RUST):
    drawing = (path("M-3 -12H3L4.5 0H-4.5Z", linear("#b9a684", CREAM))
               + path("M-12 -11C-11 -24 11 -24 12 -11Q0 -8 -12 -11", linear(light(colour, 0.15), dark(colour, 0.15)))
               + stroke("M-6 -14h0M0 -18h0M6 -14h0M0 -12.5h0", CREAM, 2.2))
    return place(drawing, x, y, height / 20, uniform(-12, 12))


def clump(plant, x, y, count, height, *colour):
    """Several of one plant, growing together out of some grass."""
    spread = 8 + count * 4
    plants = "".join(plant(px, py, height * uniform(0.65, 1.1), *colour)
                     for px, py in scatter(count, x - spread, y - 7, x + spread, y + 5))
    return plants + tuft(x - spread / 2, y + 6, height * 0.4) + tuft(x + spread / 2, y + 7, height * 0.4)


def undergrowth(top, colour=PINE):
    """The dark plants that close a picture off along its lower edge."""
    plants = "".join(choice([fern, tuft, fern])(x + uniform(-15, 15), top + uniform(70, 110), uniform(70, 105),
                                               mix(colour, DEEP_PINE, random() * 0.5)) for x in range(-10, 1060, 34))
    return rect(0, top + 20, 1024, 768 - top, linear((DEEP_PINE, 0), (DEEP_PINE, 0.9), DEEP_PINE)) + plants
