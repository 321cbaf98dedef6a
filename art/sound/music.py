"""The two tunes. Each is a loop of eight-bar strains."""

from collections import namedtuple

from sound.instruments import chime, flute, guitar
from sound.score import Score
from sound.track import Track

Strain = namedtuple("Strain", "chords melody")
BARS = 8

WALTZ_CALL = Strain("G G C G Em C Am D", """
    B4:2 D5:3 E5 | D5:2 B4:2 G4:2  | E5:2 G5:3 E5 | D5:5 - |
    B4:2 E5:3 D5 | C5:2 B4 A4 G4:2 | A4:3 B4 C5:2 | A4:4 -:2""")
WALTZ_ANSWER = Strain("G G C G C G D G", """
    B4:2 D5:3 E5 | D5:2 B4:2 G4:2 | E5:2 G5:3 E5  | D5:3 - B4:2 |
    C5:2 E5:3 C5 | B4:2 D5:2 G4:2 | A4:3 G4 F#4:2 | G4:4 -:2""")
WALTZ_BRIDGE = Strain("Em Bm C G Am Em C D", """
    G5:3 F#5 E5:2  | F#5:2 D5:2 B4:2 | E5:3 F#5 G5:2  | D5:3 - B4:2 |
    C5:2 E5:2 A5:2 | G5:3 F#5 E5:2   | E5:2 D5:2 C5:2 | D5:4 -:2""")
WALTZ_DESCANT = "G5:6 | B5:4 D6:2 | C6:6 | B5:4 G5:2 | E6:6 | D6:4 B5:2 | A5:4 D6:2 | B5:2 D6:2 G6:2"

AIR_VERSE = Strain("D G D A Bm G A D", """
    A4:2 D5:2 E5 F#5:3 | D5:3 B4 D5:3 -    | A4:2 D5:2 F#5:2 A5:2  | E5:6 -:2 |
    F#5:3 E5 D5:2 B4:2 | D5:3 E5 D5:2 B4:2 | A4:2 B4 D5 E5:2 C#5:2 | D5:6 -:2""")
AIR_BRIDGE = Strain("G D Em Bm G D Em A", """
    B4:2 D5:2 G5:4    | F#5:3 E5 D5:3 - | E5:2 G5:2 F#5 E5 B4:2 | D5:6 -:2 |
    B4:2 D5:2 G5:3 A5 | F#5:4 D5:2 A4:2 | B4:3 D5 E5:2 G5:2     | E5:6 -:2""")
AIR_ECHOES = "-:8 | -:8 | -:8 | -:4 A5 C#6 E6:2 | -:8 | -:8 | -:8 | -:4 A6 F#6 D6:2"


def begin(strains, beats_a_minute, quavers_a_bar):
    quaver = 30 / beats_a_minute
    return Score(Track(strains * BARS * quavers_a_bar * quaver, loop=True), quaver, quavers_a_bar)


def waltz():
    """For the menus, in G."""
    score = begin(4, 100, 6)
    rolling, strummed = "1 2 3 4 3 2", "1 - 234 - 34 2"
    for strain, picking in ((WALTZ_CALL, rolling), (WALTZ_ANSWER, rolling), (WALTZ_BRIDGE, strummed)):
        score.accompaniment(strain.chords, picking, 0.6)
        score.melody(flute, strain.melody, 0.45, 0.2)
        score.advance(BARS)
    score.accompaniment(WALTZ_ANSWER.chords, "1 2 34 2 34 2", 0.6)
    score.melody(flute, WALTZ_ANSWER.melody, 0.45, 0.2)
    score.melody(chime, WALTZ_DESCANT, 0.16, 0.55, ring=0.8)
    return score.track


def air():
    """For the scenes, in D: slow and sparse, to search by."""
    score = begin(3, 84, 8)
    score.accompaniment(AIR_VERSE.chords, "1 - 2 3 - 2 3 -", 0.5)
    score.melody(guitar, AIR_VERSE.melody, 0.85, 0.3, ring=0.4)
    score.melody(chime, AIR_ECHOES, 0.12, 0.6, ring=1.2)
    score.advance(BARS)
    score.accompaniment(AIR_BRIDGE.chords, "1 2 3 4 - 3 2 3", 0.5)
    score.melody(flute, AIR_BRIDGE.melody, 0.3, 0.2)
    score.advance(BARS)
    score.accompaniment(AIR_VERSE.chords, "1 2 4 3 2 4 3 2", 0.5)
    score.melody(flute, AIR_VERSE.melody, 0.3, 0.2)
    score.melody(chime, AIR_ECHOES, 0.12, 0.6, ring=1.2)
    return score.track


def render():
    waltz().save("audio/music/mainmenumusic.ogg", peak_db=-9, reverb=65)
    air().save("audio/music/scenemusic.ogg", peak_db=-10, reverb=70)
