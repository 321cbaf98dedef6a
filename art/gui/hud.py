"""The bars, plates and buttons that lie over a scene."""

from gui.controls import GREEN, round_button, save_pair
from gui.materials import TIMBER, box, emblem, grain, inlay, parchment, plank, save_picture
from palette import BARK, CREAM, INK, LAKE, OCHRE, RUST, SAND, dark, light, mix
from svg import linear, place, rect

WIDTH = 1024
SHADOW = 8


def bar(height):
    """The picture is taller than the bar by SHADOW at both ends, so that the two share their centre."""
    top, wood = -height / 2, dark(TIMBER, 0.08)
    return (rect(-WIDTH / 2, top - SHADOW, WIDTH, SHADOW, linear((INK, 0), (INK, 0.4)))
            + box(WIDTH, height, 0, linear(wood, dark(wood, 0.25))) + grain(WIDTH, height - 8, wood)
            + rect(-WIDTH / 2, top, WIDTH, 7, dark(BARK, 0.5))
            + rect(-WIDTH / 2, top + 1, WIDTH, 4, linear(light(OCHRE, 0.4), dark(OCHRE, 0.15))))


def satchel():
    """The leather pocket that holds the inventory."""
    leather = dark(mix(BARK, RUST, 0.25), 0.3)
    seam = box(126, 78, 6, "none", stroke=SAND, stroke_width=1.3, stroke_dasharray="5 4", opacity=0.55)
    return inlay(136, 88, leather, seam, emblem("signSatchel", size=52, color=light(leather, 0.13)))


def plate(width, icon):
    return (plank(width, 38, 19, lip=2) + place(inlay(width - 48, 24, dark(BARK, 0.5), radius=12), 16)
            + emblem(icon, 20 - width / 2, 0, 32))


def render():
    save_picture("hud/bar", WIDTH, 112 + 2 * SHADOW, bar(112), place(satchel(), -354, 3),
                 place(parchment(672, 92), 60, 3))
    save_picture("hud/lowBar", WIDTH, 96 + 2 * SHADOW, bar(96))
    for name, width in (("stripShort", 448), ("strip", 664), ("stripLong", 832)):
        save_picture(f"hud/{name}", width + 8, 82, parchment(width, 72))
    save_picture("hud/counter", 216, 56, inlay(204, 44, dark(BARK, 0.5)))
    save_picture("hud/compass", 64, 64, emblem("dial", size=64), emblem("needle", size=64))
    save_picture("hud/scorePlate", 168, 52, plate(156, "coin"))
    save_picture("hud/creaturePlate", 124, 52, plate(112, "butterfly"))

    label = box(66, 21, 10.5, dark(OCHRE, 0.5), y=26) + box(63, 18, 9, CREAM, y=26)
    save_pair("hud/hint", 96, 96, lambda over: round_button(39, emblem("binoculars", 0, -6, 50), over, LAKE) + label)
    save_pair("hud/menu", 72, 72, lambda over: round_button(30, emblem("signMenu", size=34, color=CREAM), over))
    save_pair("hud/album", 52, 52, lambda over: round_button(21, emblem("journal", size=29), over, GREEN))
    save_pair("hud/badges", 52, 52, lambda over: round_button(21, emblem("rosette", size=30), over, GREEN))
    save_picture("miniGame/skipFill", 122, 28, box(122, 28, 6, linear(light(GREEN, 0.15), GREEN)))
