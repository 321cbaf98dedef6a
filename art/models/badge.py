"""The warden's badge of the end screen: a brass shield on a ribbon, twisting to and fro as it hangs.

The model is built with z up and its face towards -y, where the player sees +x on the left. Its origin is the centre
of the shield; the ribbon runs up out of the picture to the pivot of the swing."""

import math

from gui.materials import picture
from models import p3d
from palette import CREAM, DEEP_PINE, INK, LEAF, OCHRE, PINE, RIDGE, SAGE, SKY, YELLOW, dark, light, mix
from svg import clip, group, linear, path, place, polygon, polyline, rect, save, save_png, stroke

FOLDER = "models/badge"
TEXTURES = f"{FOLDER}/textures"

# The shield of the patches on the achievements screen, in their units: 148 high.
SHIELD = [((0, -74), (30, -60), (62, -62)), ((62, -62), None, (62, 4)), ((62, 4), (62, 52), (0, 74)),
          ((0, 74), (-62, 52), (-62, 4)), ((-62, 4), None, (-62, -62)), ((-62, -62), (-30, -60), (0, -74))]
UNIT = 2.0 / 148  # model units to a unit of the shield
RIM = 0.1  # the radius of the rounded edge, and half the thickness

# The bones hang from a pivot above the picture: (name, parent, position relative to the parent).
BONES = [("hanger", -1, (0, 0, 4.5)), ("ribbon", 0, (0, 0, -1.6)), ("bail", 1, (0, 0, -1.6))]
RING_CENTRE, RING_RADIUS, RING_THICKNESS = 1.2, 0.13, 0.04
CLASP = RING_CENTRE + RING_RADIUS + 0.01
RIBBON_TOP, RIBBON_HALF_WIDTH, RIBBON_HALF_THICKNESS = 4.8, 0.26, 0.025

SECONDS, KEYS = 4.0, 96
TWIST, SWAY = math.radians(55), math.radians(2.5)

INK_COLOUR, INK_WIDTH = INK, 2.5
RAMP = [(0.3, mix("#ffffff", RIDGE, 0.5)), (0.62, "#e6ddd0"), (1.01, "#ffffff")]  # up to that L.N, that tone


# Geometry.

def outline():
    """The shield's edge as evenly spaced points, with its corners slightly rounded."""
    dense = []
    for start, control, end in SHIELD:
        for step in range(24):
            t = step / 24
            if control is None:
                dense.append((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
            else:
                dense.append(tuple((1 - t) ** 2 * s + 2 * (1 - t) * t * c + t * t * e
                                   for s, c, e in zip(start, control, end)))
    points = resample(dense, 60)
    smooth = []  # one round of corner cutting
    for index, point in enumerate(points):
        after = points[(index + 1) % len(points)]
        smooth += [lerp(point, after, 0.25), lerp(point, after, 0.75)]
    return smooth


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def resample(points, count):
    lengths = [0.0]
    for index in range(len(points)):
        lengths.append(lengths[-1] + math.dist(points[index], points[(index + 1) % len(points)]))
    result, segment = [], 0
    for step in range(count):
        target = lengths[-1] * step / count
        while lengths[segment + 1] < target:
            segment += 1
        share = (target - lengths[segment]) / (lengths[segment + 1] - lengths[segment])
        result.append(lerp(points[segment], points[(segment + 1) % len(points)], share))
    return result


def normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


class Mesh:
    def __init__(self):
        self.vertices, self.indices = [], []

    def add(self, position, normal, uv):
        self.vertices.append((position, normalised(normal), uv))
        return len(self.vertices) - 1

    def grid(self, rows, columns, vertex, wrap_columns=True):
        """Vertices vertex(row, column), joined into quads; the columns close into a loop when `wrap_columns`."""
        first = len(self.vertices)
        for row in range(rows):
            for column in range(columns):
                self.add(*vertex(row, column))
        spans = columns if wrap_columns else columns - 1
        for row in range(rows - 1):
            for column in range(spans):
                a = first + row * columns + column
                b = first + row * columns + (column + 1) % columns
                self.indices += [a, b, a + columns, b, b + columns, a + columns]


def shield_face(edge):
    """The enamelled face, in a plane, with the picture of face.png."""
    face = Mesh()
    centre = face.add((0, -RIM, 0), (0, -1, 0), texel(0, 0))
    ring = [face.add((-x * UNIT, -RIM, -y * UNIT), (0, -1, 0), texel(x, y)) for x, y in edge]
    for index in range(len(ring)):
        face.indices += [centre, ring[index], ring[(index + 1) % len(ring)]]
    return face


def texel(x, y):
    """Where a point of the shield lies on face.png, which shows the square around the shield."""
    return ((x + 74) / 148, (y + 74) / 148)


def shield_metal(edge):
    """The rounded brass edge around the face, and the plain back."""
    metal = Mesh()
    points = [(-x * UNIT, -y * UNIT) for x, y in edge]
    outward = []
    for index in range(len(points)):
        (ax, az), (bx, bz) = points[index - 1], points[(index + 1) % len(points)]
        outward.append(normalised((bz - az, -(bx - ax))))
    area = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1] for i in range(len(points)))
    if area < 0:
        outward = [(-nx, -nz) for nx, nz in outward]

    steps = 10
    def edge_vertex(row, column):
        angle = math.pi * (row / (steps - 1) - 0.5)  # from the face round to the back
        (x, z), (nx, nz) = points[column], outward[column]
        spread = RIM * math.cos(angle)
        return ((x + nx * spread, RIM * math.sin(angle), z + nz * spread),
                (nx * math.cos(angle), math.sin(angle), nz * math.cos(angle)), (0.5, 0.15 + 0.7 * row / (steps - 1)))
    metal.grid(steps, len(points), edge_vertex)

    centre = metal.add((0, RIM, 0), (0, 1, 0), (0.5, 0.8))
    ring = [metal.add((x, RIM, z), (0, 1, 0), (0.5, 0.8)) for x, z in points]
    for index in range(len(ring)):
        metal.indices += [centre, ring[(index + 1) % len(ring)], ring[index]]
    return metal


def hanging_parts():
    """The ring at the top of the shield and the clasp through it."""
    metal = Mesh()
    def ring_vertex(row, column):
        around, across = 2 * math.pi * column / 28, 2 * math.pi * row / 10
        direction = (math.cos(around) * math.cos(across), math.sin(across), math.sin(around) * math.cos(across))
        centre = (RING_RADIUS * math.cos(around), 0, RING_CENTRE + RING_RADIUS * math.sin(around))
        return (tuple(c + RING_THICKNESS * d for c, d in zip(centre, direction)), direction,
                (0.5, 0.5 - 0.35 * math.sin(across)))
    metal.grid(11, 28, ring_vertex)

    radii = (RIBBON_HALF_WIDTH + 0.05, 0.055, 0.055)
    def clasp_vertex(row, column):
        latitude, longitude = math.pi * (row / 12 - 0.5), 2 * math.pi * column / 16
        unit = (math.sin(latitude), math.cos(latitude) * math.cos(longitude), math.cos(latitude) * math.sin(longitude))
        position = (radii[0] * unit[0], radii[1] * unit[1], CLASP + radii[2] * unit[2])
        return position, tuple(u / r for u, r in zip(unit, radii)), (0.5, 0.5 - 0.35 * unit[2])
    metal.grid(13, 16, clasp_vertex)
    return metal


def ribbon():
    """A flat band from the clasp up to the pivot; its stripes run along it."""
    band = Mesh()
    rows, around = 40, 16
    def band_vertex(row, column):
        z = CLASP + (RIBBON_TOP - CLASP) * row / (rows - 1)
        angle = 2 * math.pi * column / around
        x, y = RIBBON_HALF_WIDTH * math.cos(angle), RIBBON_HALF_THICKNESS * math.sin(angle)
        normal = (math.cos(angle) / RIBBON_HALF_WIDTH, math.sin(angle) / RIBBON_HALF_THICKNESS, 0)
        return (x, y, z), normal, ((1 + math.cos(angle)) / 2, 0.5)
    band.grid(rows, around, band_vertex)
    return band


# The skeleton and its animation.

def joint_heights():
    heights, z = [], 0
    for _, _, (_, _, offset) in BONES:
        z += offset
        heights.append(z)
    return heights


def ribbon_weights(z):
    """The bones that a point of the ribbon follows, shared out by its height between their joints."""
    heights = joint_heights()
    if z >= heights[0]:
        return [(0, 1.0)]
    for upper in range(len(heights) - 1):
        if z >= heights[upper + 1]:
            share = (heights[upper] - z) / (heights[upper] - heights[upper + 1])
            return [(upper, 1 - share), (upper + 1, share)]
    return [(len(heights) - 1, 1.0)]


def axis_turn(axis, angle):
    return tuple(c * math.sin(angle / 2) for c in axis) + (math.cos(angle / 2),)


def product(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def poses(time):
    """The rotation of each bone at that time: the band sways from its pivot and twists, most at the shield."""
    phase = 2 * math.pi * time / SECONDS
    twist, sway = TWIST * math.sin(phase), SWAY * math.sin(2 * phase)
    return [axis_turn((0, 1, 0), sway), axis_turn((0, 0, 1), 0.35 * twist),
            product(axis_turn((0, 1, 0), -0.6 * sway), axis_turn((0, 0, 1), 0.65 * twist))]


def inverse_bind(height):
    return ((1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, -height), (0, 0, 0, 1))


def skin(name, mesh, weights):
    joints = [(bone, inverse_bind(height)) for (bone, _, _), height in zip(BONES, joint_heights())]
    influences = [weights(position) for position, _, _ in mesh.vertices]
    return p3d.skin(name, p3d.mesh(name, mesh.vertices, mesh.indices), influences, joints)


def on_shield(position):
    """The shield and what hangs it follow the last bone alone."""
    return [(len(BONES) - 1, 1.0)]


def model_file():
    edge = outline()
    skins = [skin("face", shield_face(edge), on_shield), skin("metal", shield_metal(edge), on_shield),
             skin("hanging", hanging_parts(), on_shield),
             skin("ribbon", ribbon(), lambda position: ribbon_weights(position[2]))]
    ink = 0xFF000000 | int(INK_COLOUR[1:], 16)
    ramp = f"{TEXTURES}/ramp.png"
    pictures = {"face": "face", "metal": "metal", "hanging": "metal", "ribbon": "ribbon"}
    entries = [(name, p3d.toon_effect(f"{TEXTURES}/{picture}.png", ramp, ink, INK_WIDTH))
               for name, picture in pictures.items()]
    bones = p3d.skeleton("warden", [(name, parent, position, (0, 0, 0, 1)) for name, parent, position in BONES])
    keys = [poses(SECONDS * index / KEYS) for index in range(KEYS)]
    channels = [(name, [(key[bone], position) for key in keys]) for bone, (name, _, position) in enumerate(BONES)]
    return p3d.file(animations=[p3d.animation("animation", SECONDS, channels)], skins=skins,
                    models=[p3d.model("MaxScene", entries, bones)])


# The pictures.

def shield_path(scale=1.0):
    points = [(x * scale, y * scale) for x, y in outline()]
    return polyline(points) + "Z"


BRASS_LIGHT, BRASS, BRASS_DARK = light(YELLOW, 0.3), mix(YELLOW, OCHRE, 0.45), dark(OCHRE, 0.2)


def face_picture():
    field = shield_path(0.84)
    sky = rect(-74, -74, 148, 148, linear(light(SKY, 0.45), SKY))
    hills = (path("M-80 30Q-40 8 0 24T80 18V80H-80Z", mix(SAGE, LEAF, 0.4))
             + path("M-80 44Q-30 30 10 42T80 38V80H-80Z", LEAF))
    stars = "".join(star(x, y) for x, y in ((-24, -50), (0, -56), (24, -50)))
    summit = place(group('<use href="#summit"/>'), 0, 4, 0.78)
    scene = clip(path(field, "#000"), sky, hills, summit, stars)
    frame = (path(shield_path(), linear(BRASS_LIGHT, BRASS, BRASS_DARK))
             + stroke(shield_path(0.9), dark(BRASS, 0.25), 2.2, opacity=0.6)
             + stroke(field, dark(OCHRE, 0.35), 3.5))
    size = 512
    drawing = rect(-74, -74, 148, 148, BRASS) + frame + scene + stroke(field, light(YELLOW, 0.4), 1.1, opacity=0.7)
    return picture(size, size, place(drawing, scale=size / 148))


def star(x, y, size=6.5):
    corners = [(x + math.sin(math.radians(turn)) * size * (0.45 if index % 2 else 1),
                y - math.cos(math.radians(turn)) * size * (0.45 if index % 2 else 1))
               for index, turn in enumerate(range(0, 360, 36))]
    return polygon(corners, light(YELLOW, 0.2), stroke=dark(OCHRE, 0.2), stroke_width=0.8, stroke_linejoin="round")


def metal_picture():
    return picture(16, 64, rect(-8, -32, 16, 64, linear(BRASS_LIGHT, BRASS, BRASS, BRASS_DARK)))


def ribbon_picture():
    stripes = [(0.0, DEEP_PINE), (0.1, PINE), (0.3, OCHRE), (0.4, CREAM), (0.6, OCHRE), (0.7, PINE),
               (0.9, DEEP_PINE)]
    width = 64
    bands = "".join(rect(-width / 2 + start * width, -4, (end - start) * width, 8, colour)
                    for (start, colour), (end, _) in zip(stripes, stripes[1:] + [(1.0, None)]))
    return picture(width, 8, bands)


def ramp_picture():
    tones, start = [], 0.0
    for end, tone in RAMP:
        tones.append(rect(-32 + start * 64, -32, (min(end, 1) - start) * 64, 64, tone))
        start = end
    return picture(64, 64, *tones)


def render():
    save(f"{FOLDER}/badge.p3d", model_file())
    save_png(f"{TEXTURES}/face.png", face_picture())
    save_png(f"{TEXTURES}/metal.png", metal_picture(), quantise=False)
    save_png(f"{TEXTURES}/ribbon.png", ribbon_picture(), quantise=False)
    save_png(f"{TEXTURES}/ramp.png", ramp_picture(), quantise=False)
