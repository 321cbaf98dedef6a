"""The window's icon and the engine's built-in pointer."""

from svg import ART, run, save


def render():
    save("icon.png", run("rsvg-convert", "--width", 128, "--height", 128, ART / "icons/icon.svg"))
    pointer = run("rsvg-convert", "--width", 32, "--height", 32, ART / "icons/systemcursor.svg")
    (ART.parent / "src/engine/platform/app/systemcursor.png").write_bytes(pointer)
