"""Raw planes for the JPEG 2000 pictures of make.sh, and the colour boxes that say how to read them.

pictures.py FOLDER                          writes FOLDER/NAME.raw for each picture
pictures.py FOLDER --colour-box FILE=N ...  sets the enumerated colour space of each FILE to N, or to a colour
                                            profile for N = profile
pictures.py FOLDER --claim FILE=WxH         makes the frame header of the JPEG FILE claim that size, its data unchanged
pictures.py FOLDER --scans FILE=N           repeats the last scan of the progressive JPEG FILE until it has N
"""
import sys
from pathlib import Path

WIDTH, HEIGHT = 22, 14
TEN_BIT_WIDTH, TEN_BIT_HEIGHT = 24, 16
# Blocks of saturated and mixed colours, so that a mix-up of components shows.
COLOURS = [(230, 30, 30), (30, 200, 40), (40, 60, 220), (240, 220, 30), (30, 210, 220), (220, 40, 200), (128, 128, 128),
           (250, 250, 250), (20, 20, 20), (180, 120, 60)]


def rgb(x, y):
    return COLOURS[(x // 4 + 3 * (y // 4)) % len(COLOURS)]


def clamp(value, top=255):
    return max(0, min(top, round(value)))


def ycbcr(r, g, b):
    return (clamp(0.299 * r + 0.587 * g + 0.114 * b), clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
            clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b))


def plane(value, step=1, origin=0, bits=8, width=WIDTH, height=HEIGHT):
    """One component, sampled every `step` pixels in both directions, each sample the mean of what it covers. A picture
    that starts at `origin` of the grid has its samples where the grid is a multiple of `step`, so that the first
    pixels of a row or column may have none of their own. `value` gives 8-bit samples, which are scaled to `bits`;
    samples of more than 8 bits take two bytes, the high one first."""
    first = -origin % step
    top = (1 << bits) - 1
    samples = []
    for row in range(first, height, step):
        for left in range(first, width, step):
            covered = [value(x, y) for y in range(row, min(row + step, height)) for x in range(left, min(left + step, width))]
            samples.append(clamp(sum(covered) / len(covered) * top / 255, top))
    return b"".join(sample.to_bytes(2 if bits > 8 else 1, "big") for sample in samples)


def write_planes(folder):
    component = lambda index: (lambda x, y: ycbcr(*rgb(x, y))[index])
    full = b"".join(plane(component(i)) for i in range(3))
    (folder / "sycc.raw").write_bytes(full)
    (folder / "esycc.raw").write_bytes(full)
    (folder / "subsampled.raw").write_bytes(plane(component(0)) + plane(component(1), 2) + plane(component(2), 2))
    (folder / "offset.raw").write_bytes(plane(component(0)) + plane(component(1), 2, 1) + plane(component(2), 2, 1))
    (folder / "unknown.raw").write_bytes(b"".join(plane(lambda x, y, i=i: rgb(x, y)[i]) for i in range(3)))
    (folder / "profile.raw").write_bytes((folder / "unknown.raw").read_bytes())
    channel = lambda index: (lambda x, y: rgb(x, y)[index])
    (folder / "rgb-subsampled.raw").write_bytes(b"".join(plane(channel(i), 2) for i in range(3)))
    for bits in (1, 4):
        (folder / f"{bits}-bit.raw").write_bytes(b"".join(plane(channel(i), bits=bits) for i in range(3)))
    # The reference encoder refuses 10 bits in three components at the size of the others.
    ten = lambda index, step: plane(component(index), step, bits=10, width=TEN_BIT_WIDTH, height=TEN_BIT_HEIGHT)
    (folder / "10-bit.raw").write_bytes(ten(0, 1) + ten(1, 2) + ten(2, 2))
    (folder / "16-bit.raw").write_bytes(b"".join(plane(channel(i), bits=16) for i in range(3)))
    (folder / "five-components.raw").write_bytes(b"".join(plane(lambda x, y, i=i: (x * 11 + y * 7 * i) % 256)
                                                          for i in range(5)))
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


def claim_size(path, size):
    """Writes `size` into the first frame header (baseline, extended or progressive) of a JPEG file."""
    data = bytearray(path.read_bytes())
    frame = min(at for at in (data.find(marker) for marker in (b"\xff\xc0", b"\xff\xc1", b"\xff\xc2")) if at >= 0)
    width, height = (int(side) for side in size.split("x"))
    data[frame + 5:frame + 9] = height.to_bytes(2, "big") + width.to_bytes(2, "big")
    path.write_bytes(bytes(data))


def repeat_scan(path, scans):
    """Repeats the smallest scan, with the tables before it, after the others. Each repeat refines coefficients that
    are refined already, which a decoder warns of and reads on."""
    data = path.read_bytes()
    starts = [at for at in range(len(data) - 1) if data[at] == 0xff and 0xc4 <= data[at + 1] <= 0xfe
              and data[at + 1] not in range(0xd0, 0xd8)]
    end = data.rfind(b"\xff\xd9")
    bounds = list(zip(starts, starts[1:] + [end]))
    scan_starts = [start for start, _ in bounds if data[start + 1] == 0xda]
    # A scan with the table segments just before it, which it may need.
    pieces = []
    first = bounds[0][0]
    for start, stop in bounds:
        if data[start + 1] == 0xda:
            pieces.append(data[first:stop])
            first = stop
        elif data[start + 1] not in (0xc4,):
            first = stop
    smallest = min(pieces, key=len)
    path.write_bytes(data[:end] + smallest * (scans - len(scan_starts)) + data[end:])


def write_ppm(path, width, height):
    pixels = b"".join(bytes(rgb(x, y)) for y in range(height) for x in range(width))
    path.write_bytes(b"P6 %d %d 255\n" % (width, height) + pixels)


def main():
    folder = Path(sys.argv[1])
    if sys.argv[2:3] == ["--colour-box"]:
        for each in sys.argv[3:]:
            name, space = each.split("=")
            set_colour_box(folder / name, space)
    elif sys.argv[2:3] == ["--claim"]:
        for each in sys.argv[3:]:
            name, size = each.split("=")
            claim_size(folder / name, size)
    elif sys.argv[2:3] == ["--scans"]:
        for each in sys.argv[3:]:
            name, scans = each.split("=")
            repeat_scan(folder / name, int(scans))
    else:
        write_ppm(folder / "blocks.ppm", 160, 120)
        write_planes(folder)


main()
