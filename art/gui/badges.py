"""The twenty achievements, as embroidered patches. Each kind has its own outline, which shows while it is locked."""

from gui.materials import emblem, polar, save_picture
from palette import BERRY, CREAM, DUSK, INK, LAKE, NIGHT, OCHRE, RIDGE, RUST, SAGE, SAND, SKY, YELLOW, dark, light, mix
from svg import clip, define, group, linear, path, place, polygon, polyline, save, stroke, tag

SIZE = 160

SHIELD = "M0 -74Q30 -60 62 -62V4Q62 52 0 74Q-62 52 -62 4V-62Q-30 -60 0 -74Z"
ROSETTE = "M{:.1f} {:.1f}".format(*polar(68, 0)) + "".join(
    "A17 17 0 0 1 {:.1f} {:.1f}".format(*polar(68, turn * 22.5)) for turn in range(1, 17)) + "Z"
HEXAGON = polyline([polar(75, turn) for turn in range(0, 360, 60)]) + "Z"
DISC = "M0 -71A71 71 0 0 1 0 71A71 71 0 0 1 0 -71Z"
ARCH = "M-64 68V-8A64 64 0 0 1 64 -8V68Z"
TICKET = "M-48 -66H48Q48 -48 66 -48V48Q48 48 48 66H-48Q-48 48 -66 48V-48Q-48 -48 -48 -66Z"

BRONZE, SILVER, GOLD = mix(RUST, SAND, 0.35), mix(RIDGE, CREAM, 0.6), YELLOW

# In the order of the achievements screen. id: outline, border, cloth, emblem
BADGES = {
    "ecoCub": (SHIELD, BRONZE, CREAM, "sprout"),
    "ecoHero": (SHIELD, SILVER, light(YELLOW, 0.35), "bin"),
    "ecoWarrior": (SHIELD, GOLD, SKY, "oak"),
    "hawkEye": (DISC, BRONZE, SKY, "binoculars"),
    "eagleEye": (DISC, GOLD, LAKE, "eagle"),
    "tenderfoot": (ROSETTE, BRONZE, light(SAGE), "boot"),
    "blackBear": (ROSETTE, SILVER, DUSK, "bear"),
    "naturalist": (ROSETTE, GOLD, light(SAGE, 0.4), "journal"),
    "entomologist": (ROSETTE, BRONZE, SKY, "butterfly"),
    "ornithologist": (ROSETTE, SILVER, LAKE, "lark"),
    "puzzleRookie": (HEXAGON, BRONZE, CREAM, "piece"),
    "puzzlePro": (HEXAGON, SILVER, RIDGE, "pieces"),
    "puzzleGenius": (HEXAGON, GOLD, mix(NIGHT, RIDGE, 0.3), "owl"),
    "puzzleAce": (HEXAGON, GOLD, BERRY, "stopwatch"),
    "instantReplay": (TICKET, BRONZE, LAKE, "replay"),
    "rizuradovExpert": (ARCH, BRONZE, SKY, "summit"),
    "rizuradovSprinter": (ARCH, SILVER, light(OCHRE, 0.3), "hare"),
    "rizuradovGenius": (ARCH, GOLD, BERRY, "hat"),
    "trashBug": (TICKET, SILVER, light(SAGE, 0.3), "appleCore"),
    "shortSighted": (TICKET, SILVER, DUSK, "spectacles"),
}


def patch(outline, border, cloth, name):
    field = path(outline, linear(light(cloth, 0.18), dark(cloth, 0.08)))
    beams = [polygon([(0, 0), polar(110, turn - 7.5), polar(110, turn + 7.5)], CREAM, opacity=0.16)
             for turn in range(0, 360, 30)]
    seam = path(outline, "none", stroke=dark(border, 0.45), stroke_width=1.8, stroke_dasharray="5 4")
    return (stroke(outline, dark(border, 0.5), 7) + path(outline, linear(light(border, 0.3), dark(border, 0.1)))
            + place(seam, scale=0.92)
            + place(stroke(outline, INK, 4, opacity=0.45) + clip(path(outline, "#000"), field, *beams), scale=0.82)
            + emblem(name, size=84))


def imprints():
    """The marks on the board that show through the silhouettes of locked badges, on the grid of achievements.txt."""
    brightness_as_alpha = "0 0 0 0 0.85  0 0 0 0 0.95  0 0 0 0 0.7  0.2 0.36 0.07 0.14 0"
    ghost = define("filter", tag("feColorMatrix", values=brightness_as_alpha),
                   tag("feComposite", in2="SourceAlpha", operator="in"), color_interpolation_filters="sRGB")
    marks = []
    for index, (outline, _, _, name) in enumerate(BADGES.values()):
        seam = path(outline, "none", stroke=SAGE, stroke_width=2.4, stroke_dasharray="7 6", opacity=0.7)
        mark = place(seam, scale=0.88) + group(emblem(name, size=80), filter=ghost, opacity=0.55)
        marks.append(place(mark, (index % 5 - 2) * 164, (index // 5 - 1.5) * 134, 0.64))
    return "".join(marks)


def render():
    save_picture("achievements/imprints", 760, 506, imprints())
    for name, design in BADGES.items():
        save_picture(f"achievements/{name}", SIZE, SIZE, patch(*design))
    save("gui/achievements/achievementMap.txt",
         "".join(f"achievement{index} = gui/achievements/{name},\n" for index, name in enumerate(BADGES)))
