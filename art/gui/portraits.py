"""The two young wardens that the player chooses from, and Warden Hazel."""

from gui.materials import BRASS, emblem, fir, ridge, save_picture, shadow, star
from palette import (BARK, BERRY, CREAM, DUSK, INK, LAKE, LEAF, OCHRE, PINE, RIDGE, RUST, SAGE, SAND, SKY, YELLOW,
                     dark, light, mix)
from svg import circle, clip, ellipse, linear, path, place, rect, stroke

WIDTH, HEIGHT = 240, 260
RADIUS = 104
FACE = "M-39 -44H39V-6Q38 20 22 33Q10 43 0 43Q-10 43 -22 33Q-38 20 -39 -6Z"


def mirrored(drawing):
    return drawing + place(drawing, flip=True)


def uniform(skin, shirt, scarf):
    return (path("M-86 130Q-84 74 -52 65L-18 52H18L52 65Q84 74 86 130Z", linear(light(shirt, 0.1), dark(shirt, 0.15)))
            + path("M-15 24H15V56L0 72L-15 56Z", skin)
            + path("M-15 24H15V44Q0 54 -15 42Z", dark(mix(skin, RUST, 0.3), 0.12))
            + mirrored(stroke("M-56 88Q-58 104 -55 126", dark(shirt), 2.5) + stroke("M-33 60L-55 68", dark(shirt), 7)
                       + path("M-16 47L0 72L-20 80L-31 57Z", light(shirt, 0.3))
                       + path("M-16 47L1 68L-3 77Q-18 66 -21 52Z", scarf)
                       + path("M0 76Q-15 92 -11 108Q0 98 0 76Z", dark(scarf, 0.12)))
            + rect(-6, 69, 12, 12, BRASS, rx=4) + place(star(10, 5, YELLOW, stroke=OCHRE, stroke_width=1.5), 37, 91))


def face(skin, brows, iris, lashes):
    shade = dark(mix(skin, RUST, 0.35), 0.08)
    eye = (ellipse(-17, -7, 7.4, 6.6, "#fffaf0") + circle(-16.4, -7, 5.1, iris) + circle(-16.4, -7, 2.8, dark(INK, 0.5))
           + stroke("M-24.5 -8Q-18 -17 -9.8 -9", INK, 2.3) + (stroke("M-24 -8.5l-3.4 -2.6", INK, 2) if lashes else "")
           + stroke("M-26 -20Q-18 -25 -10 -21.5", brows, 2.6 if lashes else 3.8)
           + ellipse(-25, 10, 8, 5.5, RUST, opacity=0.22))
    return (mirrored(ellipse(-40, -2, 7, 10, skin) + ellipse(-41, -2, 3, 5.5, shade)) + path(FACE, skin)
            + clip(path(FACE, "#000"), path("M40 -44V44H4Q34 22 31 -26Q0 -34 -40 -24V-44Z", shade, opacity=0.45))
            + mirrored(eye) + circle(-14.6, -9, 1.6, "#fff") + circle(18.2, -9, 1.6, "#fff")
            + stroke("M-5 8Q0 13 6 8", dark(shade, 0.12), 2.4)
            + path("M-14 19Q0 23 14 19Q10 32 0 32Q-10 32 -14 19Z", dark(BERRY, 0.15))
            + path("M-12 20.2Q0 23.6 12 20.2L10.4 24Q0 27 -10.4 24Z", "#fffaf0"))


def young_man():
    skin, hair = "#c98e62", dark(INK, 0.15)
    fringe = path("M-42 -46H42L41 -8L36 -10L33 -29Q22 -26 14 -33Q6 -25 -8 -31Q-20 -25 -33 -29L-36 -10L-41 -8Z", hair)
    return (uniform(skin, mix(SAND, SAGE, 0.35), RUST) + face(skin, hair, BARK, False) + fringe
            + emblem("hat", 0, -66, 164, -4))


def young_woman():
    skin, hair = "#f0c29b", mix(RUST, BARK, 0.35)
    braid = "".join(ellipse(-42 - index * 1.6, 30 + index * 12, 11 - index * 0.8, 9.5,
                            hair if index % 2 else light(hair, 0.1))
                    for index in range(5))
    freckles = mirrored("".join(circle(x, y, 0.9, RUST, opacity=0.6)
                                for x, y in ((-20, 6), (-25, 8), (-16, 9), (-22, 11))))
    fringe = path("M-44 -46H44Q47 -20 39 -2Q34 -22 16 -34Q-6 -24 -30 -26Q-37 -16 -39 -2Q-47 -20 -44 -46Z", hair)
    return (path("M-46 -44H46Q58 6 40 36Q20 46 0 40Q-30 48 -46 32Q-58 4 -46 -44Z", dark(hair, 0.2))
            + uniform(skin, mix(SAND, SAGE, 0.35), LAKE) + path("M-49 84Q-62 98 -52 106Q-40 98 -49 84Z", hair) + braid
            + rect(-55, 83, 13, 5, YELLOW, rx=2) + face(skin, dark(hair), LEAF, True) + freckles + fringe
            + emblem("hat", 0, -66, 164, 4))


def hazel():
    skin, hair = "#dfa87e", "#dcd9d4"
    waves = mirrored("".join(circle(x, y, radius, dark(hair, shade)) for x, y, radius, shade in
                             ((-36, 26, 14, 0.22), (-45, 10, 14, 0.14), (-47, -10, 14, 0.07), (-43, -28, 13, 0.03))))
    lines = mirrored(stroke("M-14 11Q-20 16 -19 23M-30 -6l-4 2", dark(mix(skin, RUST, 0.4), 0.1), 1.3))
    glasses = mirrored(circle(-17, -6, 12.5, CREAM, fill_opacity=0.14, stroke=BERRY, stroke_width=2.2)
                       + stroke("M0 -9q-3 0 -5 2M-29.5 -8L-39 -11", BERRY, 2.2))
    fringe = mirrored(path("M0 -46H-43Q-46 -22 -39 -10Q-34 -28 -18 -29Q-4 -30 0 -38Z", hair))
    feather = place(path("M0 0Q-11 -24 2 -50Q13 -24 0 0Z", YELLOW) + stroke("M0 4L2 -40", OCHRE, 1.5), 30, -58, turn=24)
    return (waves + uniform(skin, light(PINE, 0.06), YELLOW) + face(skin, dark(hair, 0.35), mix(BARK, LEAF, 0.4), True)
            + lines + glasses + fringe + emblem("hat", 0, -66, 164) + feather)


def medallion(figure, sky):
    """The figure before a view of the park, in a brass ring that the hat rises out of."""
    view = (rect(-110, -110, 220, 240, linear(sky, CREAM)) + ridge(220, 40, 56, 130, mix(RIDGE, sky, 0.45), 2, 44)
            + rect(-110, 62, 220, 70, SAGE) + "".join(fir(x, 76, tall, LEAF)
                                                      for x, tall in ((-92, 70), (-70, 50), (72, 56), (94, 76))))
    window = circle(0, 16, RADIUS - 8, "#000")
    ring = (shadow(circle(0, 16, RADIUS, INK), 3, 3) + circle(0, 16, RADIUS + 1.5, dark(OCHRE, 0.5))
            + circle(0, 16, RADIUS, BRASS) + circle(0, 16, RADIUS - 6.5, dark(OCHRE, 0.5)))
    figure = place(figure, y=-4, scale=1.08)
    return ring + clip(window, view) + clip(window + rect(-120, -130, 240, 130, "#000"), figure)


def render():
    for name, figure in (("character1M", young_man()), ("character1F", young_woman())):
        for folder in ("conversation", "newPlayerMenu"):
            save_picture(f"{folder}/{name}", WIDTH, HEIGHT, medallion(figure, SKY))
    save_picture("conversation/character2", WIDTH, HEIGHT, medallion(hazel(), DUSK))
    save_picture("tutorialDialogue/hazel", 96, 104, place(medallion(hazel(), DUSK), scale=0.4))
