"""Pairs: cards of animal tracks, laid out on the forest floor."""

from random import choice, uniform

from palette import BARK, CREAM, DEEP_PINE, INK, LEAF, OCHRE, PARCHMENT, PINE, RUST, SAND, YELLOW, dark, mix
from scenes.land import glow, pebbles, rock, scatter
from scenes.plants import clump, daisy, fern, foliage, leaf, mushroom
from scenes.props import hung, lettering
from scenes.scene import crop, mini_game, shadowed, vignette
from svg import circle, ellipse, group, linear, path, place, polygon, radial, rect, save_png, stroke

CARD_WIDTH, CARD_HEIGHT = 150, 176
LAYOUT = [["bear", "duck", "hare", "wolf"],
          ["raccoon", "deer", "bear", "hare"],
          ["wolf", "raccoon", "duck", "deer"]]


def toes(spots, width, height, claw):
    toe = (ellipse(0, 0, width, height, INK)
           + path(f"M-2.5 {-height - 3}L0 {-height - 3 - claw}L2.5 {-height - 3}Z", INK))
    return "".join(place(toe, x, y, turn=x * 0.6) for x, y in spots)


def mirrored(half):
    return half + place(half, flip=True)


TRACKS = {
    "bear": (path("M-36 6Q0 -18 36 6Q40 26 20 32Q10 46 -6 42Q-38 34 -36 6Z", INK)
             + toes([(-35, -12), (-19, -22), (0, -26), (19, -22), (35, -12)], 7.5, 10, 10)),
    "wolf": (path("M0 4Q12 4 18 20Q32 38 14 40Q0 34 -14 40Q-32 38 -18 20Q-12 4 0 4Z", INK)
             + toes([(-28, 2), (-11, -20), (11, -20), (28, 2)], 9, 14, 9)),
    "deer": mirrored(path("M5 -44Q32 -14 28 18Q18 34 6 22Q2 4 7 -10Z", INK) + ellipse(20, 39, 5, 7, INK)),
    "duck": (path("M0 36L-38 -18Q-16 -12 0 -38Q16 -12 38 -18Z", BARK)
             + stroke("M0 44V-42M0 34Q-16 14 -41 -22M0 34Q16 14 41 -22", INK, 6)),
    "hare": (mirrored(path("M14 -4Q6 -44 24 -46Q40 -42 25 -2Q19 4 14 -4Z", INK)) + ellipse(-4, 14, 7, 10, INK)
             + ellipse(5, 37, 7, 10, INK)),
    "raccoon": (path("M-20 8Q0 -6 20 8Q22 40 0 44Q-22 40 -20 8Z", INK)
                + stroke("M-22 6L-36 -8M-13 -4L-21 -30M0 -7V-38M13 -4L20 -31M22 5L35 -14", INK, 9)),
}
TINTS = {"bear": "#d9a878", "wolf": "#b4bdd0", "deer": "#bccb8c", "duck": "#a5d0d2", "hare": "#f0d478",
         "raccoon": "#e6b0a4"}


def card(fill, border):
    return (rect(-CARD_WIDTH / 2, -CARD_HEIGHT / 2, CARD_WIDTH, CARD_HEIGHT, CREAM, rx=12)
            + rect(-69, -82, 138, 164, fill, rx=8)
            + rect(-64, -77, 128, 154, "none", rx=5, stroke=border, stroke_width=1.5))


def face(animal):
    return (card(linear(CREAM, PARCHMENT), SAND) + circle(0, -14, 57, TINTS[animal])
            + place(TRACKS[animal], 0, -13, 0.92) + lettering(animal.capitalize(), 0, 67, 21, BARK))


def back():
    sprigs = "".join(place(leaf(0, 0, 20, 45, OCHRE) + leaf(0, 0, 15, 5, SAND) + leaf(0, 0, 15, 85, SAND), x, y,
                           turn=turn)
                     for x, y, turn in ((-57, -70, 0), (57, -70, 90), (57, 70, 180), (-57, 70, 270)))
    rays = "".join(place(polygon([(-3, -48), (0, -58), (3, -48)], OCHRE), turn=turn) for turn in range(0, 360, 20))
    tree = path("M0 -30L13 -10H7L19 6H10L23 22H4V31H-4V22H-23L-10 6H-19L-7 -10H-13Z", PINE)
    return (card(radial(mix(PINE, LEAF, 0.4), PINE), OCHRE) + sprigs + rays
            + circle(0, 0, 43, linear(YELLOW, OCHRE), stroke=CREAM, stroke_width=3) + tree)


def forest_floor():
    litter = "".join(leaf(x, y, uniform(14, 30), uniform(0, 360),
                          dark(choice([OCHRE, RUST, SAND, LEAF]), uniform(0.1, 0.4)))
                     for x, y in scatter(420, 0, 0, 1024, 768))
    walk = "".join(place(TRACKS["wolf"], 110 + step % 2 * 40, 620 - step * 84, 0.5, 6) for step in range(7))
    ferns = "".join(place(fern(0, 0, uniform(130, 170)), x, y, turn=turn) for x, y, turn in (
        (-20, 60, 120), (-40, 330, 90), (-10, 660, 50), (1040, 40, 230), (1060, 300, 270), (1040, 680, 310)))
    moss = "".join(foliage(x, y, 260, 110, PINE, 16) for x in range(60, 1024, 180) for y in (-14, 740))
    return (rect(0, 0, 1024, 768, radial("#a4814f", "#6f5233")) + pebbles(200, 0, 0, 1024, 768, 6) + litter
            + group(walk, opacity=0.5) + rock(930, 560, 120, 80, moss=0.6) + shadowed(moss + ferns, 5)
            + hung("magnifier", 910, 200, 130, 30) + hung("pinecone", 900, 420, 56, 40)
            + hung("acorn", 60, 500, 40, -30) + clump(mushroom, 900, 610, 3, 34) + clump(daisy, 50, 230, 3, 40)
            + glow(400, 200, 600, "#ffe9a8", 0.22) + vignette(DEEP_PINE, 0.7))


def render():
    scene = mini_game("prs_tracks")
    cards = [(animal, 260 + column * 168, 160 + row * 194)
             for row, animals in enumerate(LAYOUT) for column, animal in enumerate(animals)]
    floor = forest_floor()
    scene.background(floor + "".join(shadowed(place(face(animal), x, y), 5, 0.6) for animal, x, y in cards))
    # A shade larger than a card, so that no edge of the face shows.
    save_png(scene.folder + "back.png", crop(place(back(), scale=1.012), 0, 0, CARD_WIDTH + 4, CARD_HEIGHT + 4))
    seen = set()
    for animal, x, y in cards:
        scene.add(f"PRS-{animal}_{'b' if animal in seen else 'a'}", x, y, "back.png")
        seen.add(animal)
    scene.thumbnail(floor + "".join(shadowed(place(drawing, x, 390, 2.1, turn), 8) for drawing, x, turn in
                                    ((face("bear"), 250, -12), (back(), 512, 0), (face("deer"), 774, 12))))
    scene.save()
