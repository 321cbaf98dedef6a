"""The sound effects. Those with a pitch keep to notes that both tunes share, so as not to clash with the music."""

from random import Random

from sound.instruments import bass, chime, flute, glide, guitar, marimba, noise, struck
from sound.track import Track, faded

WOOD = [(1, 1, 0.018), (2.3, 0.35, 0.009), (4.1, 0.12, 0.004)]
COIN = [(1, 0.6, 0.09), (1.51, 0.3, 0.07), (2.32, 0.2, 0.04), (3.4, 0.08, 0.02)]
TIN = [(1, 0.7, 0.04), (1.58, 0.5, 0.035), (2.41, 0.35, 0.025), (3.77, 0.2, 0.018), (5.9, 0.1, 0.01)]


def run_of(instrument, notes, gap, seconds, gain=1.0):
    """A track of that length with the notes played `gap` apart, from left to right."""
    track = Track(seconds)
    notes = notes.split()
    for index, note in enumerate(notes):
        track.add(instrument(note), index * gap, gain, 0.6 * (index + 0.5) / len(notes) - 0.3)
    return track


def knock(frequency, seconds):
    track = Track(seconds)
    track.add(struck(frequency, seconds, WOOD))
    return track


def hint():
    track = run_of(chime, "D5 E5 A5 B5 D6 E6 A6 B6", 0.065, 1.7, 0.5)
    track.add(faded(noise(0.9, "bandpass 5000 2q"), 0.4, 0.5), gain=0.12)
    return track


def add_money():
    track = Track(0.6)
    for at, frequency, gain in ((0, 1976, 0.7), (0.06, 2349, 0.6), (0.13, 2637, 1), (0.21, 2349, 0.25)):
        track.add(struck(frequency, 0.4, COIN), at, gain)
    return track


def collect_trash():
    """A crumple of paper, and a pop as it leaves the ground."""
    dice = Random(1)
    track = Track(0.5)
    for crease in range(16):
        crackle = noise(0.025, f"bandpass {dice.randint(1400, 3800)} 1q", seed=crease)
        track.add(faded(crackle, 0.002, 0.022), crease * 0.011 + dice.uniform(0, 0.01), dice.uniform(0.3, 1))
    track.add(faded(glide((330, 440, 880), 0.1), 0.01, 0.06), 0.16, 0.6)
    return track


def collect_creature():
    track = run_of(marimba, "A4 D5 E5 A5", 0.07, 1.0)
    for at in (0.3, 0.41):
        track.add(faded(glide((2100, 3100, 2800), 0.08), 0.02, 0.04), at, 0.25, 0.3)
    return track


def rattle_bin():
    track = Track(0.6)
    track.add(struck(130, 0.2, [(1, 1, 0.04)]))
    for bounce, at in enumerate((0, 0.1, 0.185, 0.255, 0.31, 0.355)):
        track.add(struck(370 if bounce % 2 else 310, 0.2, TIN), at, 0.75 ** bounce, 0.2 if bounce % 2 else -0.2)
    return track


def fanfare():
    track = Track(3.0)
    for at, note, seconds in ((0, "D5", 0.13), (0.15, "G5", 0.13), (0.3, "A5", 0.13), (0.45, "B5", 0.28),
                              (0.75, "A5", 0.13), (0.9, "D6", 1.1)):
        track.add(flute(note, seconds), at, 0.5, 0.2)
    for at, seconds, strings in ((0, 0.55, "D3 A3 D4 F#4"), (0.45, 0.55, "G3 C4 E4 G4"), (0.9, 2.0, "G3 B3 D4 G4 B4")):
        for order, note in enumerate(strings.split()):
            track.add(guitar(note, seconds), at + order * 0.018, 0.4, -0.3)
    track.add(bass("G2"), 0.9, 0.4)
    for order, note in enumerate(("G5", "B5", "D6", "G6")):
        track.add(chime(note), 1.2 + order * 0.1, 0.2, 0.5)
    return track


def render():
    # Each with its peak in decibels and its reverb. The more often one is heard, the softer it is.
    effects = {
        "click": (knock(1100, 0.05), -20, 0),
        "fit": (knock(587, 0.11), -12, 0),
        "volSliderFeedback": (run_of(marimba, "D5", 0, 0.4), -11, 0),
        "correct": (run_of(marimba, "E5 A5", 0.07, 0.6), -11, 25),
        "fail": (run_of(marimba, "D4 B3", 0.13, 0.55), -12, 0),
        "find": (run_of(chime, "A5 D6 A6", 0.075, 1.2), -9, 45),
        "hint": (hint(), -9, 60),
        "addMoney": (add_money(), -14, 20),
        "collectTrash": (collect_trash(), -11, 15),
        "collectLostFound": (collect_creature(), -9, 40),
        "rattleBin": (rattle_bin(), -9, 10),
        "congratulations1": (fanfare(), -7, 55),
    }
    for name, (track, peak_db, reverb) in effects.items():
        track.save(f"audio/sfx/{name}.ogg", peak_db, reverb, fade_out=track.seconds / 4)
