"""The framed sheets that dialogs are laid out on, and the ornaments that go with them."""

from gui.materials import (board, box, emblem, frame, inlay, nail, parchment, plank, polar, save_picture, shadow,
                           skyline, star)
from palette import BARK, CREAM, DEEP_PINE, INK, LEAF, OCHRE, PARCHMENT, PINE, SAGE, SAND, YELLOW, dark, light, mix
from svg import circle, clip, group, linear, path, polygon, radial, stroke

MARGIN = 32
PRINT = mix(SAND, SAGE, 0.35)

SHEETS = {"small": (540, 300), "medium": (620, 440), "tall": (400, 540), "large": (620, 620), "wide": (760, 520),
          "full": (880, 640), "popup": (360, 250)}
FELTS = {"feltLarge": (620, 620), "feltFull": (900, 690)}


def sheet(width, height):
    return parchment(width, height, skyline(width, height / 2, min(110, height * 0.4), PRINT))


def felt(width, height):
    seam = box(width - 18, height - 18, 5, "none", stroke=SAGE, stroke_width=1.5, stroke_dasharray="7 5", opacity=0.5)
    return inlay(width, height, linear(mix(PINE, LEAF, 0.22), PINE), skyline(width, height / 2, 96, DEEP_PINE), seam)


def sign(width, height, colour, firs=True):
    """The routed board that carries a dialog's heading."""
    def outline(inset):
        x, y = width / 2 - inset, height / 2 - inset
        return (f"M{10 - x} {-y}H{x - 10}q11 0 9.5 10L{x - 8} {y - 9}q-1.5 9 -11 9H{19 - x}q-9.5 0 -11 -9"
                f"L{0.5 - x} {10 - y}q-1.5 -10 9.5 -10Z")

    trees = [emblem("signFir", side * (width / 2 - 34), 0, 28, color=YELLOW) for side in (-1, 1) if firs]
    return (shadow(path(outline(0), INK), 3, 6)
            + board(lambda fill, **attributes: path(outline(0), fill, **attributes), width, height, colour)
            + stroke(outline(5.5), mix(YELLOW, CREAM, 0.4), 1.8) + "".join(trees))


def rule(width):
    """A line with a diamond in the middle."""
    tone = mix(SAND, BARK, 0.15)
    return (stroke(f"M{-width / 2} 0H-14M14 0H{width / 2}", tone, 1.6)
            + polygon([(-7, 0), (0, -5), (7, 0), (0, 5)], tone))


def rays(radius, colour):
    """A sunburst that fades outwards."""
    wedges = "".join("M0 0L{:.1f} {:.1f}L{:.1f} {:.1f}Z".format(*polar(radius, turn - 5), *polar(radius, turn + 5))
                     for turn in range(0, 360, 20))
    return circle(0, 0, radius * 0.8, radial((colour, 0.8), (colour, 0))) + path(wedges,
                                                                                 radial((colour, 0.9), (colour, 0)))


def gold_star(radius):
    edge = dark(OCHRE, 0.2)
    facets = [polygon([(0, 0), polar(radius, turn), polar(radius / 2, turn + 36)], OCHRE, opacity=0.55)
              for turn in range(0, 360, 72)]
    return star(radius, radius / 2, edge, stroke=edge, stroke_width=radius / 6) + star(radius, radius / 2, YELLOW) \
        + "".join(facets)


def photo_mount(width, height):
    """A white border for a picture of that size."""
    return (shadow(box(width + 16, height + 16, 3, INK), 2.5, 2.5) + box(width + 16, height + 16, 3, light(CREAM, 0.7))
            + box(width + 2, height + 2, 0, SAND))


def note(width, height):
    """A slip of parchment with a thin wooden edge, for words that float over the scene."""
    return plank(width, height, 14, lip=3) + parchment(width - 14, height - 14)


def render():
    for surface, sizes in ((sheet, SHEETS), (felt, FELTS)):
        for name, (width, height) in sizes.items():
            save_picture(f"graphics/panels/{name}", width + MARGIN, height + MARGIN + 8, frame(width, height, surface))
    save_picture("graphics/panels/sign", 420, 92, sign(396, 62, dark(PINE, 0.05)))
    save_picture("graphics/panels/signSmall", 312, 76, sign(292, 48, dark(PINE, 0.05), firs=False))
    save_picture("graphics/panels/signBrown", 420, 92, sign(396, 62, dark(BARK, 0.15)))
    save_picture("graphics/misc/rule", 484, 12, rule(480))
    save_picture("graphics/misc/stripe", 480, 40, box(480, 40, 8, SAND, opacity=0.32))
    save_picture("mapHUD/scenePopup/compass", 100, 100, group(emblem("dial"), emblem("needle", turn=35), opacity=0.1))
    save_picture("graphics/misc/rays", 260, 260, rays(130, YELLOW))
    save_picture("mapHUD/thumbMount", 276, 216, photo_mount(240, 180))
    save_picture("conversation/panel", 972, 210, frame(940, 170, parchment))
    save_picture("tutorialDialogue/bubble", 568, 128, note(548, 100))
    save_picture("hintDialogue/bubble", 580, 100, note(560, 76), emblem("magnifier", -238, 0, 46))
    # The game stretches this one to fit its text.
    save_picture("achievements/bubble", 280, 120, shadow(box(262, 102, 9, INK), 3, 3, 0.6), box(264, 104, 10, BARK),
                 box(258, 98, 8, linear(CREAM, PARCHMENT)))
    save_picture("jigsawPanels/blank", 400, 300, box(400, 300, 0, PARCHMENT))
    opening = path("M-240 -190H240V190H-240ZM-199 -149H199V149H-199Z", "#000", clip_rule="evenodd")
    save_picture("jigsawPanels/frame", 468, 372, clip(opening, plank(432, 332, 12), inlay(400, 300, INK, radius=1)),
                 *(nail(x, y, 3.5) for x in (-207, 207) for y in (-157, 157)))
