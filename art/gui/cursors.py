"""The sixteen cursors: a still picture for the system's pointer, and a short loop for the game's own."""

import math

from gui.materials import emblem, picture, star
from palette import CREAM, INK, OCHRE, RUST, YELLOW
from svg import circle, group, linear, path, place, save, save_png, stroke

SIZE = 48
FRAMES = 8
FRAME_MS = 90
TIP = (4, 3)
CENTRE = (SIZE // 2, SIZE // 2)
DIRECTIONS = ("north", "northEast", "east", "southEast", "south", "southWest", "west", "northWest")


def solid(outline, fill=linear(CREAM, YELLOW, OCHRE)):
    """A shape with a dark edge and a pale halo, so that it shows on any ground."""
    return stroke(outline, CREAM, 5.5, opacity=0.55) + stroke(outline, INK, 3.4) + path(outline, fill)


def pointer(scale=1):
    return place(solid("M0 0L20 17L11 18.5L15.5 28L11 30L6.5 20.5L0 26Z"), TIP[0] - SIZE / 2, TIP[1] - SIZE / 2, scale)


def swing(phase):
    return math.sin(2 * math.pi * phase)


def pointer_with(name):
    """A small pointer, and a token that says what a click would do."""
    token = circle(0, 0, 14, INK) + circle(0, 0, 12.4, CREAM) + emblem(name, size=20)
    return lambda phase: pointer(0.75) + place(token, 8, 8, 1 + 0.05 * swing(phase))


def arrow(turn):
    shape = solid("M0 -17L14 -1H6V15H-6V-1H-14Z")
    return lambda phase: place(place(shape, y=-2 * swing(phase)), turn=turn)


def dizzy(phase):
    spiral = "M0 0a2.5 2.5 0 0 1 5 0a5.5 5.5 0 0 1 -11 0a8.5 8.5 0 0 1 17 0a11.5 11.5 0 0 1 -23 0"
    stars = [place(place(star(4.5, 2, YELLOW, stroke=INK, stroke_width=1), y=-18), turn=turn) for turn in (0, 120, 240)]
    return place(group(stroke(spiral, CREAM, 6), stroke(spiral, RUST, 3), *stars), turn=360 * phase)


# name: hot spot, and the drawing at a phase from 0 to 1
CURSORS = {
    "default": (TIP, lambda phase: pointer()),
    "investigate": (TIP, pointer_with("magnifier")),
    "collect": (TIP, pointer_with("openHand")),
    "info": (TIP, pointer_with("speech")),
    "hold": (TIP, pointer_with("closedHand")),
    "crazy": (CENTRE, dizzy),
    "skill": (TIP, pointer_with("piece")),
    **{name: (CENTRE, arrow(45 * index)) for index, name in enumerate(DIRECTIONS)},
    "into": (TIP, pointer_with("door")),
}


def description(name, x, y, count):
    lines = ["<sequence>", f'  <img name="{name}Frames.png"/>', "  <framelist>"]
    lines += [f'    <frame x="{index * SIZE}" y="0" w="{SIZE}" h="{SIZE}" regx="{x}" regy="{y}"/>'
              for index in range(count)]
    lines += ["  </framelist>", f'  <timeline name="main" frametime="{FRAME_MS}">',
              '    <keyframe name="start" frame="1"/>']
    lines += [f'    <keyframe frame="{number}"/>' for number in range(2, count + 1)]
    return "\n".join(lines + ['    <keyframe jumpto="start"/>', "  </timeline>", "</sequence>", ""])


def save_loop(folder, name, origin, draw):
    """Writes the animation <folder>/<name>.xml and its sheet."""
    frames = [draw(index / FRAMES) for index in range(FRAMES)]
    if len(set(frames)) == 1:
        frames = frames[:1]
    row = [place(frame, (index - (len(frames) - 1) / 2) * SIZE) for index, frame in enumerate(frames)]
    save_png(f"{folder}/{name}Frames.png", picture(SIZE * len(frames), SIZE, *row))
    save(f"{folder}/{name}.xml", description(name, *origin, len(frames)))


def render():
    for name, (hot_spot, draw) in CURSORS.items():
        save_png(f"cursor/hardware/{name}.png", picture(SIZE, SIZE, draw(0)))
        save_loop("cursor", name, hot_spot, draw)
    save("cursor/hardware/regPoints.txt",
         "".join(f"{name}RegX = {x},\n{name}RegY = {y},\n" for name, ((x, y), _) in CURSORS.items()))
