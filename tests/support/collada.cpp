#include "support/collada.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

namespace support {
namespace {

constexpr int kRings = 25;
constexpr int kSpokes = 24;

template <typename Value>
std::string Listed(const std::vector<Value>& values) {
  std::ostringstream text;
  for (const Value& value : values) text << value << ' ';
  return text.str();
}

std::string Quoted(size_t number) { return "'" + std::to_string(number) + "'"; }

float HeightOfRing(int ring) { return -2 * std::cos(std::numbers::pi_v<float> * ring / (kRings - 1)); }

using Vec3 = std::array<float, 3>;

/// A point or direction of the game's axes, in which z is up, in those of a document whose up axis is `upAxis`.
Vec3 InAxes(const std::string& upAxis, const Vec3& v) {
  if (upAxis == "Y_UP") return {v[0], v[2], -v[1]};
  if (upAxis == "X_UP") return {v[2], -v[0], -v[1]};
  return v;
}

/// Matrices of sixteen values in column-vector form, as InAxes takes the points that they move.
std::vector<float> MatricesInAxes(const std::string& upAxis, std::vector<float> values) {
  Vec3 turn[3];  // Its columns.
  for (int axis = 0; axis < 3; ++axis)
    turn[axis] = InAxes(upAxis, {axis == 0 ? 1.0f : 0, axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0});
  for (size_t start = 0; start + 16 <= values.size(); start += 16) {
    const std::vector<float> m(values.begin() + start, values.begin() + start + 16);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
          if (column == 3) {
            sum += turn[k][row] * m[k * 4 + 3];
          } else {
            for (int l = 0; l < 3; ++l) sum += turn[k][row] * m[k * 4 + l] * turn[l][column];
          }
        }
        values[start + row * 4 + column] = sum;
      }
    }
  }
  return values;
}

std::string CucumberGeometry(const std::string& upAxis) {
  std::vector<float> positions, uvs;
  std::vector<int> tuples;
  for (int ring = 0; ring < kRings; ++ring) {
    const float z = HeightOfRing(ring);
    const float radius = 0.7f * std::sqrt(std::max(0.0f, 1 - z * z * z * z / 16));
    uvs.insert(uvs.end(), {0.5f, 0.5f + z / 4.2f});
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
      const float angle = 2 * std::numbers::pi_v<float> * spoke / kSpokes;
      const Vec3 position = InAxes(upAxis, {radius * std::cos(angle), radius * std::sin(angle), z});
      positions.insert(positions.end(), position.begin(), position.end());
      const int here = ring * kSpokes + spoke;
      const int next = ring * kSpokes + (spoke + 1) % kSpokes;
      if (ring + 1 == kRings) continue;
      for (const int corner : {here, next, next + kSpokes, here, next + kSpokes, here + kSpokes}) {
        tuples.insert(tuples.end(), {corner, corner / kSpokes});
      }
    }
  }
  return "<library_geometries><geometry id='shape'><mesh>" + ColladaSource("positions", 3, positions) +
         ColladaSource("uvs", 2, uvs) +
         "<vertices><input semantic='POSITION' source='#positions'/></vertices>"
         "<triangles material='symbol' count=" +
         Quoted(tuples.size() / 6) +
         "><input semantic='VERTEX' offset='0'/><input semantic='TEXCOORD' source='#uvs' offset='1'/><p>" +
         Listed(tuples) + "</p></triangles></mesh></geometry></library_geometries>";
}

std::string CucumberController(const std::string& upAxis) {
  std::vector<float> weights;
  std::vector<int> pairs;
  for (int ring = 0; ring < kRings; ++ring) {
    const float top = std::clamp(0.5f + HeightOfRing(ring) / 2, 0.0f, 1.0f);
    weights.insert(weights.end(), {1 - top, top});
    for (int spoke = 0; spoke < kSpokes; ++spoke) pairs.insert(pairs.end(), {0, 2 * ring, 1, 2 * ring + 1});
  }
  return "<library_controllers><controller id='body'><skin source='#shape'>"
         "<source id='joints'><Name_array id='names' count='2'>Root Top</Name_array><technique_common>"
         "<accessor source='#names' count='2'><param name='JOINT' "
         "type='name'/></accessor></technique_common></source>" +
         ColladaSource("binds", 16, MatricesInAxes(upAxis, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1,  //
                                                            1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})) +
         ColladaSource("weights", 1, weights) +
         "<joints><input semantic='JOINT' source='#joints'/><input semantic='INV_BIND_MATRIX' "
         "source='#binds'/></joints>"
         "<vertex_weights count=" +
         Quoted(kRings * kSpokes) +
         "><input semantic='JOINT' source='#joints'/><input semantic='WEIGHT' source='#weights'/><vcount>" +
         Listed(std::vector<int>(kRings * kSpokes, 2)) + "</vcount><v>" + Listed(pairs) +
         "</v></vertex_weights></skin></controller></library_controllers>";
}

std::string CucumberAnimation(const std::string& upAxis) {
  return "<library_animations><animation>" + ColladaSource("times", 1, {0, 2}) +
         ColladaSource("keys", 16, MatricesInAxes(upAxis, {1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1, 2, 0, 0, 0, 1,  //
                                                           0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 2, 0, 0, 0, 1})) +
         "<sampler id='bend'><input semantic='INPUT' source='#times'/><input semantic='OUTPUT' "
         "source='#keys'/></sampler>"
         "<channel source='#bend' target='top/transform'/></animation></library_animations>";
}

constexpr char kCucumberLook[] = R"(
  <library_images><image id='image'><init_from>file:///D:/art/skin.png</init_from></image></library_images>
  <library_effects><effect id='effect'><profile_COMMON>
    <newparam sid='surface'><surface><init_from>image</init_from></surface></newparam>
    <newparam sid='sampler'><sampler2D><source>surface</source></sampler2D></newparam>
    <technique><lambert>
      <ambient><color>0.2 0.2 0.2 1</color></ambient><diffuse><texture texture='sampler'/></diffuse>
    </lambert></technique>
  </profile_COMMON></effect></library_effects>
  <library_materials><material id='material'><instance_effect url='#effect'/></material></library_materials>)";

std::string CucumberScene(const std::string& upAxis) {
  const auto matrix = [&](float height) {
    return "<matrix>" + Listed(MatricesInAxes(upAxis, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, height, 0, 0, 0, 1})) +
           "</matrix>";
  };
  return R"(
  <library_visual_scenes><visual_scene id='MaxScene'>
    <node id='root' sid='Root'>)" +
         matrix(-2) + R"(
      <node id='top' sid='Top'>)" +
         matrix(2) + R"(</node>
    </node>
    <node id='cucumber'><instance_controller url='#body'><skeleton>#root</skeleton>
      <bind_material><technique_common><instance_material symbol='symbol' target='#material'/></technique_common>
      </bind_material>
    </instance_controller></node>
  </visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url='#MaxScene'/></scene>)";
}

}  // namespace

std::string ColladaDocument(const std::string& content) {
  return "<?xml version='1.0'?><COLLADA version='1.4.1'>" + content + "</COLLADA>";
}

std::string ColladaSource(const std::string& id, int width, const std::vector<float>& values) {
  const std::string type = width == 16 ? "float4x4" : "float" + std::to_string(width);
  return "<source id='" + id + "'><float_array id='" + id + "-array' count=" + Quoted(values.size()) + ">" +
         Listed(values) + "</float_array><technique_common><accessor source='#" + id +
         "-array' count=" + Quoted(values.size() / width) + " stride=" + Quoted(width) + "><param name='V' type='" +
         type + "'/></accessor></technique_common></source>";
}

std::string BendingCucumber(const std::string& upAxis) {
  const std::string asset = upAxis.empty() ? "" : "<asset><up_axis>" + upAxis + "</up_axis></asset>";
  return ColladaDocument(asset + kCucumberLook + CucumberGeometry(upAxis) + CucumberController(upAxis) +
                         CucumberAnimation(upAxis) + CucumberScene(upAxis));
}

}  // namespace support
