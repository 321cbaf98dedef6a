"""Raw planes for the JPEG 2000 pictures of make.sh, and the colour boxes that say how to read them.

pictures.py FOLDER                          writes FOLDER/NAME.raw for each picture
pictures.py FOLDER --colour-box FILE=N ...  sets the enumerated colour space of each FILE to N, or to a colour
                                            profile for N = profile
"""
import sys
from pathlib import Path

WIDTH, HEIGHT = 22, 14
# Blocks of saturated and mixed colours, so that a mix-up of components shows.
COLOURS = [(230, 30, 30), (30, 200, 40), (40, 60, 220), (240, 220, 30), (30, 210, 220), (220, 40, 200), (128, 128, 128),
           (250, 250, 250), (20, 20, 20), (180, 120, 60)]


def rgb(x, y):
    return COLOURS[(x // 4 + 3 * (y // 4)) % len(COLOURS)]


def clamp(value):
    return max(0, min(255, round(value)))


def ycbcr(r, g, b):
    return (clamp(0.299 * r + 0.587 * g + 0.114 * b), clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
            clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b))


def plane(value, step=1):
    """One component, sampled every `step` pixels in both directions, each sample the mean of what it covers."""
    rows = []
    for top in range(0, HEIGHT, step):
        for left in range(0, WIDTH, step):
            covered = [value(x, y) for y in range(top, min(top + step, HEIGHT)) for x in range(left, min(left + step, WIDTH))]
            rows.append(clamp(sum(covered) / len(covered)))
    return bytes(rows)


def write_planes(folder):
    component = lambda index: (lambda x, y: ycbcr(*rgb(x, y))[index])
    full = b"".join(plane(component(i)) for i in range(3))
    (folder / "sycc.raw").write_bytes(full)
    (folder / "esycc.raw").write_bytes(full)
    (folder / "subsampled.raw").write_bytes(plane(component(0)) + plane(component(1), 2) + plane(component(2), 2))
    (folder / "unknown.raw").write_bytes(b"".join(plane(lambda x, y, i=i: rgb(x, y)[i]) for i in range(3)))
    (folder / "profile.raw").write_bytes((folder / "unknown.raw").read_bytes())
    ink = [plane(lambda x, y, i=i: 255 - rgb(x, y)[i]) for i in range(3)]
    (folder / "cmyk.raw").write_bytes(b"".join(ink) + plane(lambda x, y: 6 * x + 4 * y))


def set_colour_box(path, space):
    """`space` is the number of an enumerated colour space, or "profile" for a colour profile in the box's four bytes."""
    data = bytearray(path.read_bytes())
    box = data.find(b"colr")
    if box < 0 or data[box + 4] != 1:
        sys.exit(f"{path} has no enumerated colour box")
    if space == "profile":
        data[box + 4] = 2
    else:
        data[box + 7:box + 11] = int(space).to_bytes(4, "big")
    path.write_bytes(bytes(data))


def main():
    folder = Path(sys.argv[1])
    if sys.argv[2:3] == ["--colour-box"]:
        for each in sys.argv[3:]:
            name, space = each.split("=")
            set_colour_box(folder / name, space)
    else:
        write_planes(folder)


main()
