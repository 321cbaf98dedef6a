"""The goods of the trading post. Each is named after its emblem."""

from gui.materials import emblem, inlay, plank, save_picture
from palette import CREAM, OCHRE, SAGE, SKY, light
from svg import circle, linear

GOODS = ("hat", "boot", "spectacles", "binoculars", "compass", "magnifier", "stopwatch")


def tile(ground, drawing):
    return plank(148, 148, 14) + inlay(130, 130, linear(light(ground, 0.4), ground),
                                       circle(0, 0, 54, CREAM, opacity=0.5),
                                       drawing)


def render():
    for name in GOODS:
        save_picture(f"shopMenu/icons/{name}", 176, 180, tile(SKY, emblem(name, size=96)))
        save_picture(f"shopMenu/large/{name}", 180, 180, circle(0, 0, 88, light(SAGE, 0.4)), emblem(name, size=140))
    save_picture("shopMenu/icons/instruments", 176, 180,
                 tile(light(OCHRE), emblem("compass", -22, -20, 66) + emblem("binoculars", 16, 22, 74)))
