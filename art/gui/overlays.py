"""What covers the whole scene for a moment: the fade, the cracked glass and the sign that the game is saving."""

import random

from gui.cursors import CENTRE, save_loop
from gui.materials import box, emblem, polar, save_picture
from palette import NIGHT, SKY
from svg import circle, place, polygon, polyline, radial, stroke

RINGS = (0, 14, 38, 76, 128, 196, 280, 380)
SPOKES = 15


def crack():
    dice = random.Random(4)
    web = [[polar(radius * dice.uniform(0.8, 1.1), (spoke + dice.uniform(-0.28, 0.28)) * 360 / SPOKES)
            for radius in RINGS]
           for spoke in range(SPOKES)]
    shards, lines = [], []
    for index, spoke in enumerate(web):
        neighbour = web[index - 1]
        for ring in range(dice.randint(5, len(RINGS) - 1)):
            lines.append((polyline(spoke[ring:ring + 2]), 3 - ring * 0.36))
            if ring < 5 and dice.random() < 1 - ring * 0.17:
                lines.append((polyline([spoke[ring + 1], neighbour[ring + 1]]), 1.8 - ring * 0.22))
                shards.append(polygon([spoke[ring], spoke[ring + 1], neighbour[ring + 1], neighbour[ring]],
                                      dice.choice(("#fff", SKY)), opacity=dice.uniform(0.05, 0.4 - ring * 0.06)))
    return ("".join(shards) + place("".join(stroke(line, NIGHT, width + 1) for line, width in lines), 1, 1.5,
                                    opacity=0.45)
            + "".join(stroke(line, "#fff", width) for line, width in lines)
            + circle(0, 0, 34, radial("#fff", ("#fff", 0))))


def render():
    save_picture("graphics/misc/fade", 16, 16, box(16, 16, 0, "#000"))
    save_picture("screenCrack/crack", 840, 768, crack())
    save_loop("gui/graphics/misc", "busy", CENTRE,
              lambda phase: emblem("dial", size=44) + emblem("needle", size=44, turn=360 * phase))
