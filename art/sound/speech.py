"""The spoken lines, read out of the game's own strings."""

from array import array
from xml.etree import ElementTree

from sound.track import RATE, RAW, Track
from svg import ASSETS, run

LINES = ["trailheadIntroc1m1"]

# Pitched between a man's voice and a woman's, since the player may be either.
VOICE = ("-v", "en-us+f5", "-p", 32, "-s", 155)
SOFTENING = "gain -12 highpass 110 equalizer 3200 1q -5 lowpass 6000"


def look_up(label):
    for row in ElementTree.parse(ASSETS / "strings.xml").iterfind(".//{*}Row"):
        cells = ["".join(cell.itertext()) for cell in row]
        if cells[:1] == [label]:
            return cells[1]
    raise KeyError(f"strings.xml has no '{label}'.")


def render():
    for label in LINES:
        wave = run("espeak-ng", *VOICE, "--stdout", data=look_up(label).encode())
        voice = array("f", run("sox", "-R", "-V1", "-t", "wav", "-", *RAW, "-", *SOFTENING.split(), data=wave))
        track = Track(len(voice) / RATE + 0.3)
        track.add(voice, 0.1)
        track.save(f"audio/speech/{label}.ogg", peak_db=-7, reverb=15)
