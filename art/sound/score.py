"""Plays written music onto a track.

A melody is text: bars parted by "|", each of notes such as "F#5:3", which lasts three quavers. A note without a length
lasts one, and "-" is a rest.
"""

from random import Random

from sound.instruments import bass, guitar

# Each chord's bass note, then its four guitar strings from the lowest up.
CHORDS = {
    "A": "A2 A3 C#4 E4 A4",
    "Am": "A2 A3 C4 E4 A4",
    "Bm": "B2 F#3 B3 D4 F#4",
    "C": "C3 G3 C4 E4 G4",
    "D": "D2 D3 A3 D4 F#4",
    "Em": "E2 E3 B3 E4 G4",
    "G": "G2 G3 B3 D4 G4",
}


class Score:
    """A place in a piece. Parts are played from it, and `advance` moves it on."""

    def __init__(self, track, quaver, quavers_a_bar):
        self.track = track
        self.quaver = quaver
        self.quavers_a_bar = quavers_a_bar
        self.start = 0
        self.dice = Random(1)

    def advance(self, bars):
        self.start += bars * self.quavers_a_bar

    def _play(self, sound, position, gain, pan):
        # No player is exactly on time, or exactly as loud as before.
        at = (self.start + position) * self.quaver + self.dice.uniform(0, 0.014)
        self.track.add(sound, at, gain * self.dice.uniform(0.85, 1), pan)

    def melody(self, instrument, text, gain, pan=0.0, ring=0.0):
        """Each note rings on for `ring` seconds after its time."""
        position = 0
        for number, bar in enumerate(text.split("|"), 1):
            for word in bar.split():
                note, _, length = word.partition(":")
                quavers = int(length or 1)
                if note != "-":
                    self._play(instrument(note, quavers * self.quaver + ring), position, gain, pan)
                position += quavers
            if position != number * self.quavers_a_bar:
                raise ValueError(f"The bar '{bar.strip()}' is not {self.quavers_a_bar} quavers long.")

    def accompaniment(self, chords, picking, gain):
        """One chord a bar. `picking` gives the strings, 1 to 4, that are plucked on each quaver, or "-" for none."""
        for bar, chord in enumerate(chords.split()):
            root, *strings = CHORDS[chord].split()
            first = bar * self.quavers_a_bar
            self._play(bass(root, self.quavers_a_bar * self.quaver + 0.1), first, gain * 0.45, 0)
            for quaver, plucked in enumerate(picking.split()):
                # The strings are damped when the chord changes.
                seconds = (self.quavers_a_bar - quaver) * self.quaver + 0.35
                for order, string in enumerate(map(int, plucked.strip("-"))):
                    self._play(guitar(strings[string - 1], seconds), first + quaver + order * 0.07,
                               gain * (0.75 if quaver % 2 else 1) / len(plucked) ** 0.5, string * 0.2 - 0.7)
