"""Writes a scene's pictures and its scene file. Positions here count from the top left of the screen."""

import random
import shutil
import tempfile
from pathlib import Path

from objects import CREATURES, LITTER, thing
from svg import (ASSETS, blur, circle, define, document, group, radial, rasterise, rect, run, save, save_jpeg, save_png,
                 tag)

WIDTH, HEIGHT = 1024, 768
THUMBNAIL_SIZE = "240x180"
# In playing order.
TRAIL = ["trailhead", "diff_camp", "prs_tracks", "creek", "jig_lake", "rot_compass", "cabin", "jtd_stars", "flp_peak"]


def grain(strength=0.055):
    """The tooth of the paper, laid over a whole screen."""
    noise = define("filter", tag("feTurbulence", type="fractalNoise", baseFrequency=0.55, numOctaves=2),
                   tag("feColorMatrix", values="0 0 0 0 .16  0 0 0 0 .1  0 0 0 0 .08  3 0 0 0 -1.3"),
                   x=0, y=0, width=1, height=1, color_interpolation_filters="sRGB")
    return rect(0, 0, WIDTH, HEIGHT, "#000", filter=noise, opacity=strength)


def vignette(colour, strength):
    return rect(-200, -190, WIDTH + 400, HEIGHT + 320, radial((colour, 0), (colour, 0), (colour, 0.1), (colour, 1)),
                opacity=strength)


def shadowed(drawing, distance=2, opacity=0.45):
    shadow = (tag("feGaussianBlur", stdDeviation=distance * 0.6) + tag("feOffset", dx=distance * 0.7, dy=distance)
              + tag("feColorMatrix", values=f"0 0 0 0 .11  0 0 0 0 .08  0 0 0 0 .07  0 0 0 {opacity} 0")
              + tag("feBlend", **{"in": "SourceGraphic"}))
    return group(drawing, filter=define("filter", shadow, x=-0.4, y=-0.4, width=1.8, height=1.8,
                                        color_interpolation_filters="sRGB"))


def tinted(drawing, colour, amount):
    wash = (tag("feFlood", flood_color=colour, flood_opacity=amount)
            + tag("feComposite", in2="SourceGraphic", operator="atop"))
    return group(drawing, filter=define("filter", wash, color_interpolation_filters="sRGB"))


def fattened(drawing):
    """The drawing's silhouette, grown, so that a near miss still hits."""
    solid = define("filter", tag("feColorMatrix", values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 255 -14"))
    return group(group(drawing, filter=blur(4.5)), filter=solid)


def crop(drawing, x, y, width, height):
    """The document that shows the part of the drawing around x, y."""
    return document(width, height, drawing, view=(x - width // 2, y - height // 2, width, height))


def magick(pictures, *arguments):
    """Runs ImageMagick on PNG data; "{0}" among the arguments stands for the first picture."""
    with tempfile.TemporaryDirectory() as folder:
        files = [Path(folder, f"{index}.png") for index in range(len(pictures))]
        for file, png in zip(files, pictures):
            file.write_bytes(png)
        return run("convert", *(str(word).format(*files) for word in arguments), "-strip", "png32:-")


def _quantised(png):
    return run("pngquant", "--speed", 1, "--strip", "-", data=png)


class Scene:
    """Objects are listed in the order in which they are added, back to front."""

    def __init__(self, name, **keys):
        random.seed(name)
        self.name = name
        self.folder = f"scenes/{name}/"
        self.keys = {"music": "audio/music/scenemusic.ogg", "ambient": "audio/ambient/forest.ogg", **keys}
        self.group = 0
        self._objects = []
        if name in TRAIL:
            following = TRAIL[TRAIL.index(name) + 1:]
            self.keys["roundScoreLayoutFile"] = "gui/roundScore/roundScore.txt"
            self.keys["ACT1NextLev"] = f"map->{following[0]}" if following else "end"
        shutil.rmtree(ASSETS / self.folder, ignore_errors=True)

    def add(self, entity, x=WIDTH // 2, y=HEIGHT // 2, file=None, **parameters):
        """Lists an object. `file` names its picture in the scene's folder, where that is not named after it."""
        if file:
            parameters["image"] = self.folder + file
        text = " ".join(f"{key}={value}" for key, value in parameters.items())
        self._objects.append(f"{entity},{x - WIDTH // 2},{y - HEIGHT // 2},{self.group},{text}")

    def background(self, drawing, name="background"):
        save_jpeg(f"{self.folder}{name}.jpg", document(WIDTH, HEIGHT, drawing, grain()), quality=88)
        self.add(name, file=f"{name}.jpg")

    def sprite(self, entity, drawing, x, y, width, height, file=None, **parameters):
        """Lists an object whose picture is the part of the drawing around x, y."""
        save_png(self.folder + (file or self.picture_name(entity)), crop(drawing, x, y, width, height))
        self.add(entity, x, y, file, **parameters)

    def cut_out(self, entity, shape, x=WIDTH // 2, y=HEIGHT // 2, width=WIDTH, height=HEIGHT, file=None,
                background="background"):
        """Lists an object made of the background's own pixels under the shape: it shows only by what it covers."""
        png = magick([rasterise(crop(shape, x, y, width, height))], "{0}", ASSETS / f"{self.folder}{background}.jpg",
                     "-geometry", f"{width // 2 - x:+}{height // 2 - y:+}", "-compose", "Atop", "-composite",
                     "-background", "black", "-alpha", "background")
        save(self.folder + (file or self.picture_name(entity)), png)
        self.add(entity, x, y, file)

    @staticmethod
    def picture_name(entity):
        return (entity if entity.startswith("TUT") else entity.split("-", 1)[-1]) + ".png"

    def thumbnail(self, drawing):
        png = magick([rasterise(document(WIDTH, HEIGHT, drawing))], "{0}", "-resize", THUMBNAIL_SIZE)
        save(f"gui/mapHUD/mapThumbs/{self.name}.png", _quantised(png))

    def save(self):
        entries = [*self.keys.items(), *((f"object{index}", text) for index, text in enumerate(self._objects))]
        save(f"{self.folder}{self.name}.txt", "".join(f'{key}="{value}",\n' for key, value in entries))


def mini_game(name, layout="plain", **keys):
    return Scene(name, miniGameGUI=f"gui/miniGame/{layout}.txt", helpText=f"{name}-help", **keys)


class HidingPlace:
    """One view of a hidden-object scene: things lie over `back`, under `front`, and in the same `lighting`."""

    def __init__(self, scene, back, front, lighting, shade, name="background"):
        self._scene = scene
        self._name = name
        self._shade = shade
        self._front = front
        self._lighting = lighting
        self._reach = ""
        self._lighting_png = rasterise(document(WIDTH, HEIGHT, lighting))
        self.picture = back + front + lighting
        scene.background(self.picture, name)

    def put(self, entity, drawing, x, y, side, file=None, **parameters):
        """Lists an object whose picture is the square of the drawing around x, y."""
        left, top = x - side // 2, y - side // 2
        lit = magick([rasterise(crop(shadowed(drawing), x, y, side, side)), self._lighting_png], "{0}", "{1}",
                      "-geometry", f"{-left:+}{-top:+}", "-compose", "Atop", "-composite")
        name = self._scene.folder + (file or Scene.picture_name(entity))
        save(name, _quantised(lit))
        if not entity.startswith("MASK"):
            save_png(name.replace(".png", "_hit.png"),
                     crop(fattened(drawing + circle(x, y, side / 6, "#000")), x, y, side, side))
        self._scene.add(entity, x, y, file, **parameters)
        self._reach += rect(left, top, side, side, "#000")

    def hide(self, name, x, y, size, turn=0, flip=False, shade=0.14, entity=None, file=None, **parameters):
        """Hides the named drawing; `shade` is how far it takes on the colour of its surroundings."""
        entity = entity or CREATURES.get(name) or LITTER.get(name) or f"HDN-{name}"
        drawing = tinted(thing(name, x, y, size, turn, flip), self._shade, shade)
        self.put(entity, drawing, x, y, 2 * round(size * 0.62 + 9), file, **parameters)

    def cover(self):
        """Lists the foreground again, where it overlaps what has been hidden so far."""
        shape = group(self._front, clip_path=define("clipPath", self._reach))
        self._scene.cut_out(f"{self._name}Cover", shape, background=self._name)
