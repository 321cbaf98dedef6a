// Skin controllers: each mesh of the skinned geometry becomes one skin.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/base/format.h"
#include "engine/core/models/collada/daereader.h"
#include "engine/core/models/collada/daetext.h"
#include "engine/core/models/meshes/skinmesh.h"

namespace FH50 {
namespace {

using WeightedJoint = std::pair<float, uint16_t>;

/// The heaviest joints, with their weights scaled to add up to 1.
JointInfluence KeepHeaviest(std::vector<WeightedJoint> joints) {
  std::sort(joints.begin(), joints.end(), std::greater<>());
  joints.resize(std::min(joints.size(), JointInfluence::kSlots));
  float total = 0;
  for (const auto& [weight, joint] : joints) total += weight;

  JointInfluence influence;
  for (size_t slot = 0; slot < joints.size() && total != 0; ++slot) {
    influence.weights[slot] = joints[slot].first / total;
    influence.joints[slot] = joints[slot].second;
  }
  return influence;
}

/// A weight on it keeps its share of the vertex where the bind shape puts it.
constexpr int kBindShapeJoint = -1;

/// Where each input's index lies in a tuple of "v", from its offset; an input without one takes its place in the
/// order of the inputs. Nothing when an offset is negative or no integer.
struct WeightPlaces {
  size_t joint = 0;
  size_t weight = 0;
  size_t width = 0;
};

std::optional<WeightPlaces> ReadWeightPlaces(TDaeElement element) {
  const TDaeElement joint = element.Input("JOINT");
  const TDaeElement weight = element.Input("WEIGHT");
  if (!joint || !weight) return std::nullopt;
  WeightPlaces places;
  int order = 0;
  for (const TDaeElement input : element.Children("input")) {
    const std::optional<int> offset = input.Attribute("offset").IsEmpty() ? order : input.IntAttribute("offset");
    ++order;
    if (!offset || *offset < 0) return std::nullopt;
    places.width = std::max(places.width, static_cast<size_t>(*offset) + 1);
    if (input == joint) places.joint = *offset;
    if (input == weight) places.weight = *offset;
  }
  return places;
}

/// An influence for each position of the geometry; nothing, with the reason in `problem`, when the lists of
/// "vertex_weights" do not agree, or when a weight is on a joint that the skin's `jointCount` joints do not hold.
std::optional<std::vector<JointInfluence>> ReadInfluences(TDaeElement element, const TDaeFloatSource& weights,
                                                          int jointCount, std::optional<TFaultWords>& problem) {
  const std::optional<WeightPlaces> places = ReadWeightPlaces(element);
  const int positions = element.IntAttribute("count").value_or(-1);
  const std::string_view countsText = element.Child("vcount").Text();
  if (!places || !IsPlausibleCount(positions, countsText)) return std::nullopt;

  const std::optional<std::vector<int>> counts = ParseInts(countsText);
  const std::optional<std::vector<int>> values = ParseInts(element.Child("v").Text());
  if (!counts || !values) return std::nullopt;
  if (std::ssize(*counts) != positions) {
    problem.emplace("its <vcount> holds %s where its count says %d", Counted(std::ssize(*counts), "number"), positions);
    return std::nullopt;
  }
  std::vector<JointInfluence> influences;
  size_t cursor = 0;
  for (const int count : *counts) {
    if (count < 0) return std::nullopt;
    std::vector<WeightedJoint> joints;
    for (int i = 0; i < count; ++i, cursor += places->width) {
      if (cursor + places->width > values->size() || !weights.Holds((*values)[cursor + places->weight])) {
        return std::nullopt;
      }
      const int joint = (*values)[cursor + places->joint];
      if (joint < kBindShapeJoint || joint >= jointCount) {
        problem.emplace("they weigh joint %d, and its <joints> name %s", joint, Counted(jointCount, "joint"));
        return std::nullopt;
      }
      joints.emplace_back(weights.Get((*values)[cursor + places->weight], 0), joint);
    }
    influences.push_back(KeepHeaviest(std::move(joints)));
  }
  return influences;
}

std::vector<JointInfluence> InfluencesOfVertices(const std::vector<JointInfluence>& ofPositions,
                                                 const std::map<int, std::vector<uint16_t>>& origins,
                                                 size_t vertexCount) {
  std::vector<JointInfluence> ofVertices(vertexCount);
  for (const auto& [position, vertices] : origins) {
    if (position >= std::ssize(ofPositions)) break;
    for (const uint16_t vertex : vertices) ofVertices[vertex] = ofPositions[position];
  }
  return ofVertices;
}

std::vector<TString> ReadNames(const TDaeNameSource& source) {
  std::vector<TString> names;
  for (int i = 0; i < source.count; ++i) names.push_back(source.Get(i, 0));
  return names;
}

}  // namespace

/// A controller is read when a node first asks for it. One that cannot be read has no pieces, which is no failure.
const TDaeMeshEntries& TDaeReader::GetController(const TString& id) {
  const auto [entry, isNew] = controllers_.try_emplace(id);
  if (!isNew) return entry->second;
  for (const TDaeElement controller : root_.Grandchildren("library_controllers", "controller")) {
    if (controller.Id() == id) return entry->second = ReadController(controller);
  }
  return entry->second;
}

TDaeMeshEntries TDaeReader::ReadController(TDaeElement controller) {
  const TDaeElement skin = controller.Child("skin");
  if (!skin) {
    NoteUnread(controller.Child("morph") ? "<morph>" : "a <controller> without a <skin>");
    return {};
  }
  const TDaeMeshEntries& pieces = GetGeometry(skin.Reference("source"));
  if (pieces.empty()) return {};
  sources_.ReadSources(skin);

  const TDaeElement vertexWeights = skin.Child("vertex_weights");
  for (const TDaeElement input : {vertexWeights.Input("WEIGHT"), skin.Child("joints").Input("INV_BIND_MATRIX"),
                                  skin.Child("joints").Input("JOINT")}) {
    const TString unreadable = sources_.UnreadableSourceOf(input);
    if (unreadable.HasText()) {
      Fail("the <skin> of controller '%s' uses source '%s', which cannot be read.", controller.Id(), unreadable);
      return {};
    }
  }
  const TDaeFloatSource* weights = sources_.FloatSourceOfInput(vertexWeights.Input("WEIGHT"));
  const TDaeFloatSource* inverseBinds = sources_.FloatSourceOfInput(skin.Child("joints").Input("INV_BIND_MATRIX"));
  const TDaeNameSource* jointNames = sources_.NameSourceOfInput(skin.Child("joints").Input("JOINT"));
  const bool complete =
      weights && inverseBinds && jointNames && vertexWeights.Child("vcount") && vertexWeights.Child("v");
  std::optional<TFaultWords> problem;
  const auto influences = complete ? ReadInfluences(vertexWeights, *weights, jointNames->count, problem) : std::nullopt;
  if (problem) {
    Fail("the <vertex_weights> of controller '%s': %s.", controller.Id(), *problem);
    return {};
  }
  if (!influences) {
    Fail("the joints or weights of controller '%s' are missing or do not agree.", controller.Id());
    return {};
  }

  const std::optional<std::vector<TMat4>> matrices = ReadInverseBindMatrices(controller, skin, *inverseBinds);
  if (!matrices) return {};
  TDaeMeshEntries skins;
  for (const TDaeMeshEntry& piece : pieces) {
    const auto inner = std::static_pointer_cast<TMeshImpl>(piece.mesh);
    const auto mesh = std::make_shared<TSkinMesh>(
        controller.Id(), inner, InfluencesOfVertices(*influences, vertexOrigins_[inner.get()], inner->GetVertexCount()),
        *matrices, ReadNames(*jointNames));
    AddMesh(mesh);
    skins.push_back({mesh, piece.material});
  }
  return skins;
}

/// In the game's space, and with the bind shape folded in.
std::optional<std::vector<TMat4>> TDaeReader::ReadInverseBindMatrices(TDaeElement controller, TDaeElement skin,
                                                                      const TDaeFloatSource& source) const {
  const TDaeElement shapeElement = skin.Child("bind_shape_matrix");
  const TString holder = "the <bind_shape_matrix> of controller '" + controller.Id() + "'";
  const std::optional<TMat4> bindShape =
      shapeElement ? ParseMatrix(shapeElement.Text(), fileName_, holder) : kIdentityMat4;
  if (!bindShape) {
    Fail("%s does not hold sixteen finite numbers in decimal.", holder);
    return std::nullopt;
  }
  const TMat4 shape = space_.Transform(*bindShape);
  std::vector<TMat4> matrices = ReadMatrices(source);
  for (TMat4& matrix : matrices) matrix = space_.Transform(matrix) * shape;
  return matrices;
}

}  // namespace FH50
