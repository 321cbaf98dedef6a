"""The vector fonts, converted from the package fonts-cabin, with the accented letters that it lacks taken from
fonts-dejavu-core. Build the target "fontconverter" first."""

import sys
from pathlib import Path

from svg import ART, ASSETS, run

FAMILY = Path("/usr/share/fonts/opentype/cabin")
FILL_IN = Path("/usr/share/fonts/truetype/dejavu")
FACES = {
    "body": ("Cabin-Medium.otf", "DejaVuSans.ttf"),
    "heading": ("Cabin-Bold.otf", "DejaVuSans-Bold.ttf"),
    "HOGList": ("Cabin-SemiBold.otf", "DejaVuSans-Bold.ttf"),
}


def render():
    converter = next(ART.parent.glob("build/*/bin/fontconverter"), None)
    if not converter:
        sys.exit("The fonts need build/<preset>/bin/fontconverter. Build the project first.")
    (ASSETS / "fonts").mkdir(exist_ok=True)
    for name, (face, fill_in) in FACES.items():
        run(converter, FAMILY / face, ASSETS / "fonts" / f"{name}.mvec", FILL_IN / fill_in)
