"""The vector fonts, converted from the package fonts-cabin. Build the target "fontconverter" first."""

import sys
from pathlib import Path

from svg import ART, ASSETS, run

FAMILY = Path("/usr/share/fonts/opentype/cabin")
FACES = {"body": "Cabin-Medium.otf", "heading": "Cabin-Bold.otf", "HOGList": "Cabin-SemiBold.otf"}


def render():
    converter = next(ART.parent.glob("build/*/bin/fontconverter"), None)
    if not converter:
        sys.exit("The fonts need build/<preset>/bin/fontconverter. Build the project first.")
    (ASSETS / "fonts").mkdir(exist_ok=True)
    for name, face in FACES.items():
        run(converter, FAMILY / face, ASSETS / "fonts" / f"{name}.mvec")
