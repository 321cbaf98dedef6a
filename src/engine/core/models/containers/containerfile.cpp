#include "engine/core/models/containers/containerfile.h"

#include "engine/core/assets/assetname.h"
#include "engine/core/models/camera.h"
#include "engine/core/models/collada/daefile.h"
#include "engine/core/models/containers/objectnames.h"
#include "engine/core/models/containers/p3dfile.h"
#include "engine/core/models/meshes/mesh.h"
#include "engine/core/models/model.h"

namespace FH50 {
namespace {

constexpr char kP3dExtension[] = ".p3d";
constexpr char kDaeExtension[] = ".dae";

/// File names ignore case, and so do their extensions.
std::shared_ptr<TContainerFile> CreateContainer(const TString& name) {
  const TString lowered = name.Lowered();
  if (lowered.Contains(kP3dExtension)) return std::make_shared<TP3dFile>(name);
  if (lowered.Contains(kDaeExtension)) return std::make_shared<TDaeFile>(name);
  return nullptr;
}

template <typename Object>
std::shared_ptr<Object> FindByName(const TContainerContents::List<Object>& objects, const TString& name) {
  for (const std::shared_ptr<Object>& object : objects.Items()) {
    if (object->GetName() == name) return object;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<TContainerFile> TContainerFile::Get(const TString& name, bool loadNow) {
  TAssetManager& assets = *TAssetManager::Instance();
  if (const std::shared_ptr<TAsset> known = assets.FindAsset(name)) {
    const auto file = ClassCast<TContainerFile>(known);
    if (file && loadNow) file->EnsureLoaded();
    return file;
  }

  const std::shared_ptr<TContainerFile> file = CreateContainer(name);
  // The manager settles the extension and comes back here with it.
  if (!file) return ClassCast<TContainerFile>(assets.LoadAsset(name, loadNow));
  assets.AddAsset(name, file, /*alsoShortNames=*/false);
  file->RequestLoad(loadNow);
  return file;
}

std::shared_ptr<TCamera> TContainerFile::GetCamera(const TString& name) { return FindByName(GetCameras(), name); }
std::shared_ptr<TMesh> TContainerFile::GetMesh(const TString& name) { return FindByName(GetMeshes(), name); }
std::shared_ptr<TModel> TContainerFile::GetModel(const TString& name) { return FindByName(GetModels(), name); }

std::shared_ptr<TAnimation> TContainerFile::GetAnimation(const TString& name) {
  return FindByName(GetAnimations(), name);
}

std::shared_ptr<TAsset> TContainerFile::FindObject(const TString& name) {
  if (auto camera = GetCamera(name)) return camera;
  if (auto mesh = GetMesh(name)) return mesh;
  if (auto model = GetModel(name)) return model;
  return GetAnimation(name);
}

std::shared_ptr<TAsset> TContainerFile::GetPart(const TString& selector) {
  return FindObject(ExtractAngleName(selector));
}

TString TContainerFileImpl::GetBaseName() const {
  std::string_view name = fileName_.View();
  name = name.substr(0, name.find_first_of("?<"));
  for (const TString extension : {kDaeExtension, kP3dExtension}) {
    if (TString(name).Lowered().EndsWith(extension)) name.remove_suffix(extension.ByteLength());
  }
  return name;
}

bool TContainerFileImpl::DoLoad() {
  if (GetLoadState() != TLoadState::kNotLoaded) return IsLoaded();
  // Models may hold the last references to textures, which must not go on this thread.
  for (const std::shared_ptr<TModel>& model : contents_.models) TAssetManager::Instance()->DeferRelease(model);
  contents_ = {};
  return ReadContents(StripAssetOptions(fileName_), contents_);
}

void TContainerFileImpl::RegisterContents() const {
  const auto registerAll = [base = GetBaseName()](const auto& objects) {
    for (const auto& object : objects) RegisterObject(base, object);
  };
  registerAll(contents_.cameras);
  registerAll(contents_.meshes);
  registerAll(contents_.models);
  registerAll(contents_.animations);
}

const TContainerContents& TContainerFileImpl::GetContents() {
  EnsureLoaded();
  // Without a device the wait is cut short, and the loader thread may still be filling the lists.
  static const TContainerContents nothing;
  return GetLoadState() == TLoadState::kNotLoaded ? nothing : contents_;
}

}  // namespace FH50
