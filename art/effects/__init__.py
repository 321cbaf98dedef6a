"""The pictures of the particle scripts, and the two markers of the spot-the-difference game."""

from effects import markers, particles


def render():
    particles.render()
    markers.render()
