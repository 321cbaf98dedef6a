"""Sky, mountains, ground, rock and water. The sun stands at the upper left."""

from math import cos, pi, sin
from random import choice, uniform

from palette import CREAM, LEAF, SAGE, dark, light, mix
from svg import blur, circle, clip, ellipse, group, linear, place, polygon, polyline, radial, rect, stroke

STONE = "#948d84"
FLOOR = 800


def spline(points, steps=10):
    """Many points along a smooth curve through the given ones."""
    padded = [points[0], *points, points[-1]]
    curve = []
    for four in zip(padded, padded[1:], padded[2:], padded[3:]):
        for t in (step / steps for step in range(steps)):
            curve.append(tuple(b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)))
                               for a, b, c, d in zip(*four)))
    return curve + [points[-1]]


def jagged(points, roughness, depth=3):
    """The line through the points, broken up like a skyline of rock."""
    for _ in range(depth):
        broken = [points[0]]
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            reach = roughness * (abs(bx - ax) + abs(by - ay))
            broken += [((ax + bx) / 2 + uniform(-reach, reach), (ay + by) / 2 + uniform(-reach, reach)), (bx, by)]
        points = broken
    return points


def scatter(count, left, top, right, bottom):
    """Random places in the box, the farthest first."""
    return sorted(((uniform(left, right), uniform(top, bottom)) for _ in range(count)), key=lambda spot: spot[1])


def sky(height, *colours):
    return rect(0, 0, 1024, FLOOR, colours[-1]) + rect(0, 0, 1024, height, linear(*colours))


def glow(x, y, radius, colour, opacity=1.0):
    return circle(x, y, radius, radial((colour, 1), (colour, 0.42), (colour, 0.12), (colour, 0)), opacity=opacity)


def sun(x, y, radius, colour="#fff4cf"):
    rings = "".join(circle(x, y, radius * grown, colour, opacity=0.14) for grown in (1.5, 2.2, 3.1))
    return glow(x, y, radius * 8, colour, 0.8) + rings + circle(x, y, radius, light(colour, 0.6))


def sunbeams(x, y, angles, opacity=0.2):
    """Shafts of light from x, y; an angle of 90 degrees points straight down."""
    fill = linear(("#fff2c0", 1), ("#fff2c0", 0.5), ("#fff2c0", 0))
    beams = ""
    for angle in angles:
        edges = [(angle + side * uniform(1, 2.6)) * pi / 180 for side in (-1, 1)]
        beams += polygon([(x, y)] + [(x + 900 * cos(edge), y + 900 * sin(edge)) for edge in edges], fill)
    return group(beams, opacity=opacity, filter=blur(4))


def cloud(x, y, width, colour="#fff8e6", shade="#e9d8c8"):
    puffs = [(t * width / 2, width * uniform(0.11, 0.16) * (1.25 - abs(t))) for t in (i / 5 - 0.8 for i in range(9))]
    body = "".join(circle(px, -radius * 0.55, radius * 1.1, shade) for px, radius in puffs)
    tops = "".join(circle(px - radius * 0.14, -radius * 0.78, radius * 0.93, colour) for px, radius in puffs)
    return place(clip(rect(-width, -width, 2 * width, width, "#000"), body, tops), x, y, opacity=0.92)


def birds(x, y, count, colour="#4d5468"):
    wings = stroke("M-9 -2Q-4 -6 0 1Q4 -6 9 -3", colour, 1.7)
    return "".join(place(wings, bx, by, uniform(0.6, 1.1), uniform(-15, 15))
                   for bx, by in scatter(count, x - 60, y - 26, x + 60, y + 26))


def mountain(x, top, width, base, colour, haze, snow=0.35, sunlit=CREAM):
    height = base - top
    left = jagged([(x - width / 2, base), (x - width * 0.2, top + height * 0.38), (x, top)], 0.06)
    right = jagged([(x, top), (x + width * 0.17, top + height * 0.36), (x + width / 2, base)], 0.06)
    outline = polygon(left + right, colour)
    spine = jagged([(x, top), (x - width * 0.03, top + height * 0.4), (x + width * 0.09, base)], 0.13)
    snow_line = [(x + width * (i / 44 - 0.5), top + height * snow * uniform(*((1, 1.35) if i % 2 else (0.65, 1))))
                 for i in range(45)]
    cap = polygon([(x - width, top - 20), *snow_line, (x + width, top - 20)], sunlit) if snow else ""
    gullies = ""
    for start in left[4::2] + right[2:-3:2]:
        end = (start[0] + uniform(-0.02, 0.08) * width, start[1] + height * uniform(0.25, 0.5))
        gullies += polygon(jagged([start, end, (start[0] + width * 0.035, start[1] + height * 0.14)], 0.1, 2),
                           "#2c3560", opacity=0.14)
    shade = polygon(spine + [(x + width, base), (x + width, top - 20)], "#303a6c", opacity=0.3)
    mist = rect(x - width, top, 2 * width, height + 9, linear((haze, 0), (haze, 0.12), (haze, 0.9)))
    return outline + clip(outline, cap, gullies, shade, mist)


def hill(points, *colours, bottom=FLOOR):
    """The land under a smooth skyline, shaded downwards through the colours."""
    fill = linear(*colours) if len(colours) > 1 else colours[0]
    return polygon(spline(points) + [(points[-1][0], bottom), (points[0][0], bottom)], fill)


def patch(points, fill, **attributes):
    """A rounded area through the points."""
    return polygon(spline(points + points[:1]), fill, **attributes)


def shadow(x, y, width, opacity=0.35):
    return ellipse(x, y, width / 2, width / 9, "#1c1a16", opacity=opacity, filter=blur(round(width / 50) + 1))


def rock(x, y, width, height, colour=STONE, moss=0.0):
    """A boulder that stands on x, y."""
    angles = [pi * (i + uniform(-0.25, 0.25)) / 6 for i in range(1, 6)]
    crown = [(-cos(a) * width * uniform(0.48, 0.56), -sin(a) ** 0.7 * height * uniform(0.88, 1.04)) for a in angles]
    foot = [(width / 2, 0), (width * 0.25, height * 0.08), (-width * 0.28, height * 0.07), (-width / 2, 0)]
    knot = (width * uniform(0, 0.16), -height * uniform(0.5, 0.66))
    bend = (-width * uniform(0.16, 0.3), -height * uniform(0.42, 0.56))
    body = polygon(crown + foot, linear(colour, dark(colour, 0.22)))
    faces = (polygon([*crown[:4], knot, bend], light(colour, 0.26))
             + polygon([knot, *crown[3:], *foot[:2]], dark(colour, 0.32))
             + stroke(polyline(jagged([bend, (bend[0] + width * 0.06, 0)], 0.15, 2)), dark(colour, 0.4), 1.1))
    specks = "".join(ellipse(sx, sy, uniform(1, 3), uniform(0.6, 1.5), choice([light(colour, 0.4), dark(colour, 0.4)]),
                             opacity=0.5) for sx, sy in scatter(int(width / 5), -width / 2, -height, width / 2, 0))
    cushions = "".join(circle(mx, my + height * 0.3 * (2 * mx / width) ** 2, uniform(1.5, 4),
                              mix(SAGE, dark(LEAF, 0.1), (my / height + 1.05) * 2 + uniform(0, 0.25)))
                       for mx, my in scatter(int(moss * width * height / 9), -width * 0.5, -height * 1.05,
                                             width * moss * 0.5, -height * 0.72))
    return shadow(x + width * 0.1, y + 2, width * 1.15) + place(body + clip(body, faces, specks, cushions), x, y)


def pebbles(count, left, top, right, bottom, size=5, colour=STONE):
    stones = ""
    for x, y in scatter(count, left, top, right, bottom):
        radius = size * uniform(0.4, 1.3)
        tone = mix(colour, choice(["#b9a17c", "#6f7784", CREAM]), uniform(0, 0.5))
        stones += (ellipse(x + 1, y + radius * 0.2, radius * 1.05, radius * 0.62, dark(tone, 0.42))
                   + ellipse(x, y, radius, radius * 0.55, tone))
    return stones


def cliff(outline, colour, left, top, right, bottom):
    """A rock face of weathered blocks, filling the outline."""
    blocks = "".join(rock(x, y, uniform(60, 130), uniform(45, 85), mix(colour, choice(["#a88a68", "#66708a"]), 0.25),
                          moss=choice([0, 0, 0, 0.5]))
                     for x, y in scatter(int((right - left) * (bottom - top) / 1300), left, top, right, bottom + 40))
    face = polygon(jagged(outline, 0.05, 2), dark(colour, 0.45))
    return face + clip(face, blocks)


def tarn(x, y, width, height, *colours):
    """A distant lake with bays and headlands, centred on x, y."""
    reaches = [1, 0.8, 1, 0.62, 0.95, 1.1, 0.7, 0.9, 1.05, 0.66, 1, 0.85, 1.1, 0.6]
    shore = [(x + width / 2 * reach * cos(2 * pi * i / len(reaches)), y
              + height / 2 * reach * sin(2 * pi * i / len(reaches)))
             for i, reach in enumerate(reaches)]
    water = patch(shore, linear(*colours))
    return (patch(shore, "none", stroke="#d9c88e", stroke_width=4) + water
            + clip(water, ripples(40, x - width / 2, y - height / 2, x + width / 2, y + height / 2, length=28)))


def ripples(count, left, top, right, bottom, colour="#eaf6ee", length=40):
    return "".join(stroke(f"M{x:.0f} {y:.0f}h{uniform(0.3, 1) * length * (0.5 + (y - top) / (bottom - top)):.0f}",
                          colour, uniform(1, 2.2), opacity=uniform(0.2, 0.6))
                   for x, y in scatter(count, left, top, right, bottom))


def lake(shore, far_side, *colours):
    """Water from the height `shore` downwards that mirrors the drawing of its far side."""
    water = rect(0, shore, 1024, FLOOR - shore, linear(*colours))
    mirrored = group(far_side, transform=f"translate(0 {shore * 1.8}) scale(1 -0.8)")
    return water + clip(water, group(mirrored, opacity=0.42, filter=blur(1.5)), ripples(150, -20, shore, 1024, 768))


def stars(count, bottom):
    return "".join(circle(x, y, uniform(0.4, 1.3), choice(["#fff8e2", "#c9dcf5"]), opacity=uniform(0.25, 0.9))
                   for x, y in scatter(count, 0, 0, 1024, bottom))
