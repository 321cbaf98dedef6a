#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/models/collada/daematerials.h"
#include "engine/core/models/collada/daesourcestore.h"
#include "engine/core/models/collada/daespace.h"
#include "engine/core/models/containers/containerfile.h"
#include "engine/core/models/meshes/mesh.h"
#include "engine/core/models/skeletons/skeletalanimation.h"
#include "engine/core/render/vertex.h"

namespace FH50 {

/// One drawable piece of a geometry, a controller or a scene.
struct TDaeMeshEntry {
  std::shared_ptr<TMesh> mesh;
  TString material;           ///< A symbol, until a node binds it to the identifier of a material.
  TString skeletonRoot = {};  ///< The identifier of a node; only for a skin in a scene.
  TString node = {};          ///< The node that instances the piece.
};

using TDaeMeshEntries = std::vector<TDaeMeshEntry>;

/// Reads one Collada document. A step that meets a fault logs it and answers false, and the reading goes on.
class TDaeReader {
 public:
  /// Whatever is built is added to `contents`.
  TDaeReader(const TString& fileName, TDaeElement root, TContainerContents& contents);

  /// False when a geometry, or a source of an animation, was faulty.
  bool ReadDocument();

 private:
  /// For each position of the document, the vertices of one mesh that were made from it.
  using VertexOrigins = std::map<int, std::vector<uint16_t>>;

  // daereader.cpp
  void ReadScene();
  void ReadNodeInstances(TDaeElement parent, const TString& skeletonRoot, TDaeMeshEntries& entries);
  void MakeModel(const TString& sceneId, const TDaeMeshEntries& entries);
  void LogNoGeometry(const TString& sceneId) const;
  void AddMesh(const std::shared_ptr<TMesh>& mesh);
  template <typename... Arguments>
  bool Fail(std::string_view what, const Arguments&... arguments) const {
    return LogDaeError(fileName_, what, arguments...);
  }
  /// Names in the log, once for the document, what holds content that the reader leaves out.
  void NoteUnread(const TString& what);

  // daegeometry.cpp
  bool ReadLibraryGeometries();
  bool ReadMesh(const TString& geometryId, TDaeElement mesh);
  bool ReadPrimitive(const TString& geometryId, const TDaeFloatSource* positions, TDaeElement group, Primitive kind);
  const TDaeMeshEntries& GetGeometry(const TString& id) { return geometries_[id]; }

  // daeskins.cpp
  const TDaeMeshEntries& GetController(const TString& id);
  TDaeMeshEntries ReadController(TDaeElement controller);
  /// Nothing, with a line in the log, when the bind shape is faulty.
  std::optional<std::vector<TMat4>> ReadInverseBindMatrices(TDaeElement controller, TDaeElement skin,
                                                            const TDaeFloatSource& source) const;

  // daeanimations.cpp
  bool ReadLibraryAnimations();
  std::optional<TSkeletalAnimation::TAnimationChannel> ReadChannel(TDaeElement sampler, TDaeElement channel,
                                                                   float& duration) const;

  const TString fileName_;
  const TDaeElement root_;
  TContainerContents& contents_;
  const TDaeSpace space_;
  TDaeSourceStore sources_;
  std::optional<TDaeMaterials> materials_;  ///< Read when the first mesh needs one.
  std::map<TString, TDaeMeshEntries> geometries_;
  std::map<TString, TDaeMeshEntries> controllers_;
  std::map<const TMesh*, VertexOrigins> vertexOrigins_;
  struct RegisteredName {
    TString last;  ///< The name last taken for a mesh of the identifier.
    int meshes = 0;
  };
  std::map<TString, RegisteredName> registeredNames_;
  /// Visual scenes that a <scene> named, whether or not they gave a model, and whether a further one was named.
  std::map<TString, bool> scenesMade_;
  std::set<TString> notedUnread_;
};

}  // namespace FH50
