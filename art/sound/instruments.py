"""The band. Each instrument takes a note such as "F#4" and a length in seconds, and returns a sound."""

from functools import cache
from math import exp, pi, sin
from random import Random

from sound.track import RATE, count, faded, sox, times

TAU = 2 * pi
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hertz(note):
    return 440 * 2 ** ((SEMITONES[note[0]] + ("#" in note)) / 12 + int(note[-1]) - 4)


def noise(seconds, effects, seed=0):
    """White noise, coloured by sox effects."""
    dice = Random(seed)
    return sox([dice.uniform(-1, 1) for _ in times(seconds)], effects)


def struck(frequency, seconds, partials, rise=0.002):
    """Something that rings when hit. A partial is its frequency ratio, its level and the time it takes to die down."""
    return faded((sum(level * exp(-t / decay) * sin(TAU * frequency * ratio * t) for ratio, level, decay in partials)
                  for t in times(seconds)), rise, seconds / 4)


def glide(frequencies, seconds):
    """A pure tone that slides through evenly spaced frequencies."""
    sound, phase = [], 0.0
    for t in times(seconds):
        index, share = divmod(t / seconds * (len(frequencies) - 1), 1)
        start, end = frequencies[int(index)], frequencies[int(index) + 1]
        sound.append(sin(phase))
        phase += TAU * (start + (end - start) * share) / RATE
    return sound


@cache
def guitar(note, seconds=2.2):
    """A plucked string: the shape of the pluck goes round a delay of one period and is smoothed on every lap."""
    frequency = hertz(note)
    # The smoothing delays by half a sample, and an all-pass filter adds the fraction that tunes the string.
    length, fraction = divmod(RATE / frequency - 0.6, 1)
    tuning = (0.9 - fraction) / (1.1 + fraction)
    loss = exp(-1.5 / frequency)

    dice = Random(note)
    places = (index / length for index in range(int(length)))
    shape = [min(place / 0.14, (1 - place) / 0.86) + dice.uniform(-0.07, 0.07) for place in places]
    middle = sum(shape) / length
    sound = [sample - middle for sample in shape]
    previous = smoothed = tuned = 0.0
    for index in range(count(seconds) - len(sound)):
        before, smoothed = smoothed, loss * (sound[index] + previous) / 2
        previous = sound[index]
        tuned = tuning * (smoothed - tuned) + before
        sound.append(tuned)
    return faded(sox(sound, "equalizer 210 1.5q 3 treble 7 1200 lowpass 5000"), 0.003, seconds / 3)


@cache
def flute(note, seconds):
    """A wooden flute. It slides up into the note, and long notes take on a vibrato."""
    frequency = hertz(note)
    seconds += 0.07
    breath = noise(seconds, f"bandpass {2 * frequency:.0f} 2q lowpass 4000", seed=note)
    sound, phase = [], 0.0
    for t, air in zip(times(seconds), breath):
        vibrato = sin(TAU * 5.1 * t) * min(max(t - 0.25, 0) * 2, 1)
        phase += TAU * frequency * (1 + 0.004 * vibrato - 0.012 * exp(-t / 0.03)) / RATE
        swell = (0.78 + 0.22 * sin(pi * t / seconds)) * (1 + 0.07 * vibrato)
        tone = sin(phase) + swell * (0.3 * sin(2 * phase) + 0.13 * sin(3 * phase) + 0.03 * sin(4 * phase))
        sound.append(0.6 * swell * (tone + air * (0.22 + 0.7 * exp(-t / 0.05))))
    return faded(sound, 0.055, min(0.3, seconds * 0.35))


@cache
def bass(note, seconds=1.8):
    return struck(hertz(note), seconds, [(1, 0.8, 0.9), (2, 0.4, 0.5), (3, 0.16, 0.3), (4, 0.06, 0.15)], rise=0.012)


@cache
def chime(note, seconds=1.2):
    return struck(hertz(note), seconds, [(1, 0.8, seconds / 4), (2, 0.14, seconds / 7), (4.1, 0.06, 0.05)])


@cache
def marimba(note, seconds=0.4):
    return struck(hertz(note), seconds, [(1, 0.8, seconds / 4), (3.9, 0.2, seconds / 14), (9.2, 0.04, 0.008)])
