"""Buttons, check boxes, radio buttons and sliders. A picture whose name ends in "Over" is shown under the pointer."""

from gui.materials import BRASS, TIMBER, board, box, emblem, inlay, nail, plank, save_picture, shadow
from palette import BARK, CREAM, DEEP_PINE, INK, LEAF, OCHRE, PINE, RUST, SAND, YELLOW, dark, light, mix
from svg import circle, linear, path, place, stroke

GREEN = mix(LEAF, PINE, 0.35)
MARGIN = 12

# name: width, height and colour of the plank
BUTTONS = {
    "green": (184, 48, GREEN), "brown": (184, 48, TIMBER), "red": (184, 48, dark(RUST, 0.1)),
    "wideGreen": (264, 48, GREEN), "wideBrown": (264, 48, TIMBER),
    "smallGreen": (132, 38, GREEN), "smallBrown": (132, 38, TIMBER), "tiny": (92, 26, TIMBER),
}


def lit(colour, over):
    return mix(colour, YELLOW, 0.2) if over else colour


def save_pair(name, width, height, draw):
    """Renders `draw(over)` at rest and under the pointer."""
    for suffix, over in (("", False), ("Over", True)):
        save_picture(name + suffix, width, height, draw(over))


def button(width, height, colour, over):
    inset = 4 if height > 30 else 2.5
    line = box(width - 2 * inset, height - 2 * inset, 11 - inset, "none", stroke=YELLOW if over else CREAM,
               stroke_width=2 if over else 1.2, opacity=1 if over else 0.35)
    return place(plank(width, height, 11, lit(colour, over), 3) + line, y=-2)


def round_button(radius, face, over, colour=GREEN):
    """A painted disc in a brass ring."""
    tone = lit(colour, over)
    ring = linear(CREAM, YELLOW) if over else BRASS
    return place(shadow(circle(0, 0, radius, INK), 1.5, 3, 0.55) + circle(0, 1.5, radius, dark(OCHRE, 0.5))
                 + circle(0, 0, radius, ring) + circle(0, 0, radius * 0.88, dark(tone, 0.45))
                 + circle(0, 0.6, radius * 0.84, linear(light(tone, 0.15), dark(tone, 0.15))) + face, y=-2)


def trail_sign(width, height, colour, over, points_left, seed):
    """An arm of the main menu's signpost."""
    x, y, tip = width / 2, height / 2, height * 0.42
    outline = (f"M{6 - x} {-y}H{x - tip}L{x} 0L{x - tip} {y}H{6 - x}q-6 0 -6 -6V{y * 0.35}l9 -3l-9 -3V{6 - y}"
               "q0 -6 6 -6Z")
    wood = board(lambda fill, **attributes: path(outline, fill, **attributes), width, height, lit(colour, over), 4,
                 seed)
    glow = stroke(outline, YELLOW, 2.5) if over else ""
    return place(shadow(path(outline, INK), 2, 5) + wood + glow + nail(22 - x, 0, 3.5) + nail(x - tip - 6, 0, 3.5),
                 y=-2, flip=points_left)


def well(radius, over):
    """The hollow of a check box or a radio button."""
    return (box(34, 34, radius, OCHRE if over else TIMBER) + box(28, 28, radius - 3, SAND)
            + box(28, 26, radius - 3, "#fffdf2" if over else light(CREAM, 0.5), y=1))


def render_choices():
    tick = "M-9 -1L-2 8L13 -13"
    marks = {"check": (8, stroke(tick, CREAM, 9) + stroke(tick, GREEN, 5.5)),
             "radio": (17, circle(0, 0.5, 9, linear(LEAF, PINE)) + circle(-3, -3, 2.4, CREAM, opacity=0.6))}
    for name, (radius, mark) in marks.items():
        save_pair(f"graphics/controls/{name}Off", 40, 40, lambda over: well(radius, over))
        save_pair(f"graphics/controls/{name}On", 40, 40, lambda over: well(radius, over) + mark)


def render_slider():
    groove = box(200, 14, 7, light(CREAM, 0.6), y=1.5) + box(200, 14, 7, dark(BARK, 0.35)) + box(194, 8, 4, TIMBER, y=1)
    for name, width, shift in (("Left", 8, 96), ("Mid", 16, 0), ("Right", 8, -96)):
        save_picture(f"graphics/controls/bar{name}", width, 20, place(groove, shift))
    save_pair("graphics/controls/knob", 44, 44,
              lambda over: place(round_button(16, emblem("signFir", size=20, color=CREAM), over), y=2))


def slot(chosen):
    if not chosen:
        return plank(360, 42, 9, TIMBER, 2)
    return (plank(360, 42, 9, GREEN, 2) + box(353, 35, 6, "none", stroke=YELLOW, stroke_width=2)
            + "".join(emblem("signFir", x, 0, 22, color=YELLOW) for x in (-154, 154)))


def render():
    for name, (width, height, colour) in BUTTONS.items():
        save_pair(f"graphics/buttons/{name}", width + MARGIN, height + MARGIN + 4,
                  lambda over: button(width, height, colour, over))
    # The game loads these three at start-up.
    for name, colour, over in (("up", GREEN, False), ("rollover", GREEN, True), ("down", dark(GREEN), True)):
        save_picture(f"graphics/buttons/button{name}", 196, 64, button(184, 48, colour, over))
    for name, sign, flip, colour in (("next", "signNext", False, GREEN), ("previous", "signNext", True, GREEN),
                                     ("close", "signClose", False, RUST)):
        save_pair(f"graphics/buttons/{name}", 56, 56,
                  lambda over: round_button(22, emblem(sign, size=26, flip=flip, color=CREAM), over, colour))

    save_pair("mainMenu/play", 336, 92, lambda over: trail_sign(320, 70, GREEN, over, False, 0))
    for name, left in (("left", True), ("right", False)):
        save_pair(f"mainMenu/{name}", 286, 72, lambda over: trail_sign(270, 52, TIMBER, over, left, left))
    save_picture("choosePlayerMenu/slot", 372, 52, slot(False))
    save_picture("choosePlayerMenu/vacant", 372, 52,
                 box(354, 38, 8, SAND, fill_opacity=0.16, stroke=SAND, stroke_width=1.5,
                                                         stroke_dasharray="6 5"))
    save_picture("choosePlayerMenu/slotChosen", 372, 52, slot(True))
    save_pair("newPlayerMenu/field", 372, 60, lambda over: inlay(360, 48, PINE if over else DEEP_PINE))
    render_choices()
    render_slider()
