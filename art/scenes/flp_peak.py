"""Tiles to swap: the sunrise from the summit."""

from objects import thing
from palette import BARK, BERRY, CREAM, DUSK, LAKE, PINE, RIDGE, YELLOW, mix
from scenes.land import birds, cloud, glow, hill, mountain, pebbles, rock, sky, sun, tarn
from scenes.plants import clump, daisy, fir, forest, lupine, tuft
from scenes.props import cabin, framed, prop, table_top
from scenes.scene import crop, mini_game, vignette
from svg import path, place, rect, save_jpeg, stroke

TILE_WIDTH, TILE_HEIGHT, COLUMNS, ROWS = 220, 184, 4, 3
LEFT, TOP = 72, 84


def summit():
    """A screenful; every twelfth of its upper part holds something to know it by."""
    haze, rosy = "#f3c9a4", "#ffe3c4"
    cairn = ("".join(rock(800 + shift, y, width, 34)
                     for shift, y, width in ((0, 560, 120), (-4, 532, 92), (3, 506, 66), (0, 482, 42))))
    flag = (stroke("M812 470V270", BARK, 5) + path("M814 274q30 -12 56 2t54 0v60q-28 14 -54 0t-56 -2Z", BERRY)
            + thing("badge", 868, 306, 44))
    return (sky(340, "#5a72a8", "#c79ab0", DUSK, "#fbdf9c") + sun(360, 196, 38) + cloud(120, 110, 210, rosy, "#d9a0a0")
            + cloud(900, 130, 240, rosy, "#d9a0a0") + birds(420, 70, 5)
            + mountain(130, 190, 480, 400, mix(RIDGE, DUSK, 0.3), haze, sunlit=rosy)
            + mountain(900, 200, 460, 400, mix(RIDGE, DUSK, 0.3), haze, sunlit=rosy)
            + mountain(630, 96, 600, 410, RIDGE, haze, sunlit=rosy)
            + forest([(0, 350), (300, 385), (640, 392), (1024, 350)], 22, "#7d8f9a", haze)
            + forest([(0, 400), (260, 420), (600, 440), (1024, 410)], 28, "#5d8478", "#a9b584")
            + tarn(480, 496, 380, 84, "#fbdf9c", LAKE)
            + cabin(270, 470, 0.3)
            + forest([(0, 480), (240, 530), (520, 590), (1024, 520)], 44, PINE) + fir(50, 600, 330) + fir(140, 610, 200)
            + hill([(0, 590), (300, 610), (560, 596), (780, 550), (1024, 530)], "#a79a80", "#5d5a5c")
            + pebbles(90, 200, 612, 1024, 650) + flag + cairn
            + rock(960, 600, 150, 90) + rock(330, 640, 150, 70, moss=0.4) + thing("meadowlark", 330, 540, 80)
            + prop("backpack", 640, 622, 100, -4) + prop("hat", 716, 640, 70) + clump(lupine, 130, 650, 6, 84)
            + clump(daisy, 470, 640, 5, 40, YELLOW) + clump(daisy, 900, 640, 4, 40, CREAM) + tuft(560, 636, 30)
            + glow(360, 196, 520, "#ffd890", 0.25))


def render():
    scene = mini_game("flp_peak", wrongColTint="8e8aa0ff")
    width, height = TILE_WIDTH * COLUMNS, TILE_HEIGHT * ROWS
    view = summit()
    picture = place(view, LEFT, TOP, width / 1024)
    scene.background(table_top() + vignette("#1c1018", 0.6)
                     + framed(rect(LEFT, TOP, width, height, BARK), LEFT, TOP, width, height))
    for index in range(COLUMNS * ROWS):
        left, top = LEFT + index % COLUMNS * TILE_WIDTH, TOP + index // COLUMNS * TILE_HEIGHT
        x, y = left + TILE_WIDTH // 2, top + TILE_HEIGHT // 2
        edge = rect(left, top, TILE_WIDTH, TILE_HEIGHT, "none", stroke=BARK, stroke_width=2, opacity=0.45)
        save_jpeg(f"{scene.folder}tile{index}.jpg", crop(picture + edge, x, y, TILE_WIDTH, TILE_HEIGHT))
        scene.add(f"FLP-tile{index}", x, y, f"tile{index}.jpg")
    scene.thumbnail(view)
    scene.save()
