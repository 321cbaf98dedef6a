"""The intro: dawn over the ridges, and a meadowlark that flies in to sing on the signpost."""

from concurrent.futures import ProcessPoolExecutor

from movie import dawn, soundtrack
from movie.timing import SECONDS
from svg import document, rasterise, run, save

WIDTH, HEIGHT = 800, 600
FRAMES_A_SECOND = 25
QUALITY = 6.3


def draw_frame(number):
    return rasterise(document(WIDTH, HEIGHT, dawn.picture(number / FRAMES_A_SECOND), view=(0, 0, 1024, 768)))


def render():
    with ProcessPoolExecutor() as pool:
        frames = b"".join(pool.map(draw_frame, range(SECONDS * FRAMES_A_SECOND)))
    save("movies/intro.ogv", run("ffmpeg", "-v", "error", "-f", "image2pipe", "-framerate", FRAMES_A_SECOND, "-i", "-",
                                 "-pix_fmt", "yuv420p", "-c:v", "libtheora", "-q:v", QUALITY, "-g", 100,
                                 "-fflags", "+bitexact", "-f", "ogg", "-", data=frames))
    soundtrack.render()
