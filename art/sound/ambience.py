"""The forest: a breeze, a brook and birds."""

from math import exp, sin
from random import Random

from sound.instruments import TAU, glide, noise
from sound.track import Track, count, faded, times

SECONDS = 47
OVERLAP = 0.02
BUBBLES_A_SECOND = 70

# A song is a list of whistles: the frequencies that each slides through, its length, and the pause after it.
MEADOWLARK = [((2350, 2420, 2400), 0.2, 0.05), ((3300, 3150), 0.14, 0.04), ((2000, 2060, 2650), 0.22, 0.05),
              ((3500, 2700, 3400), 0.09, 0.02), ((2200, 2900, 2100), 0.1, 0.02), ((2800, 2000, 2600), 0.09, 0.02),
              ((2300, 1800, 1750), 0.2, 0)]
CHICKADEE = [((3950, 3850), 0.34, 0.1), ((3400, 3350), 0.16, 0.02), ((3350, 3330), 0.18, 0)]
WARBLER = [((3600 + 60 * step, 5000, 4200), 0.055, 0.04) for step in range(9)] + [((5200, 3400), 0.14, 0)]
DOVE = [((480, 520, 690, 600), 0.6, 0.3)] + [((520, 540, 500), 0.42, 0.28)] * 3

# Who sings when, how loudly, and where.
CHORUS = [(MEADOWLARK, 2, 0.16, -0.5), (WARBLER, 7.5, 0.06, 0.7), (CHICKADEE, 12, 0.06, 0.3),
          (CHICKADEE, 15, 0.035, -0.8), (DOVE, 19, 0.06, 0.6), (MEADOWLARK, 25.5, 0.09, 0.4),
          (WARBLER, 31, 0.04, -0.6), (WARBLER, 33.5, 0.06, 0.7), (CHICKADEE, 39, 0.06, 0.3),
          (MEADOWLARK, 42.5, 0.04, -0.9)]


def birdsong(song, pitch=1.0):
    sound = []
    for frequencies, seconds, pause in song:
        whistle = glide([frequency * pitch for frequency in frequencies], seconds)
        sound += faded(whistle, seconds * 0.3, seconds * 0.45) + [0.0] * count(pause)
    return sound


def hiss(track, effects, seed):
    """Noise for the whole track. Its ends overlap in a loop, or the join would click."""
    return faded(noise(track.seconds + OVERLAP, effects, seed), OVERLAP, OVERLAP)


def add_breeze(track, gain):
    """The gusts fit the track a whole number of times, so that a loop ends in the wind it began with."""
    for pan in (-0.8, 0.8):
        air = hiss(track, "highpass 120 lowpass -1 300 lowpass 1100", seed=f"air {pan}")
        leaves = hiss(track, "bandpass 3200 0.8q lowpass 6000", seed=f"leaves {pan}")
        turns = (TAU * t / track.seconds for t in times(track.seconds + OVERLAP))
        gusts = (0.6 + 0.25 * sin(3 * turn + pan / 2) + 0.15 * sin(7 * turn + pan) for turn in turns)
        track.add([gust * low + 0.1 * gust ** 3 * high for gust, low, high in zip(gusts, air, leaves)], 0, gain, pan)


def bubble(frequency):
    """It rises in pitch as it dies away; small ones are high and brief."""
    seconds = 45 / frequency
    tone = glide((frequency, frequency * 1.5), seconds)
    return faded((sample * exp(-4 * t / seconds) for t, sample in zip(times(seconds), tone)), 0.002, seconds / 4)


def add_brook(track, dice):
    track.add(hiss(track, "bandpass 1300 0.7q lowpass 4000", seed="brook"), 0, 0.035, 0.3)
    bubbles = [bubble(420 * 2 ** (step / 24)) for step in range(60)]
    for _ in range(BUBBLES_A_SECOND * track.seconds):
        track.add(dice.choice(bubbles), dice.uniform(0, track.seconds), 0.085 * dice.random() ** 3,
                  dice.uniform(0, 0.7))


def render():
    dice = Random(1)
    track = Track(SECONDS, loop=True)
    add_breeze(track, 0.24)
    add_brook(track, dice)
    for song, at, gain, pan in CHORUS:
        track.add(birdsong(song, dice.uniform(0.96, 1.04)), at, gain, pan)
    track.save("audio/ambient/forest.ogg", peak_db=-19, reverb=55, quality=2)
