// Geometries: each primitive group becomes one mesh.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/models/collada/daereader.h"
#include "engine/core/models/collada/daetext.h"

namespace FH50 {
namespace {

/// What the renderer draws in one call.
constexpr size_t kMaxVertices = 65535;

/// In the order in which they are read.
constexpr std::pair<const char*, Primitive> kGroupKinds[] = {
    {"triangles", Primitive::kTriangleList},  {"trifans", Primitive::kTriangleFan},
    {"tristrips", Primitive::kTriangleStrip}, {"lines", Primitive::kLineList},
    {"linestrip", Primitive::kLineStrip},
};

/// Groups of a mesh and kinds of geometry that the reader does not read, and that it names once in the log.
constexpr const char* kUnreadGroups[] = {"polygons", "polylist", "linestrips"};
constexpr const char* kUnreadGeometries[] = {"convex_mesh", "spline", "brep"};

bool IsStripOrFan(Primitive kind) {
  return kind == Primitive::kTriangleFan || kind == Primitive::kTriangleStrip || kind == Primitive::kLineStrip;
}

/// One property of a group's vertices: where its values are, and where its index stands in each tuple.
struct Input {
  const TDaeFloatSource* source = nullptr;
  int offset = 0;

  int IndexIn(const int* tuple) const { return source ? tuple[offset] : 0; }
  bool Holds(int index) const { return !source || source->Holds(index); }
  float Get(int index, size_t component, float fallback = 0) const {
    return source && component < source->components.size() ? source->Get(index, component) : fallback;
  }
  TVec3 GetVec3(int index) const { return {Get(index, 0), Get(index, 1), Get(index, 2)}; }
};

struct GroupInputs {
  Input position;
  Input shade;  ///< The normal or, for want of one, the colour.
  Input uv;
  bool coloured = false;
  int64_t width = 0;  ///< Of a tuple.
  // What is given but not used.
  bool colourBesideNormal = false;
  bool moreUvSets = false;
};

/// The indices that make a vertex what it is.
struct VertexKey {
  int position;
  int shade;
  int uv;

  auto operator<=>(const VertexKey&) const = default;
};

struct SharedVertices {
  std::vector<VertexKey> vertices;
  std::vector<uint16_t> indices;
};

GroupInputs ReadInputs(const TDaeSourceStore& sources, const TDaeFloatSource* positions, TDaeElement group) {
  GroupInputs inputs;
  Input colour;
  std::map<int, Input> uvSets;
  for (const TDaeElement element : group.Children("input")) {
    const Input input{sources.FloatSourceOfInput(element), element.IntAttribute("offset").value_or(0)};
    if (input.offset < 0) return {};
    inputs.width = std::max(inputs.width, int64_t{input.offset} + 1);

    const TString semantic = element.Attribute("semantic");
    const int set = element.IntAttribute("set").value_or(0);
    if (semantic == "VERTEX") inputs.position = {positions, input.offset};
    if (semantic == "TEXCOORD" && input.source) uvSets[set] = input;
    if (semantic == "NORMAL" && set <= 0) inputs.shade = input;
    if (semantic == "COLOR" && set <= 0) colour = input;
  }
  if (!uvSets.empty()) inputs.uv = uvSets.begin()->second;
  inputs.moreUvSets = uvSets.size() > 1;
  inputs.colourBesideNormal = colour.source && inputs.shade.source;
  inputs.coloured = colour.source && !inputs.shade.source;
  if (inputs.coloured) inputs.shade = colour;
  return inputs;
}

/// Whole tuples of the values of the first "p": as many as the group's count asks for or, for a strip or a fan, all
/// there are. None when the values fall short of the count.
std::vector<int> ReadTuples(TDaeElement group, Primitive kind, int64_t width, std::vector<int> values) {
  const std::string_view text = group.Child("p").Text();
  int64_t tuples = std::ssize(values) / width;
  const int count = group.IntAttribute("count").value_or(0);
  if (kind == Primitive::kTriangleList) tuples = int64_t{3} * count;
  if (kind == Primitive::kLineList) tuples = int64_t{2} * count;
  // The first test keeps the product from overflowing.
  if (values.empty() || !IsPlausibleCount(tuples, text) || tuples * width > std::ssize(values)) return {};
  values.resize(tuples * width);
  return values;
}

/// One vertex for each distinct combination of indices, in the order in which they first appear.
SharedVertices ShareVertices(const GroupInputs& inputs, const std::vector<int>& tuples) {
  SharedVertices shared;
  std::map<VertexKey, size_t> numbers;
  for (size_t start = 0; start < tuples.size(); start += inputs.width) {
    const int* tuple = &tuples[start];
    const VertexKey key{inputs.position.IndexIn(tuple), inputs.shade.IndexIn(tuple), inputs.uv.IndexIn(tuple)};
    const auto [entry, isNew] = numbers.try_emplace(key, shared.vertices.size());
    if (isNew) shared.vertices.push_back(key);
    shared.indices.push_back(static_cast<uint16_t>(entry->second));
  }
  return shared;
}

bool HoldAll(const GroupInputs& inputs, const std::vector<VertexKey>& keys) {
  return std::all_of(keys.begin(), keys.end(), [&](const VertexKey& key) {
    return inputs.position.Holds(key.position) && inputs.shade.Holds(key.shade) && inputs.uv.Holds(key.uv);
  });
}

TColor32 ColourAt(const Input& input, int index) {
  const auto channel = [&](size_t component, float fallback) {
    return std::clamp(input.Get(index, component, fallback), 0.0f, 1.0f);
  };
  return TColor32(TColor(channel(0, 0), channel(1, 0), channel(2, 0), channel(3, 1)));
}

std::shared_ptr<TMeshImpl> BuildMesh(const TString& name, const GroupInputs& inputs, const SharedVertices& shared,
                                     Primitive kind, const TDaeSpace& space) {
  const auto build = [&]<typename Vertex>(std::vector<Vertex> vertices, const auto& shadeAt) {
    for (const VertexKey& key : shared.vertices) {
      // Collada counts v from the bottom of the picture.
      const TVec2 uv(inputs.uv.Get(key.uv, 0), 1 - inputs.uv.Get(key.uv, 1, 1));
      vertices.push_back({space.Point(inputs.position.GetVec3(key.position)), shadeAt(key.shade), uv});
    }
    return std::make_shared<TMeshImpl>(name, std::move(vertices), shared.indices, kind);
  };
  if (inputs.coloured) return build(std::vector<TVertex>(), [&](int index) { return ColourAt(inputs.shade, index); });
  return build(std::vector<TNormalVertex>(), [&](int index) { return space.Direction(inputs.shade.GetVec3(index)); });
}

/// A source that the group reads and that could not be read, or else `unreadablePositions`.
TString UnreadableSourceOf(const TDaeSourceStore& sources, TDaeElement group, const TString& unreadablePositions) {
  for (const TDaeElement input : group.Children("input")) {
    if (const TString id = sources.UnreadableSourceOf(input); id.HasText()) return id;
  }
  return unreadablePositions;
}

}  // namespace

bool TDaeReader::ReadLibraryGeometries() {
  if (root_.Children("library_geometries").size() > 1) NoteUnread("a <library_geometries> after the first");
  bool ok = true;
  for (const TDaeElement geometry : root_.Child("library_geometries").Children("geometry")) {
    for (const TDaeElement mesh : geometry.Children("mesh")) ok &= ReadMesh(geometry.Id(), mesh);
    for (const char* kind : kUnreadGeometries) {
      if (geometry.Child(kind)) NoteUnread(TString("<") + kind + ">");
    }
  }
  return ok;
}

bool TDaeReader::ReadMesh(const TString& geometryId, TDaeElement mesh) {
  sources_.ReadSources(mesh);
  bool ok = true;
  const TDaeFloatSource* positions = nullptr;
  TString unreadablePositions;
  for (const TDaeElement vertices : mesh.Children("vertices")) {
    if (const auto* source = sources_.FloatSourceOfInput(vertices.Input("POSITION"))) positions = source;
    if (unreadablePositions.IsEmpty()) unreadablePositions = sources_.UnreadableSourceOf(vertices.Input("POSITION"));
    for (const TDaeElement input : vertices.Children("input")) {
      const TString semantic = input.Attribute("semantic");
      if (semantic != "POSITION") {
        NoteUnread("the " + semantic + " <input> of a <vertices>",
                   "the %s <input> of a <vertices> is not read, so what it holds is not shown");
      }
    }
  }
  for (const auto& [element, kind] : kGroupKinds) {
    for (const TDaeElement group : mesh.Children(element)) {
      const TString unreadable = UnreadableSourceOf(sources_, group, unreadablePositions);
      ok &= unreadable.IsEmpty() ? ReadPrimitive(geometryId, positions, group, kind)
                                 : Fail("a <%s> of geometry '%s' uses source '%s', which cannot be read.", element,
                                        geometryId, unreadable);
      if (IsStripOrFan(kind) && group.Children("p").size() > 1) {
        NoteUnread(TString("a <p> after the first of a <") + element + ">");
      }
    }
  }
  for (const char* element : kUnreadGroups) {
    if (mesh.Child(element)) NoteUnread(TString("<") + element + ">");
  }
  return ok;
}

bool TDaeReader::ReadPrimitive(const TString& geometryId, const TDaeFloatSource* positions, TDaeElement group,
                               Primitive kind) {
  const auto fail = [&](std::string_view fault, const auto&... arguments) {
    return Fail("a <%s> of geometry '%s' " + std::string(fault), TString(group.Name()), geometryId, arguments...);
  };
  if (!group.IntAttribute("count")) return fail("has a count that is no integer: '%s'.", group.Attribute("count"));
  for (const TDaeElement input : group.Children("input")) {
    for (const char* name : {"offset", "set"}) {
      if (!input.IntAttribute(name)) {
        return fail("has an <input> whose %s is no integer: '%s'.", TFaultWords(name), input.Attribute(name));
      }
    }
  }
  const GroupInputs inputs = ReadInputs(sources_, positions, group);
  if (!inputs.position.source) return fail("has no positions, or a negative offset.");
  const std::optional<std::vector<int>> values = ParseInts(group.Child("p").Text());
  if (!values) return fail("has a word in its <p> that is no index.");
  const SharedVertices shared = ShareVertices(inputs, ReadTuples(group, kind, inputs.width, *values));
  if (shared.vertices.empty()) return fail("has no indices, or a count that does not fit them.");
  if (shared.vertices.size() > kMaxVertices) return fail("has more than 65535 vertices.");
  if (!HoldAll(inputs, shared.vertices)) return fail("has an index outside its source.");

  const std::shared_ptr<TMeshImpl> mesh = BuildMesh(geometryId, inputs, shared, kind, space_);
  VertexOrigins& origins = vertexOrigins_[mesh.get()];
  for (size_t i = 0; i < shared.vertices.size(); ++i) {
    origins[shared.vertices[i].position].push_back(static_cast<uint16_t>(i));
  }
  AddMesh(mesh);
  geometries_[geometryId].push_back({mesh, group.Attribute("material")});
  if (inputs.colourBesideNormal) NoteUnread("a COLOR <input> beside a NORMAL one");
  if (inputs.moreUvSets) NoteUnread("a TEXCOORD <input> of a set above the lowest");
  return true;
}

}  // namespace FH50
