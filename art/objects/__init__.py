"""The hand-drawn things of the park, and their pictures in the album and the inventory.

Each sheet in this folder holds drawings about 100 units across, centred on the origin and named by their id.
Every item that a scene in assets/ lets the player pick up (a PCK- object) gets its two icons from the drawing of its
name: inventoryIcons/<item>.png for the inventory and <item>B.png for the "A Lucky Find" screen. A drawing may turn
its icons, in degrees clockwise, with an attribute data-icon-turn on its <g>.
"""

import re
import sys
from functools import cache

from svg import ART, ASSETS, define, document, group, place, save, save_png, tag

CREATURES = {
    "ladybug": "BNS-insect-ladybug",
    "butterfly": "BNS-insect-butterfly",
    "dragonfly": "BNS-insect-dragonfly",
    "bumblebee": "BNS-insect-bumblebee",
    "grasshopper": "BNS-insect-grasshopper",
    "meadowlark": "BNS-bird-meadowlark",
    "bluebird": "BNS-bird-bluebird",
}
LITTER = {"can": "BNS-item0a", "bottle": "BNS-item0b", "wrapper": "BNS-item0c", "cup": "BNS-item0d",
          "newspaper": "BNS-item0e"}
ICON_SIZES = {"": 64, "B": 128}


@cache
def sheets():
    return "".join(sheet.read_text() for sheet in sorted((ART / "objects").glob("*.svg")))


@cache
def drawings():
    return dict(re.findall(r'^<g id="(\w+)"[^>]*>(.*?)^</g>', sheets(), re.DOTALL | re.MULTILINE))


def icon_turn(name):
    found = re.search(rf'^<g id="{name}"[^>]*\bdata-icon-turn="(-?[\d.]+)"', sheets(), re.MULTILINE)
    return float(found[1]) if found else 0


def items():
    """The items that the scenes give, each with the first scene file that names it. An item is the short name of a
    PCK- object without its trailing digits, as the game makes it."""
    found = {}
    for scene in sorted((ASSETS / "scenes").glob("*/*.txt")):
        for short in re.findall(r'^object\d+="[-+]*PCK-([^,"]+)', scene.read_text(), re.MULTILINE):
            found.setdefault(short.rstrip("0123456789"), scene.relative_to(ASSETS))
    return found


def relief(depth):
    """A filter that rounds a flat drawing: light along its upper left edges and shade along the opposite ones."""
    def rim(offset, colour, opacity, below, result):
        return (tag("feOffset", dx=offset, dy=offset, **{"in": "soft"}, result="moved")
                + tag("feFlood", flood_color=colour, flood_opacity=opacity)
                + tag("feComposite", in2="moved", operator="out")
                + tag("feComposite", in2=below, operator="atop", result=result))

    return define("filter", tag("feGaussianBlur", stdDeviation=depth * 0.5, **{"in": "SourceAlpha"}, result="soft"),
                  rim(-depth, "#24161c", 0.36, "SourceGraphic", "shaded"),
                  rim(depth * 0.6, "#fff3cf", 0.22, "shaded", "lit"), color_interpolation_filters="sRGB")


def thing(name, x=0, y=0, size=100, turn=0, flip=False):
    """The named drawing, `size` pixels across, centred on x, y."""
    drawing = group(drawings()[name], fill="none", stroke_linecap="round", stroke_linejoin="round")
    return group(place(drawing, x, y, size / 100, turn, flip), filter=relief(min(size / 32, 2.5)))


def render():
    for name, entity in CREATURES.items():
        save_png(f"gui/wildlife/{entity}.png", document(96, 96, thing(name, 48, 46, 86)))
    save("gui/wildlife/wildlifeMap.txt",
         "".join(f'wildlife{index}="{entity}",\n' for index, entity in enumerate(CREATURES.values())))
    for item, scene in items().items():
        if item not in drawings():
            sys.exit(f"assets/{scene} gives the item {item}, which has no drawing: add <g id=\"{item}\"> to a sheet "
                     "in art/objects")
        for suffix, size in ICON_SIZES.items():
            picture = thing(item, size / 2, size / 2, size, icon_turn(item))
            save_png(f"inventoryIcons/{item}{suffix}.png", document(size, size, picture))
