"""The intro's sound: the opening of the menu's waltz, which comes to rest as the lark lands and sings."""

from movie.timing import LARK_LANDS, LARK_SINGS, SECONDS
from sound.ambience import CHICKADEE, MEADOWLARK, add_breeze, birdsong
from sound.instruments import flute
from sound.score import Score
from sound.track import Track

QUAVERS_A_BAR = 6
BARS_BEFORE_LANDING = 3


def render():
    track = Track(SECONDS)
    score = Score(track, LARK_LANDS / (BARS_BEFORE_LANDING * QUAVERS_A_BAR), QUAVERS_A_BAR)
    score.accompaniment("G G C", "1 2 3 4 3 2", 0.5)
    score.melody(flute, "-:6 | B4:2 D5:3 E5 | E5:2 G5:3 A5 | G5:4 -:2", 0.36, 0.2)
    score.advance(BARS_BEFORE_LANDING)
    score.accompaniment("G", "1234 - - - - -", 0.6)
    add_breeze(track, 0.16)
    track.add(birdsong(CHICKADEE), 0.9, 0.04, -0.7)
    track.add(birdsong(MEADOWLARK), LARK_SINGS, 0.24, 0.3)
    track.save("movies/introAudio.ogg", peak_db=-8, reverb=65, fade_out=0.9)
