"""The ring around a difference that was found, and the cross where there was none."""

from palette import BERRY, CREAM, INK, OCHRE, RUST, YELLOW, light
from svg import blur, circle, document, group, linear, save, save_png, stroke

FRAME_MS = 30

# The scale and the alpha of each frame. The last frame stays on show.
POP_IN = [(0.3, 0.3), (0.55, 0.6), (0.8, 0.9), (1.02, 1), (1.16, 1), (1.2, 1), (1.14, 1), (1.04, 1), (0.96, 1),
          (0.97, 1), (1, 1)]
STAMP_AND_FADE = ([(1.5, 0.3), (1.25, 0.7), (0.92, 1)] + [(1, 1)] * 9
                  + [(0.98, 0.85), (0.95, 0.68), (0.92, 0.5), (0.88, 0.32), (0.84, 0.15), (0.8, 0)])


def ring():
    def band(paint, width, **attributes):
        return circle(0, 0, 36, "none", stroke=paint, stroke_width=width, **attributes)

    return band(INK, 10, opacity=0.55, filter=blur(2)) + band(CREAM, 9) + band(linear(YELLOW, OCHRE), 5.5)


def cross():
    bars = "M-16 -16L16 16M16 -16L-16 16"
    return (group(stroke(bars, INK, 15), opacity=0.5, filter=blur(2)) + stroke(bars, CREAM, 14)
            + stroke(bars, linear(light(RUST, 0.1), BERRY), 9))


def save_marker(name, size, drawing, poses):
    """Writes one picture, and an animation description that shows it in each of the poses in turn."""
    half = size // 2
    save_png(f"diff/{name}.png", document(size, size, drawing, view=(-half, -half, size, size)), quantise=False)
    frames = [f'    <frame x="0" y="0" w="{size}" h="{size}" regx="{half}" regy="{half}" alpha="{alpha}"'
              f' xform="{scale} 0 0 {scale} 0 0"/>' for scale, alpha in poses]
    key_frames = [f'    <keyframe frame="{number}"/>' for number in range(1, len(poses) + 1)]
    lines = [f'<sequence name="{name}">', f'  <img name="{name}.png"/>', "  <framelist>", *frames, "  </framelist>",
             f'  <timeline name="main" frametime="{FRAME_MS}">', *key_frames, "  </timeline>", "</sequence>"]
    save(f"diff/{name}.xml", "\n".join(lines) + "\n")


def render():
    save_marker("hit", 96, ring(), POP_IN)
    save_marker("miss", 64, cross(), STAMP_AND_FADE)
