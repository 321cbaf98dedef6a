"""Everything that is heard, synthesised from nothing: effects, music, the forest and the spoken line."""

from sound import ambience, effects, music, speech


def render():
    for module in (effects, music, ambience, speech):
        module.render()
