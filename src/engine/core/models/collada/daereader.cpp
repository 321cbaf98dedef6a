// The document as a whole, and its scenes.

#include "engine/core/models/collada/daereader.h"

#include <utility>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/assetname.h"
#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/models/collada/daenodes.h"
#include "engine/core/models/skinnedmodel.h"

namespace FH50 {
namespace {

TString BoundMaterial(TDaeElement instance, const TString& symbol) {
  const TDaeElement bindings = instance.Child("bind_material").Child("technique_common");
  for (const TDaeElement binding : bindings.Children("instance_material")) {
    if (binding.Attribute("symbol") == symbol) return binding.Reference("target");
  }
  return symbol;
}

}  // namespace

TDaeReader::TDaeReader(const TString& fileName, TDaeElement root, TContainerContents& contents)
    : fileName_(fileName), root_(root), contents_(contents), space_(root, fileName), sources_(fileName) {}

bool TDaeReader::ReadDocument() {
  const bool geometriesOk = ReadLibraryGeometries();
  ReadScene();
  return ReadLibraryAnimations() && geometriesOk;
}

void TDaeReader::ReadScene() {
  std::map<TString, TDaeMeshEntries> instances;
  for (const TDaeElement visualScene : root_.Grandchildren("library_visual_scenes", "visual_scene")) {
    ReadNodeInstances(visualScene, FindSkeletonRoot(visualScene), instances[visualScene.Id()]);
  }
  for (const TDaeElement scene : root_.Children("scene")) {
    const TDaeElement instance = scene.Child("instance_visual_scene");
    const TString id = instance.Reference("url");
    if (!instance) continue;
    // A document has one scene; one that names a visual scene again would only make its model once more.
    const auto [made, isNew] = scenesMade_.try_emplace(id, false);
    if (!isNew) {
      if (!std::exchange(made->second, true)) {
        LogFault("Warning: Collada File %s: a further <scene> names the visual scene '%s', whose model is made once",
                 fileName_, id);
      }
      continue;
    }
    if (instances[id].empty()) {
      LogNoGeometry(id);
    } else {
      MakeModel(id, instances[id]);
    }
  }
}

void TDaeReader::LogNoGeometry(const TString& sceneId) const {
  LogFault("Warning: Collada File %s: the visual scene '%s' has no geometry that the game can show", fileName_,
           sceneId);
}

void TDaeReader::NoteUnread(const TString& what) {
  if (!notedUnread_.insert(what).second) return;
  LogFormat("Warning: Collada File %s: %s is not read, so what it holds is not shown", fileName_, what);
}

void TDaeReader::ReadNodeInstances(TDaeElement parent, const TString& skeletonRoot, TDaeMeshEntries& entries) {
  for (const TDaeElement node : parent.Children("node")) {
    if (node.Child("instance_node")) NoteUnread("<instance_node>");
    const auto readInstance = [&](TDaeElement instance, const TString& root) {
      const TString id = instance.Reference("url");
      for (const TDaeMeshEntry& piece : root.HasText() ? GetController(id) : GetGeometry(id)) {
        entries.push_back({piece.mesh, BoundMaterial(instance, piece.material), root, node.Id()});
      }
    };
    for (const TDaeElement instance : node.Children("instance_controller")) {
      // Such an instance is looked for among the geometries, where a controller is not.
      if (skeletonRoot.IsEmpty()) NoteUnread("an <instance_controller> in a visual scene without a <skeleton>");
      readInstance(instance, skeletonRoot);
    }
    for (const TDaeElement instance : node.Children("instance_geometry")) readInstance(instance, {});
    ReadNodeInstances(node, skeletonRoot, entries);
  }
}

void TDaeReader::MakeModel(const TString& sceneId, const TDaeMeshEntries& entries) {
  if (!materials_) materials_.emplace(root_, fileName_, GetFolderOfName(fileName_) + "textures/");
  TModel::MeshDataList pieces;
  TString skeletonRoot;
  for (const TDaeMeshEntry& entry : entries) {
    if (skeletonRoot.IsEmpty()) skeletonRoot = entry.skeletonRoot;
    // One skeleton poses the whole model.
    if (entry.skeletonRoot.HasText() && entry.skeletonRoot != skeletonRoot) {
      NoteUnread("an <instance_controller> posed by a second skeleton");
      continue;
    }
    pieces.PushBack({entry.mesh, entry.node, materials_->GetEffect(entry.material)});
  }
  contents_.models.PushBack(std::make_shared<TSkinnedModel>(
      sceneId, BuildSkeleton(root_, skeletonRoot, space_, fileName_), pieces, kIdentityMat4));
}

/// Also registers the first few of an identifier under its bare name, with as many underscores as it takes to displace
/// no other asset.
void TDaeReader::AddMesh(const std::shared_ptr<TMesh>& mesh) {
  contents_.meshes.PushBack(mesh);
  // Each further mesh of an identifier takes one more underscore, and the names would grow with the square of their
  // number: beyond the first few, a geometry's meshes are held by its model but found by no name.
  constexpr int kNamesPerIdentifier = 16;
  RegisteredName& registered =
      registeredNames_.try_emplace(mesh->GetName(), RegisteredName{mesh->GetName()}).first->second;
  if (registered.meshes == kNamesPerIdentifier) {
    LogFault(
        "Warning: Collada File %s: more than %d meshes are named '%s'; the model shows them all, but only the "
        "first %d can be found by name",
        fileName_, kNamesPerIdentifier, mesh->GetName(), kNamesPerIdentifier);
  }
  if (registered.meshes++ >= kNamesPerIdentifier) return;
  TAssetManager& assets = *TAssetManager::Instance();
  while (assets.FindAsset(registered.last)) registered.last += "_";
  assets.AddAsset(registered.last, mesh, /*alsoShortNames=*/false);
}

}  // namespace FH50
