"""A Collada document as exporters write it, with the groups and kinds of geometry that the game does not read.

models.py FILE
"""
import sys

CUBE = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
FACES = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]


def source(name, points):
    values = " ".join(f"{v:g}" for point in points for v in point)
    return (f'<source id="{name}-positions"><float_array id="{name}-array" count="{3 * len(points)}">{values}'
            f'</float_array><technique_common><accessor source="#{name}-array" count="{len(points)}" stride="3">'
            '<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>'
            f'</accessor></technique_common></source><vertices id="{name}-vertices">'
            f'<input semantic="POSITION" source="#{name}-positions"/></vertices>')


def geometry(name, groups):
    return f'<geometry id="{name}" name="{name}"><mesh>{source(name, CUBE)}{groups}</mesh></geometry>'


def main():
    vertex = '<input semantic="VERTEX" source="#{}-vertices" offset="0"/>'
    polylist = lambda name: (f'<polylist material="paint" count="6">{vertex.format(name)}'
                             f'<vcount>{" ".join("4" for _ in FACES)}</vcount>'
                             f'<p>{" ".join(str(i) for face in FACES for i in face)}</p></polylist>')
    polygons = f'<polygons material="paint" count="1">{vertex.format("cube")}<p>0 2 3 1</p></polygons>'
    strips = (f'<tristrips material="paint" count="2">{vertex.format("strip")}<p>0 1 2 3</p><p>4 5 6 7</p>'
              '</tristrips>')
    document = ('<?xml version="1.0" encoding="utf-8"?>\n'
                '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">'
                '<asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>'
                '<library_effects><effect id="paint-effect"><profile_COMMON><technique sid="common"><lambert>'
                '<diffuse><color>0.8 0.2 0.2 1</color></diffuse></lambert></technique></profile_COMMON></effect>'
                '</library_effects><library_materials><material id="paint-material">'
                '<instance_effect url="#paint-effect"/></material></library_materials>'
                f'<library_geometries>{geometry("cube", polylist("cube") + polygons)}{geometry("strip", strips + polylist("strip"))}'
                '<geometry id="hull"><convex_mesh convex_hull_of="#cube"/></geometry></library_geometries>'
                f'<library_geometries>{geometry("later", polylist("later"))}</library_geometries>'
                '<library_visual_scenes><visual_scene id="MaxScene">')
    for name in ("cube", "strip", "hull"):
        document += (f'<node id="{name}-node"><instance_geometry url="#{name}"><bind_material><technique_common>'
                     '<instance_material symbol="paint" target="#paint-material"/></technique_common>'
                     '</bind_material></instance_geometry></node>')
    document += '</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#MaxScene"/></scene>'
    document += '</COLLADA>\n'
    with open(sys.argv[1], "w", encoding="utf-8") as file:
        file.write(document)


main()
