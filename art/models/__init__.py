"""The 3-D models: meshes, skeletons and animations built in Python, written in the engine's own model file."""

from models import badge


def render():
    badge.render()
