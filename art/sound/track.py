"""Mixes sounds and encodes them into assets/. A sound is a list of samples; times are in seconds."""

from array import array
from math import cos, pi, sin

from svg import run, save

RATE = 44100
RAW = ("-t", "f32", "-r", RATE)

# sox clips whatever passes full scale, so it is given samples this much smaller.
HEADROOM = 16


def count(seconds):
    """The number of samples in that time."""
    return round(seconds * RATE)


def times(seconds):
    """The time of each sample."""
    return (index / RATE for index in range(count(seconds)))


def faded(sound, rise, fall):
    """The sound, brought smoothly out of silence and back into it."""
    sound = list(sound)
    for index in range(min(count(rise), len(sound))):
        sound[index] *= sin(pi / 2 * index / count(rise)) ** 2
    for index in range(min(count(fall), len(sound))):
        sound[-1 - index] *= sin(pi / 2 * index / count(fall)) ** 2
    return sound


def sox(samples, effects, channels=1):
    """The samples after a chain of sox effects, such as "highpass 80 lowpass 3000"."""
    given = array("f", (sample / HEADROOM for sample in samples)).tobytes()
    result = run("sox", "-R", *RAW, "-c", channels, "-", *RAW, "-", *effects.split(), data=given)
    return [sample * HEADROOM for sample in array("f", result)]


class Track:
    """A stereo recording. In a loop, whatever rings on past the end is heard at the start, so there is no seam."""

    TAIL = 5

    def __init__(self, seconds, loop=False):
        self.seconds = seconds
        self.loop = loop
        self.samples = [0.0] * (2 * count(seconds + self.TAIL))

    def add(self, sound, at=0.0, gain=1.0, pan=0.0):
        """Mixes a sound in. `pan` runs from -1, at the left, to 1."""
        angle = (pan + 1) * pi / 4
        for channel, level in enumerate((gain * cos(angle), gain * sin(angle))):
            first = 2 * count(at) + channel
            span = slice(first, first + 2 * len(sound), 2)
            self.samples[span] = [old + new * level for old, new in zip(self.samples[span], sound)]

    def save(self, name, peak_db, reverb=0, fade_out=0.05, quality=4):
        """Writes assets/<name> with its loudest sample at `peak_db`. `reverb` is the room's liveliness, up to 100."""
        room = f"reverb {reverb} 60 90 80 15 -4" if reverb else ""
        samples = sox(self.samples, f"highpass 40 {room}", channels=2)
        samples, tail = samples[:2 * count(self.seconds)], samples[2 * count(self.seconds):]
        if self.loop:
            samples[:len(tail)] = [early + late for early, late in zip(samples, tail)]
        else:
            for channel in (0, 1):
                samples[channel::2] = faded(samples[channel::2], 0, fade_out)
        gain = 32767 * 10 ** (peak_db / 20) / max(map(abs, samples))
        wave = array("h", (round(sample * gain) for sample in samples)).tobytes()
        save(name, run("oggenc", "--quiet", "--raw", "--raw-rate", RATE, "--serial", 1, "--quality", quality, "-",
                       data=wave))
