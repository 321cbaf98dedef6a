"""Writes the engine's model file: one protocol-buffer message, field by field, as its schema in
src/engine/core/models/schema gives them. Only what the models of this folder use is here."""

import struct

# Enumerations of the schema.
BLEND_ALPHA, BLEND_OPAQUE = 2, 3
CULL_NONE = 2


def _varint(value):
    value &= (1 << 64) - 1  # a negative int32 takes ten bytes
    out = bytearray()
    while True:
        byte, value = value & 0x7F, value >> 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def number(field, value):
    return _varint(field << 3) + _varint(int(value))


def real(field, value):
    return _varint(field << 3 | 5) + struct.pack("<f", value)


def chunk(field, data):
    """A string, an embedded message or a packed list."""
    data = data.encode() if isinstance(data, str) else data
    return _varint(field << 3 | 2) + _varint(len(data)) + data


def messages(field, items):
    return b"".join(chunk(field, item) for item in items)


def vec(*components):
    return b"".join(real(index + 1, value) for index, value in enumerate(components))


def quat(xyzw):
    return chunk(1, vec(*xyzw))


def mat4(rows):
    return b"".join(chunk(index + 1, vec(*row)) for index, row in enumerate(rows))


IDENTITY = ((1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1))


def colour(argb):
    return number(1, argb)


def material(diffuse, ambient=0xFF000000):
    return chunk(1, colour(ambient)) + chunk(2, colour(0xFF000000)) + chunk(3, colour(diffuse)) + chunk(
        4, colour(0xFF000000)) + real(5, 0)


def vertex(position, normal, uv):
    return chunk(1, vec(*position)) + chunk(2, vec(*normal)) + chunk(3, vec(*uv))


def mesh(name, vertices, indices):
    """A triangle list of lit vertices: (position, normal, uv) each."""
    return (chunk(1, name) + messages(2, (vertex(*each) for each in vertices)) + number(3, 1)
            + chunk(4, b"".join(_varint(index) for index in indices)) + number(5, 1))


def skin(name, geometry, influences, joints):
    """`influences` holds a list of (joint index, weight) for each vertex; `joints` (name, inverse bind matrix)."""
    def influence(pairs):
        return (chunk(1, b"".join(_varint(joint) for joint, _ in pairs))
                + chunk(2, b"".join(struct.pack("<f", weight) for _, weight in pairs)))
    return (chunk(1, name) + messages(2, (influence(pairs) for pairs in influences)) + chunk(3, geometry)
            + b"".join(chunk(4, joint) for joint, _ in joints) + messages(5, (mat4(matrix) for _, matrix in joints)))


def skeleton(name, bones):
    """`bones` holds (name, parent index or -1, rest position, rest rotation); a bone's node is named as the bone."""
    def bone(name, parent, position, rotation):
        return (chunk(1, name) + chunk(2, name) + (number(3, parent) if parent else b"") + chunk(5, vec(*position))
                + chunk(6, quat(rotation)))
    return chunk(1, name) + messages(2, (bone(*each) for each in bones))


def toon_effect(texture, ramp, ink, ink_width):
    """A toon-shaded pass over the texture, lit through the ramp, then an outline pass in the ink colour."""
    opaque = number(1, 1) + number(2, 1) + number(3, 1) + number(4, BLEND_OPAQUE) + number(5, CULL_NONE)
    toon = chunk(1, texture) + chunk(2, ramp) + chunk(4, material(0xFFFFFFFF)) + number(5, 0)
    over = number(1, 0) + number(2, 1) + number(3, 1) + number(4, BLEND_ALPHA) + number(5, CULL_NONE)
    inking = chunk(2, colour(ink)) + real(3, ink_width)
    outline = chunk(1, over) + chunk(2, b"") + chunk(4, b"") + chunk(6, inking)
    return chunk(1, opaque) + chunk(5, toon) + chunk(7, outline)


def model(name, entries, bones):
    """`entries` holds (mesh name, effect) pairs."""
    return (chunk(1, name) + messages(2, (chunk(1, mesh_name) + chunk(3, effect) for mesh_name, effect in entries))
            + chunk(3, bones) + chunk(4, mat4(IDENTITY)))


def animation(name, duration, channels):
    """`channels` holds (bone name, keys), each key a (rotation, translation) of the bone, evenly spaced."""
    def channel(bone, keys):
        return (chunk(1, bone) + messages(2, (quat(rotation) for rotation, _ in keys))
                + messages(3, (vec(*translation) for _, translation in keys))
                + messages(4, (vec(1, 1, 1) for _ in keys)))
    return chunk(1, name) + messages(2, (channel(*each) for each in channels)) + real(3, duration)


def file(animations=(), skins=(), models=()):
    return messages(1, animations) + messages(4, skins) + messages(5, models)
