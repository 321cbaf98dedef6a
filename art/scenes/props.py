"""What people have built and left standing in the park."""

from random import choice, uniform

from objects import thing
from palette import BARK, BERRY, CREAM, INK, OCHRE, PARCHMENT, PINE, RUST, SAND, YELLOW, dark, light, mix
from scenes.land import STONE, glow, rock, scatter, shadow
from scenes.scene import shadowed
from svg import circle, clip, ellipse, group, linear, path, place, polygon, rect, stroke, tag

TIMBER = "#96683c"
# How far below its centre a squat drawing ends, in parts of its size.
FEET = {"bedroll": 0.18, "hat": 0.25, "camera": 0.32, "radio": 0.35, "boot": 0.37, "mug": 0.37, "kettle": 0.39,
        "binoculars": 0.39, "pot": 0.41}


def prop(name, x, y, size, turn=0, flip=False):
    """One of the hand-drawn things as part of the scenery, standing on x, y."""
    standing = thing(name, x, y - size * FEET.get(name, 0.46), size, turn, flip)
    return shadow(x + 4, y - 1, size * 0.95, 0.5) + shadowed(standing, 2, 0.3)


def hung(name, x, y, size, turn=0, flip=False):
    """One of the hand-drawn things, hanging or lying with its centre at x, y."""
    return shadowed(thing(name, x, y, size, turn, flip), 3)


def lettering(text, x, y, size, colour=CREAM, **attributes):
    return tag("text", text, x=x, y=y, fill=colour, font_family="Cabin", font_weight="bold", font_size=size,
               text_anchor="middle", **attributes)


def plank(x, y, width, height, colour=TIMBER, nails=True):
    """A board whose grain runs along its longer side."""
    if height > width:
        return group(plank(0, 0, height, width, colour, nails), transform=f"matrix(0 1 1 0 {x} {y})")
    colour = mix(colour, choice([SAND, INK]), uniform(0, 0.14))
    board = rect(x, y, width, height, linear(light(colour, 0.08), dark(colour, 0.1)), rx=1.5)
    grain = "".join(stroke(f"M{gx:.0f} {gy:.1f}q30 {uniform(-2, 2):.1f} {uniform(40, 130):.0f} 0",
                           choice([dark(colour, 0.4), dark(colour, 0.3), light(colour, 0.25)]), 0.9, opacity=0.5)
                    for gx, gy in scatter(int(width * height / 330) + 2, x - 50, y, x + width, y + height))
    edges = rect(x, y, width, 1.5, light(colour, 0.3)) + rect(x, y + height - 2, width, 2, dark(colour, 0.5))
    heads = "".join(circle(nx, y + height / 2, 1.4, INK) for nx in (x + 6, x + width - 6)) if nails else ""
    return board + clip(board, grain, edges) + heads


def boards(x, y, width, height, count, colour=TIMBER, upright=False):
    if upright:
        return "".join(plank(x + width * i / count, y, width / count, height, colour, height > 40)
                       for i in range(count))
    return "".join(plank(x, y + height * i / count, width, height / count, colour) for i in range(count))


def log_end(x, y, radius, squash=1.0):
    wood = mix(SAND, TIMBER, uniform(0, 0.5))
    rings = "".join(circle(0, 0, radius * part, "none", stroke=dark(wood, 0.22)) for part in (0.18, 0.4, 0.62))
    return group(circle(0, 0, radius, dark(BARK, 0.2)), circle(0, 0, radius * 0.85, wood), rings,
                 place(stroke(f"M0 0H{radius * 0.8:.0f}", BARK, 1), turn=uniform(0, 360)),
                 transform=f"translate({x} {y}) scale({squash} 1)")


def log(x, y, length, girth, turn=0, colour=BARK, sawn=True):
    """A log whose left end is centred on x, y."""
    body = rect(0, -girth / 2, length, girth,
                linear(light(colour, 0.14), light(colour, 0.2), colour, dark(colour, 0.5)),
                rx=girth / 4)
    bark = "".join(stroke(f"M{bx:.0f} {by:.0f}q20 {uniform(-2, 2):.0f} {uniform(20, 80):.0f} 0",
                          choice([dark(colour, 0.5), light(colour, 0.3)]), uniform(0.8, 1.8), opacity=0.5)
                   for bx, by in scatter(int(length * girth / 170), -30, -girth / 2, length, girth / 2))
    return place(body + clip(body, bark) + (log_end(length - girth / 5, 0, girth / 2, 0.55) if sawn else ""), x, y,
                 turn=turn)


def stump(x, y, width, height):
    half = width / 2
    body = path(f"M{-half} {-height}Q{-half} -12 {-half * 1.45} 2Q{-half * 0.7} 6 {-half * 0.4} 1Q0 14 {half * 0.5} 2"
                f"Q{half} 7 {half * 1.45} 2Q{half} -12 {half} {-height}Z",
                linear(BARK, light(BARK, 0.2), BARK, dark(BARK, 0.5), across=True))
    bark = "".join(stroke(f"M{bx:.0f} {by:.0f}v{uniform(10, 30):.0f}", dark(BARK, 0.5), 1.6, opacity=0.6)
                   for bx, by in scatter(int(width / 2), -width * 0.7, -height, width * 0.7, 0))
    top = place(log_end(0, 0, half, 0.3), 0, -height, turn=90)
    return shadow(x + 8, y + 3, width * 1.8) + place(body + clip(body, bark) + top, x, y)


def woodpile(x, y, columns, rows, radius=13):
    ends = "".join(log_end(x + (2 * column + row) * radius, y - radius - row * radius * 1.72,
                           radius * uniform(0.92, 1.1))
                   for row in range(rows) for column in range(columns - row))
    return shadow(x + columns * radius, y, columns * radius * 2.4) + shadowed(ends)


def crate(x, y, width, height):
    frame = plank(x, y - height, 10, height, light(TIMBER, 0.15)) + plank(x + width - 10, y - height, 10, height)
    return (shadow(x + width / 2 + 5, y, width * 1.3) + boards(x, y - height, width, height, 4, dark(TIMBER, 0.08))
            + shadowed(frame))


def fence(left, right, y, height, posts):
    rails = "".join(log(left - 14, y - height * up, right - left + 28, height * 0.13, uniform(-1, 1), TIMBER, False)
                    for up in (0.76, 0.38))
    spots = (left + (right - left) * i / (posts - 1) for i in range(posts))
    return rails + shadowed("".join(log(x, y, height, height * 0.18, uniform(-92, -88), TIMBER) for x in spots))


def finger_board(x, y, text, flip=False, turn=0, width=112):
    shape = polygon([(-width / 2, -14), (width / 2 - 8, -14), (width / 2 + 8, 0), (width / 2 - 8, 14),
                     (-width / 2, 14)],
                    "#000")
    board = clip(shape, plank(-width / 2, -14, width + 10, 28, light(TIMBER, 0.05)))
    return shadowed(place(place(board, flip=flip) + lettering(text, 0, 5.5, 15, letter_spacing=1), x, y, turn=turn))


def note(x, y, width, height, turn=0, colour=PARCHMENT):
    """A pinned sheet of handwriting, centred on x, y."""
    lines = "".join(stroke(f"M{-width * 0.36:.0f} {row}h{width * uniform(0.45, 0.72):.0f}", BARK, 1.2, opacity=0.55,
                           stroke_dasharray=f"{uniform(4, 9):.0f} 3 {uniform(6, 14):.0f} 3")
                    for row in range(int(-height / 2) + 13, int(height / 2) - 4, 6))
    return shadowed(place(rect(-width / 2, -height / 2, width, height, colour) + lines
                          + circle(0, 5 - height / 2, 2.4, BERRY), x, y, turn=turn))


def chart(x, y, width, height, turn=0):
    """A small map of the park, centred on x, y."""
    fine = min(1, 180 / width)
    trees = "".join(place(path("M0 -3.4L1 -1.6H.5L1.4 0H-1.4L-.5 -1.6H-1Z", PINE), tx, ty, opacity=0.7)
                    for box in ((-45, -27, -14, -6), (-45, -6, -36, 10), (22, 14, 45, 30))
                    for tx, ty in scatter(18, *box))
    contours = "".join(place(path("M-8 0Q-9 -6 -1 -6T9 -2Q10 5 2 4T-8 0Z", "none", stroke=BARK,
                                  stroke_width=0.2 / size),
                             cx, cy, size, opacity=0.4)
                       for cx, cy in ((30, -17), (-28, 21)) for size in (0.5, 0.9, 1.3, 1.7))
    peaks = "".join(place(path("M-6 0L0 -10L6 0Z", "#9aa2b6") + path("M0 -10L6 0H1Z", "#737c9a")
                          + path("M0 -10L2 -6.6L0 -7.4L-2 -6.6Z", CREAM), *peak)
                    for peak in ((22, -14, 0.9), (39, -14, 0.8), (30, -11, 1.4)))
    land = (rect(-50, -35, 100, 70, PARCHMENT) + path("M-46 -31H0Q-4 -8 -24 0T-46 24Z", "#b3bd80")
            + path("M46 31H6Q14 10 30 10T46 -4Z", "#b3bd80") + ellipse(-6, 10, 14, 7, "#74aeb4")
            + stroke("M2 6Q16 -4 8 -30M-16 14Q-20 24 -14 31", "#74aeb4", 1.8 * fine)
            + contours + trees + peaks + rect(-47.5, -32.5, 95, 65, "none", stroke=BARK, stroke_width=0.3)
            + stroke("M-38 26Q-34 -10 -12 -6T14 18Q34 12 28 -8", BERRY, 1.2 * fine,
                     stroke_dasharray=f"{2 * fine:.1f} {2.5 * fine:.1f}")
            + stroke("M-17 -35V35M17 -35V35M-50 0H50", BARK, 0.5 * fine, opacity=0.3))
    return shadowed(place(group(land, transform=f"scale({width / 100} {height / 70})"), x, y, turn=turn))


def framed(picture, x, y, width, height, border=16):
    """A picture in a wooden frame; x, y is the picture's top left."""
    outer_width = width + 2 * border
    frame = (plank(x - border, y, border, height, BARK, False) + plank(x + width, y, border, height, BARK, False)
             + plank(x - border, y - border, outer_width, border, BARK)
             + plank(x - border, y + height, outer_width, border, BARK))
    return (shadowed(rect(x - border, y - border, outer_width, height + 2 * border, INK), 7, 0.55)
            + clip(rect(x, y, width, height, "#000"), picture) + frame
            + rect(x - 1, y - 1, width + 2, height + 2, "none", stroke=SAND, stroke_width=2.5))


def tent(x, y, scale=1.0, colour=OCHRE):
    drawing = (shadow(40, 0, 300) + path("M0 -120L112 -112Q140 -50 186 -12L82 2H0Z", linear(colour, dark(colour, 0.3)))
               + stroke("M38 -117Q70 -50 116 -3M76 -114Q104 -50 152 -8", dark(colour, 0.35), 1.2)
               + path("M0 -120Q-30 -50 -84 0L82 2Q30 -50 0 -120", light(colour, 0.22))
               + path("M0 -104Q-8 -40 -38 1H38Q8 -40 0 -104", dark(colour, 0.78))
               + path("M0 -104Q-8 -40 -38 1L-48 -26ZM0 -104Q8 -40 38 1L48 -26Z", light(colour, 0.55))
               + stroke("M0 -130V0M112 -120v8", BARK, 3) + stroke("M0 -122L-112 6M112 -114L212 -4", CREAM, 1)
               + stroke("M-114 0l3 10M214 -10l-3 10", BARK, 3))
    return place(drawing, x, y, scale)


def flames(x, y, scale=1.0):
    tongues = ("M-24 0C-36 -20 -18 -28 -18 -46Q-10 -40 -8 -32C-10 -52 4 -58 2 -76"
               "C20 -60 14 -44 16 -34Q22 -38 23 -46C36 -24 32 -10 24 0Z")
    layers = "".join(place(path(tongues, colour), scale=size, flip=flip)
                     for colour, size, flip in (("#dd5f26", 1, False), ("#f5a531", 0.74, True),
                                                ("#ffe9a0", 0.42, False)))
    return place(glow(0, -24, 110, "#ffb74d", 0.6) + layers + log(-34, 4, 66, 12, -12) + log(-30, -8, 66, 12, 14), x, y,
                 scale)


def campfire(x, y, scale=1.0):
    ring = "".join(rock(sx, 18 - abs(sx) * 0.22, 24, 15) for sx in (-46, 46, -25, 25, 0))
    return place(ellipse(0, 6, 50, 13, INK) + flames(0, 0) + ring, x, y, scale)


def canoe(x, y, scale=1.0, colour=RUST, turn=0):
    drawing = (path("M-112 -24Q0 -34 112 -24Q0 8 -112 -24", dark(SAND, 0.4))
               + stroke("M-60 -26l4 16M-20 -28l2 20M20 -28l-2 20M60 -26l-4 16", SAND, 3)
               + path("M-116 -32Q-80 -10 0 -10T116 -32C126 -4 104 14 80 15Q0 21 -80 15C-104 14 -126 -4 -116 -32",
                      linear(light(colour, 0.1), colour, dark(colour, 0.35)))
               + stroke("M-116 -32Q-80 -10 0 -10T116 -32", SAND, 3.5)
               + stroke("M-104 -10l7 10 7 -6 7 9 7 -7M104 -10l-7 10 -7 -6 -7 9 -7 -7", CREAM, 2))
    return place(drawing, x, y, scale, turn)


def cabin(x, y, scale=1.0, window=YELLOW):
    walls = "".join(log(-78, -7 - row * 12, 156, 13, colour=TIMBER, sawn=False) for row in range(6))
    corners = "".join(log_end(side, -7 - row * 12, 6.5) for row in range(6) for side in (-72, 72))
    windows = "".join(rect(left, -54, 26, 26, window, stroke=INK, stroke_width=3)
                      + stroke(f"M{left + 13} -54v26M{left} -41h26", INK, 1.5) for left in (-54, 28))
    gable = clip(polygon([(-80, -72), (0, -126), (80, -72)], "#000"), boards(-80, -128, 160, 56, 12, BARK, True))
    drawing = (shadow(10, 0, 220) + rect(38, -132, 20, 50, STONE) + rect(35, -136, 26, 6, dark(STONE)) + walls + gable
               + corners + windows + rect(-14, -56, 28, 55, BERRY, stroke=INK, stroke_width=3)
               + circle(8, -27, 2, YELLOW) + shadowed(stroke("M-94 -66L0 -128L94 -66", PINE, 11), 3)
               + circle(0, -94, 8, window, stroke=INK))
    return place(drawing, x, y, scale)


def table_top(colour=TIMBER):
    """A screenful of table, seen from above."""
    return boards(-10, -20, 1044, 800, 8, colour) + glow(380, 200, 700, "#ffe2a0", 0.22)
