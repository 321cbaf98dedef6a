"""The trip through the park: one module for each scene, and the title picture."""

import importlib
from concurrent.futures import ProcessPoolExecutor

from scenes.scene import TRAIL


def _render_module(name):
    importlib.import_module(f"scenes.{name}").render()


def render():
    with ProcessPoolExecutor(max_workers=4) as pool:
        list(pool.map(_render_module, (*TRAIL, "map", "end", "title")))
