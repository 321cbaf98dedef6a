"""What a single particle looks like. The scripts that move them are written by hand, in assets/particles."""

from math import cos, pi, sin

from palette import OCHRE, RUST, YELLOW, dark, light
from svg import blur, circle, document, linear, path, polygon, radial, save_png, stroke

SIZE = 48
WHITE = "#ffffff"


def star_points(outer, inner):
    return [(sin(i * pi / 5) * radius, -cos(i * pi / 5) * radius) for i, radius in enumerate([outer, inner] * 5)]


def star():
    """Gold to show against the night, with a rust edge to show against the sky."""
    edge = polygon(star_points(17, 8.5), RUST, stroke=RUST, stroke_width=3, stroke_linejoin="round")
    return (polygon(star_points(19, 11), dark(RUST, 0.4), opacity=0.5, filter=blur(2)) + edge
            + polygon(star_points(17, 8), radial(light(YELLOW, 0.9), YELLOW, YELLOW)))


def glint():
    """White, for a script to tint."""
    return (circle(0, 0, 20, radial((WHITE, 0.9), (WHITE, 0.25), (WHITE, 0)))
            + path("M0 -23Q2 -2 23 0Q2 2 0 23Q-2 2 -23 0Q-2 -2 0 -23Z", WHITE))


def coin():
    return (circle(0, 0, 20, dark(OCHRE, 0.3)) + circle(0, 0, 18, linear(light(YELLOW, 0.5), YELLOW, OCHRE))
            + circle(0, 0, 13, linear(OCHRE, YELLOW)) + polygon(star_points(10, 4.5), light(YELLOW, 0.7))
            + stroke("M-14 -6A15 15 0 0 1 -5 -14.5", WHITE, 2, opacity=0.8))


def render():
    for name, drawing in {"star": star(), "glint": glint(), "coin": coin()}.items():
        save_png(f"particles/{name}.png", document(SIZE, SIZE, drawing, view=(-SIZE / 2, -SIZE / 2, SIZE, SIZE)),
                 quantise=False)
