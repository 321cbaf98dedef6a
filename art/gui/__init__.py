"""The pictures that the layouts in assets/gui name, the cursors and the fonts."""

from gui import album, badges, controls, cursors, fonts, hud, overlays, panels, portraits, shop, titles


def render():
    for module in (fonts, cursors, controls, panels, hud, titles, portraits, badges, album, shop, overlays):
        module.render()
