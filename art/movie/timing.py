"""The moments that the picture and the sound share, in seconds."""

SECONDS = 8
LARK_ENTERS = 1.8
LARK_LANDS = 5.3
LARK_SINGS = 5.8
SONG_ENDS = 7.0


def progress(now, start, end):
    """From 0 before `start` to 1 after `end`, easing in and out."""
    share = min(max((now - start) / (end - start), 0), 1)
    return share * share * (3 - 2 * share)
