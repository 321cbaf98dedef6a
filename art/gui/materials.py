"""What the interface is made of: wood, parchment, brass and the emblems. Everything is centred on the origin."""

import math
import random

from palette import BARK, CREAM, INK, NIGHT, OCHRE, PARCHMENT, SAND, YELLOW, dark, light, mix
from svg import (blur, circle, clip, document, group, linear, place, polygon, rect, save_png, source, stroke,
                 tag)

TIMBER = mix(BARK, OCHRE, 0.16)
BRASS = linear(light(YELLOW, 0.35), OCHRE)


def picture(width, height, *drawings):
    """A document with the origin at its centre, in which the emblems can be used."""
    return document(width, height, tag("defs", source("gui/emblems.svg")), *drawings,
                    view=(-width / 2, -height / 2, width, height))


def save_picture(name, width, height, *drawings):
    """Renders assets/gui/<name>.png."""
    save_png(f"gui/{name}.png", picture(width, height, *drawings))


def emblem(name, x=0, y=0, size=100, turn=0, flip=False, **attributes):
    """A drawing of emblems.svg. The plain signs among them take their colour from the attribute `color`."""
    return place(tag("use", href=f"#{name}"), x, y, size / 100, turn, flip, **attributes)


def box(width, height, radius, fill, y=0, **attributes):
    return rect(-width / 2, y - height / 2, width, height, fill, rx=radius, **attributes)


def shadow(shape, spread=5, drop=4, opacity=0.45):
    """The soft shadow of a shape that is filled with a dark colour."""
    return place(group(shape, filter=blur(spread)), y=drop, opacity=opacity)


def polar(radius, degrees):
    """The point at that distance, clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def star(outer, inner, fill, points=5, **attributes):
    corners = [polar(inner if index % 2 else outer, index * 180 / points) for index in range(2 * points)]
    return polygon(corners, fill, stroke_linejoin="round", **attributes)


def nail(x, y, radius=4):
    return (circle(x, y + 1, radius + 0.6, INK, opacity=0.5) + circle(x, y, radius, BRASS)
            + circle(x - radius / 3, y - radius / 3, radius / 3, CREAM, opacity=0.8))


def grain(width, height, colour, seed=0):
    """The streaks of a board of that colour."""
    dice = random.Random(f"{width}x{height}/{seed}")
    streaks = []
    for _ in range(int(height * (1 + width / 260) / 6)):
        x, y = dice.uniform(-width * 0.7, width / 2), dice.uniform(-height / 2, height / 2)
        reach, sway = dice.uniform(40, 130), dice.uniform(-3, 3)
        tone = dark(colour, 0.5) if dice.random() < 0.65 else light(colour, 0.4)
        streaks.append(stroke(f"M{x:.0f} {y:.1f}q{reach / 2:.0f} {sway:.1f} {reach:.0f} 0t{reach:.0f} 0", tone,
                              round(dice.uniform(0.7, 1.8), 1), opacity=0.24))
    return "".join(streaks)


def board(shape, width, height, colour=TIMBER, lip=4, seed=0):
    """A piece of wood with a lit upper edge and a thick lower one. `shape(fill, **attributes)` draws its outline."""
    edge = dark(colour, 0.5)
    face = shape(linear(light(colour, 0.1), dark(colour, 0.12))) + grain(width, height, colour, seed)
    gleam = place(shape("none", stroke=light(colour, 0.5), stroke_width=3), y=0.8, opacity=0.45)
    rim = shape(edge, stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    return place(rim, y=lip) + rim + clip(shape("#000"), face, gleam)


def plank(width, height, radius=10, colour=TIMBER, lip=4):
    """A board with rounded corners, on its shadow."""
    return (shadow(box(width, height, radius, INK), min(5, height / 22), lip + 1)
            + board(lambda fill, **attributes: box(width, height, radius, fill, **attributes), width, height, colour,
                    lip))


def fir(x, y, height, fill):
    """A fir's silhouette, standing on x, y."""
    side = [(0.13, 0.68), (0.06, 0.69), (0.21, 0.38), (0.11, 0.4), (0.29, 0.1), (0.03, 0.13), (0.03, -0.05)]
    outline = [(0, 1)] + side + [(-across, up) for across, up in reversed(side)]
    return polygon([(x + across * height, y - up * height) for across, up in outline], fill)


def ridge(width, base, rise, floor, fill, seed, step=70):
    """A range of peaks up to `rise` above `base`, filled down to `floor`."""
    dice = random.Random(seed)
    count = int(width / step) + 2
    crest = [(-width / 2 + (index - 0.5 + dice.uniform(-0.3, 0.3)) * step,
              base - rise * (dice.uniform(0.55, 1) if index % 2 else dice.uniform(0, 0.4)))
              for index in range(count + 1)]
    return polygon([(-width, floor), *crest, (width, floor)], fill)


def peaks(width, base, height, colour, snow, seed):
    """Mountains that stand on `base`, each with a shaded flank and, if `snow` is a colour, a cap of it."""
    dice = random.Random(seed)
    drawings, x = [], -width / 2
    while x < width / 2 + height / 2:
        tall = height * dice.uniform(0.6, 1)
        outline = [(-1.35, 0), (-0.72, 0.46), (-0.55, 0.5), (-0.2, 0.86), (0, 1), (0.3, 0.7), (0.46, 0.66), (1.3, 0)]
        flank = [(0, 1), (0.06, 0.72), (-0.08, 0.55), (0.2, 0.32), (0.1, 0), (1.4, 0), (1.4, 1)]
        cap = [(-1, 1), (-0.42, 0.62), (-0.2, 0.73), (-0.14, 0.6), (0.04, 0.72), (0.2, 0.6), (0.27, 0.68), (1, 1)]
        body, shade, top = ([(x + across * tall, base - up * tall) for across, up in points]
                            for points in (outline, flank, cap))
        drawings.append(clip(polygon(body, "#000"), polygon(body, colour), polygon(top, snow) if snow else "",
                             polygon(shade, mix(colour, NIGHT, 0.6), opacity=0.24)))
        x += tall * dice.uniform(1.1, 1.7)
    dice.shuffle(drawings)
    return "".join(drawings)


def treeline(width, base, height, fill, seed):
    """Firs that grow taller towards both sides."""
    dice = random.Random(seed)
    trees, x = [], -width / 2
    while x < width / 2 + height / 4:
        tall = height * (0.25 + 0.75 * (2 * x / width) ** 2) * dice.uniform(0.65, 1)
        trees.append(fir(x, base, tall, fill))
        x += tall * dice.uniform(0.25, 0.5)
    return "".join(trees)


def skyline(width, floor, height, tone):
    """A faint landscape, printed along the foot of a sheet."""
    return (group(ridge(width, floor - height * 0.4, height * 0.6, floor, tone, 3, height * 0.7), opacity=0.16)
            + group(treeline(width, floor - 2, height, tone, 5), rect(-width / 2, floor - 7, width, 7, tone),
                    opacity=0.3))


def inlay(width, height, fill, *prints, radius=8, shade=INK):
    """A surface that is sunk into wood."""
    inner_shadow = box(width + 4, height + 4, radius, "none", y=2, stroke=shade, stroke_width=9, filter=blur(3),
                       opacity=0.4)
    return (box(width + 4, height + 4, radius + 2, light(TIMBER, 0.35), y=1.5, opacity=0.6)
            + box(width + 4, height + 4, radius + 2, dark(BARK, 0.45))
            + clip(box(width, height, radius, "#000"), box(width, height, 0, fill), *prints, inner_shadow))


def parchment(width, height, *prints, radius=8):
    return inlay(width, height, linear(CREAM, CREAM, PARCHMENT), *prints, radius=radius, shade=mix(SAND, BARK, 0.5))


def frame(width, height, surface):
    """A wooden frame with a nail in each corner, around `surface(width, height)`."""
    border = 18
    corners = [(x * (width / 2 - 11), y * (height / 2 - 11)) for x in (-1, 1) for y in (-1, 1)]
    return (plank(width, height, 16) + surface(width - 2 * border, height - 2 * border)
            + "".join(nail(x, y) for x, y in corners))
