"""Builds SVG text and renders it into assets/. Drawings are plain strings, joined with +."""

import hashlib
import re
import subprocess
from pathlib import Path

ART = Path(__file__).resolve().parent
ASSETS = ART.parent / "assets"


def _text(value):
    return f"{round(value, 3):g}" if isinstance(value, float) else str(value)


def tag(name, *children, **attributes):
    """An element. An underscore in an attribute's name becomes a hyphen; None leaves the attribute out."""
    pairs = "".join(f' {key.replace("_", "-")}="{_text(value)}"' for key, value in attributes.items()
                    if value is not None)
    return f"<{name}{pairs}>{''.join(children)}</{name}>"


def group(*children, **attributes):
    return tag("g", *children, **attributes)


def place(drawing, x=0, y=0, scale=1, turn=0, flip=False, **attributes):
    """The drawing mirrored, scaled and turned (degrees clockwise) about its origin, then moved to x, y."""
    transform = f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({-scale if flip else scale:.4f} {scale:.4f})"
    return group(drawing, transform=transform, **attributes)


def rect(x, y, width, height, fill, **attributes):
    return tag("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)


def circle(x, y, radius, fill, **attributes):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ellipse(x, y, radius_x, radius_y, fill, **attributes):
    return tag("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, **attributes)


def path(outline, fill, **attributes):
    return tag("path", d=outline, fill=fill, **attributes)


def stroke(outline, colour, width, **attributes):
    """A line with round ends."""
    return path(outline, "none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
                **attributes)


def polyline(points):
    """The path data of straight lines through (x, y) points."""
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


def polygon(points, fill, **attributes):
    return path(polyline(points) + "Z", fill, **attributes)


_definitions = {}


def define(name, *children, **attributes):
    """Defines a gradient, filter, clip path or the like. Any document may use the "url(#...)" returned."""
    key = "def" + hashlib.sha1(tag(name, *children, **attributes).encode()).hexdigest()[:12]
    _definitions[key] = tag(name, *children, id=key, **attributes)
    return f"url(#{key})"


def _stops(colours):
    for index, colour in enumerate(colours):
        colour, opacity = colour if isinstance(colour, tuple) else (colour, 1)
        yield tag("stop", offset=index / (len(colours) - 1), stop_color=colour, stop_opacity=opacity)


def linear(*colours, across=False):
    """A fill from top to bottom, or left to right, through evenly spaced colours or (colour, opacity) pairs."""
    return define("linearGradient", *_stops(colours), x2=int(across), y2=int(not across))


def radial(*colours):
    """A fill from the centre outwards; the colours are as for linear()."""
    return define("radialGradient", *_stops(colours))


def blur(radius):
    """A value for the filter attribute."""
    return define("filter", tag("feGaussianBlur", stdDeviation=radius), x=-0.5, y=-0.5, width=2, height=2)


def clip(shape, *children):
    """The children, cut to the shape."""
    return group(*children, clip_path=define("clipPath", shape))


def document(width, height, *children, view=None):
    """A whole picture of that size in pixels. `view` is the (x, y, width, height) of the drawing that it shows."""
    body = "".join(children)
    used, pending = {}, [body]
    while pending:
        for key in re.findall(r"url\(#(def[0-9a-f]{12})\)", pending.pop()):
            if key not in used:
                used[key] = _definitions[key]
                pending.append(used[key])
    box = " ".join(map(_text, view or (0, 0, width, height)))
    return tag("svg", tag("defs", *used.values()), body, xmlns="http://www.w3.org/2000/svg", width=width,
               height=height, viewBox=box)


def source(name):
    """What the hand-drawn file art/<name> holds inside its root element."""
    return re.search(r"<svg[^>]*>(.*)</svg>", (ART / name).read_text(), re.DOTALL).group(1)


def run(*command, data=None):
    """Runs a tool with `data` as its input and returns its output. A failure ends the rendering."""
    return subprocess.run([str(word) for word in command], input=data, stdout=subprocess.PIPE, check=True).stdout


def rasterise(picture):
    """The PNG bytes of a document."""
    return run("rsvg-convert", "--unlimited", data=picture.encode())


def save(name, content):
    """Writes text or bytes to assets/<name>."""
    target = ASSETS / name
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(content.encode() if isinstance(content, str) else content)


def save_png(name, picture, quantise=True):
    """Renders a document to assets/<name>, in 256 colours unless `quantise` is off."""
    png = rasterise(picture)
    save(name, run("pngquant", "--speed", 1, "--strip", "-", data=png) if quantise else png)


def save_jpeg(name, picture, quality=90):
    """Renders an opaque document to assets/<name>."""
    save(name, run("convert", "png:-", "-strip", "-sampling-factor", "1x1", "-quality", quality, "jpg:-",
                   data=rasterise(picture)))
