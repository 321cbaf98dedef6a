"""The jigsaw: a picture of the lake, cut up on a table."""

from objects import thing
from palette import BERRY, CREAM, INK, LAKE, LEAF, PARCHMENT, PINE, RIDGE, SAND, light
from scenes.land import birds, cloud, hill, lake, mountain, rock, sky, sun
from scenes.plants import aspen, cattail, clump, daisy, fir, forest, lupine, meadow
from scenes.props import boards, cabin, canoe, framed, hung, log, table_top
from scenes.scene import HEIGHT, WIDTH, magick, mini_game, shadowed, vignette
from svg import clip, document, group, path, place, rasterise, rect, save, save_jpeg, stroke

PIECE, COLUMNS, ROWS = 140, 4, 3
PICTURE_WIDTH, PICTURE_HEIGHT = PIECE * COLUMNS, PIECE * ROWS
LEFT, TOP = 48, 140
TONGUE_DEPTH = 36
# A piece's upper edge, from its left corner to its right one.
EDGE = "M0 0H52C64 0 62 -7 57 -12C46 -24 56 -34 70 -34S94 -24 83 -12C78 -7 76 0 88 0H140"


def lake_view():
    haze = "#f3e2c0"
    far_side = (sun(170, 130, 36) + cloud(420, 110, 220) + cloud(880, 150, 240) + birds(720, 80, 4)
                + mountain(250, 200, 560, 420, light(RIDGE, 0.2), haze)
                + mountain(860, 220, 460, 420, light(RIDGE, 0.15), haze) + mountain(580, 110, 640, 425, RIDGE, haze)
                + forest([(0, 370), (400, 410), (700, 408), (1024, 370)], 46, "#4e8068"))
    shore = rect(0, 0, WIDTH, 430, "#000")
    return (sky(420, "#5fa8c8", "#a9d6de", "#fbe6b8") + far_side
            + lake(430, clip(shore, far_side), "#a5d6d2", LAKE, "#245a68")
            + hill([(660, 480), (760, 440), (1030, 420)], "#a9b95e", LEAF, bottom=484) + fir(970, 455, 300)
            + fir(720, 466, 130) + cabin(840, 466, 0.9) + canoe(540, 590, 1.2, BERRY)
            + thing("paddle", 560, 566, 150, 70)
            + hill([(-10, 560), (140, 590), (300, 700), (380, 780)], "#93ad55", PINE) + meadow(130, 0, 620, 200, 768)
            + aspen(70, 620, 400) + thing("deer", 180, 560, 130) + rock(270, 750, 130, 70, moss=0.5)
            + clump(lupine, 70, 768, 6, 140) + clump(daisy, 180, 770, 5, 70)
            + "".join(log(x, 730, 90, 18, -90) for x in (750, 900)) + shadowed(boards(720, 650, 320, 44, 3), 5)
            + thing("lantern", 800, 618, 80) + thing("bucket", 920, 626, 66) + clump(cattail, 620, 790, 6, 140))


def seams(colour, width):
    cuts = [place(stroke(EDGE, colour, width), column * PIECE, row * PIECE, turn=turn)
            for turn, columns, rows in ((0, range(COLUMNS), range(1, ROWS)), (90, range(1, COLUMNS), range(ROWS)))
            for column in columns for row in rows]
    return "".join(cuts)


def save_masks(scene):
    """A groove is the exact negative of its tongue, so that the pieces meet without a gap or an overlap."""
    tongue = path(EDGE + "Z", "#fff")
    upward = rasterise(document(PIECE, TONGUE_DEPTH, place(tongue, 0, TONGUE_DEPTH)))
    sideways = rasterise(document(TONGUE_DEPTH, PIECE, place(tongue, turn=90)))
    for key, png, *options in (("topTongue", upward), ("bottomGroove", upward, "-negate"), ("rightTongue", sideways),
                               ("leftGroove", sideways, "-negate")):
        scene.keys[key] = f"{scene.folder}{key}.png"
        save(scene.keys[key], magick([png], "{0}", "-channel", "A", "-threshold", "50%", *options))


def render():
    scene = mini_game("jig_lake", "jigsaw", width=PIECE, height=PIECE, rotationStep=90, stackOriginX=306,
                      stackOriginY=-50,
                      xRange=112, yRange=240, completedJigPanel="scenes/jig_lake/reference.jpg")
    view = lake_view()
    picture = place(view, scale=PICTURE_WIDTH / WIDTH)
    cuts = group(place(seams(CREAM, 1.2), 1, 1), seams(INK, 1.6), opacity=0.4)
    save_jpeg(scene.folder + "jig_lake.jpg", document(PICTURE_WIDTH, PICTURE_HEIGHT, picture, cuts), 92)
    save_jpeg(scene.keys["completedJigPanel"], document(400, 300, view, view=(0, 0, WIDTH, HEIGHT)))
    save_masks(scene)

    board = rect(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, PARCHMENT) + group(picture, opacity=0.16) + seams(SAND, 1.6)
    scene.background(table_top() + hung("spyglass", 330, 70, 170, -4) + hung("feather", 130, 622, 130, 80)
                     + hung("pencil", 480, 620, 130, -84) + vignette("#1c1018", 0.6)
                     + framed(place(board, LEFT, TOP), LEFT, TOP, PICTURE_WIDTH, PICTURE_HEIGHT))
    scene.add("JGC-picture", LEFT, TOP)
    scene.thumbnail(view)
    scene.save()
