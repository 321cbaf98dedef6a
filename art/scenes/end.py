"""The picture behind the end screen: the valley at sunset."""

from objects import thing
from palette import DUSK, NIGHT
from scenes.land import birds, glow
from scenes.props import TIMBER, log
from scenes.scene import HEIGHT, WIDTH, Scene, vignette
from scenes.title import valley, wildflowers
from svg import linear, rect


def render():
    scene = Scene("end", gui="gui/endScreen/endScreen.txt")
    evening = (rect(0, 0, WIDTH, HEIGHT, linear((DUSK, 0), (DUSK, 0.12), (NIGHT, 0.35)))
               + glow(215, 410, 500, "#ffb060", 0.3))
    scene.background(valley(("#45538c", "#b585a4", DUSK, "#fbd488"), "#f0b890", 410) + birds(820, 130, 6)
                     + thing("deer", 860, 610, 110, flip=True) + log(150, 790, 220, 44, -90, TIMBER)
                     + thing("hat", 150, 562, 130, -8) + wildflowers() + evening + vignette(NIGHT, 0.5))
    scene.save()
