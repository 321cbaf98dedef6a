"""The colours of the game. Every other tone is mixed from these."""

CREAM = "#f6ead0"
PARCHMENT = "#ecd9ae"
SAND = "#d9b779"
OCHRE = "#d99a2b"
YELLOW = "#f5c93b"
RUST = "#b5532a"
BERRY = "#8e2f2b"
BARK = "#6b4226"
INK = "#3d2614"
SAGE = "#9db36b"
LEAF = "#5f8f45"
PINE = "#2f5d43"
DEEP_PINE = "#1d3d33"
LAKE = "#3f8f9b"
SKY = "#a9d6de"
DUSK = "#e8a37a"
RIDGE = "#7d8fb0"
NIGHT = "#1c2745"


def channels(colour):
    """The red, green and blue of "#rrggbb", from 0 to 255."""
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def mix(first, second, amount):
    """The colour that lies `amount` (0 to 1) of the way from `first` to `second`."""
    return "#" + "".join(f"{round(a + (b - a) * amount):02x}" for a, b in zip(channels(first), channels(second)))


def light(colour, amount=0.25):
    """The colour in warm sunlight."""
    return mix(colour, "#fff8e2", amount)


def dark(colour, amount=0.25):
    """The colour in cool shade."""
    return mix(colour, "#17141f", amount)
