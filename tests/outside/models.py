"""A Collada document with the groups, inputs, kinds of geometry, controllers and instances that the game does not read,
as exporters may write them.

models.py FILE
"""
import sys

CUBE = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
FACES = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]


def source(name, points):
    values = " ".join(f"{v:g}" for point in points for v in point)
    return (f'<source id="{name}"><float_array id="{name}-array" count="{3 * len(points)}">{values}'
            f'</float_array><technique_common><accessor source="#{name}-array" count="{len(points)}" stride="3">'
            '<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>'
            '</accessor></technique_common></source>')


def geometry(name, groups):
    """The normals are given with the positions, in "vertices", as some exporters do."""
    normals = [tuple(round((2 * v - 1) / 3 ** 0.5, 4) for v in corner) for corner in CUBE]
    return (f'<geometry id="{name}" name="{name}"><mesh>{source(name + "-positions", CUBE)}'
            f'{source(name + "-normals", normals)}<vertices id="{name}-vertices">'
            f'<input semantic="POSITION" source="#{name}-positions"/><input semantic="NORMAL" source="#{name}-normals"/>'
            f'</vertices>{groups}</mesh></geometry>')


def controllers():
    """A skin of the strip on one joint, and a morph of it."""
    eight = " ".join("1" for _ in CUBE)
    identity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"
    skin = ('<controller id="skin"><skin source="#strip">'
            '<source id="skin-joints"><Name_array id="skin-joints-array" count="1">bone</Name_array><technique_common>'
            '<accessor source="#skin-joints-array" count="1"><param name="JOINT" type="name"/></accessor>'
            '</technique_common></source>'
            f'<source id="skin-binds"><float_array id="skin-binds-array" count="16">{identity}</float_array>'
            '<technique_common><accessor source="#skin-binds-array" count="1" stride="16">'
            '<param name="TRANSFORM" type="float4x4"/></accessor></technique_common></source>'
            '<source id="skin-weights"><float_array id="skin-weights-array" count="1">1</float_array><technique_common>'
            '<accessor source="#skin-weights-array" count="1"><param name="WEIGHT" type="float"/></accessor>'
            '</technique_common></source>'
            '<joints><input semantic="JOINT" source="#skin-joints"/>'
            '<input semantic="INV_BIND_MATRIX" source="#skin-binds"/></joints>'
            f'<vertex_weights count="{len(CUBE)}"><input semantic="JOINT" source="#skin-joints" offset="0"/>'
            f'<input semantic="WEIGHT" source="#skin-weights" offset="1"/><vcount>{eight}</vcount>'
            f'<v>{" ".join("0 0" for _ in CUBE)}</v></vertex_weights></skin></controller>')
    morph = ('<controller id="morph"><morph source="#strip" method="NORMALIZED">'
             '<source id="morph-targets"><IDREF_array id="morph-targets-array" count="1">cube</IDREF_array>'
             '<technique_common><accessor source="#morph-targets-array" count="1"><param name="IDREF" type="IDREF"/>'
             '</accessor></technique_common></source>'
             '<source id="morph-weights"><float_array id="morph-weights-array" count="1">0.5</float_array>'
             '<technique_common><accessor source="#morph-weights-array" count="1"><param name="MORPH_WEIGHT" '
             'type="float"/></accessor></technique_common></source>'
             '<targets><input semantic="MORPH_TARGET" source="#morph-targets"/>'
             '<input semantic="MORPH_WEIGHT" source="#morph-weights"/></targets></morph></controller>')
    return f'<library_controllers>{skin}{morph}</library_controllers>'


def painted(instance, url, skeleton=None):
    root = f'<skeleton>#{skeleton}</skeleton>' if skeleton else ''
    return (f'<{instance} url="#{url}">{root}<bind_material><technique_common>'
            f'<instance_material symbol="paint" target="#paint-material"/></technique_common></bind_material>'
            f'</{instance}>')


def node(name, content=''):
    return f'<node id="{name}" sid="{name}" type="JOINT">{content}</node>'


def main():
    vertex = '<input semantic="VERTEX" source="#{}-vertices" offset="0"/>'
    polylist = lambda name: (f'<polylist material="paint" count="6">{vertex.format(name)}'
                             f'<vcount>{" ".join("4" for _ in FACES)}</vcount>'
                             f'<p>{" ".join(str(i) for face in FACES for i in face)}</p></polylist>')
    polygons = f'<polygons material="paint" count="1">{vertex.format("cube")}<p>0 2 3 1</p></polygons>'
    # Colours beside the normals, and a second set of texture coordinates.
    coloured = (f'<triangles material="paint" count="1">{vertex.format("coloured")}'
                '<input semantic="NORMAL" source="#coloured-normals" offset="0"/>'
                '<input semantic="COLOR" source="#coloured-normals" offset="0"/>'
                '<input semantic="TEXCOORD" source="#coloured-positions" offset="0" set="0"/>'
                '<input semantic="TEXCOORD" source="#coloured-positions" offset="0" set="1"/><p>0 1 2</p></triangles>')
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
                f'{geometry("coloured", coloured)}'
                '<geometry id="hull"><convex_mesh convex_hull_of="#cube"/></geometry></library_geometries>'
                f'<library_geometries>{geometry("later", polylist("later"))}</library_geometries>'
                f'{controllers()}<library_visual_scenes><visual_scene id="MaxScene">')
    for name in ("cube", "strip", "hull"):
        document += f'<node id="{name}-node">{painted("instance_geometry", name)}</node>'
    document += '<node id="copy-node"><instance_node url="#cube-node"/></node>' + node("bone")
    for name in ("skin", "morph"):
        document += f'<node id="{name}-node">{painted("instance_controller", name, "bone")}</node>'
    # A visual scene with no skeleton at all, and a second one of the same name that is posed by another.
    document += '</visual_scene><visual_scene id="Unposed">'
    document += f'<node id="unposed-node">{painted("instance_controller", "skin")}</node>'
    document += '</visual_scene><visual_scene id="MaxScene">' + node("other")
    document += f'<node id="other-node">{painted("instance_controller", "skin", "other")}</node>'
    document += '</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#MaxScene"/></scene>'
    document += '</COLLADA>\n'
    with open(sys.argv[1], "w", encoding="utf-8") as file:
        file.write(document)


main()
