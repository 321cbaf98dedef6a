#include "engine/core/textures/textureatlas.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/format.h"
#include "engine/core/textures/atlas/textureatlasdata.h"

namespace FH50 {
namespace {

TString GeneratedName(const TTextureAtlas& atlas) {
  return TStringFormat::Format("atlas:%x", reinterpret_cast<uintptr_t>(&atlas));
}

}  // namespace

std::shared_ptr<TTextureAtlas> TTextureAtlas::Create(const TString& name) {
  auto atlas = std::make_shared<TTextureAtlas>();
  TAssetManager::Instance()->AddAsset(name.HasText() ? name : GeneratedName(*atlas), atlas, /*alsoShortNames=*/false);
  return atlas;
}

TTextureAtlas::TTextureAtlas() : data_(std::make_unique<TTextureAtlasData>()) {}

TTextureAtlas::~TTextureAtlas() {
  if (TAssetManager* assets = TAssetManager::Instance()) assets->RemoveAsset(GeneratedName(*this));
}

void TTextureAtlas::AddImage(const TString& name) { data_->AddImage(name); }

void TTextureAtlas::StartBuild(bool wait) {
  if (started_.exchange(true)) return;
  if (wait) data_->LoadSources();
  RequestLoad(wait);
}

float TTextureAtlas::GetProgress() const { return started_ ? data_->GetProgress() : 0; }

void TTextureAtlas::ReleaseDeviceResources() { data_->ForEachPage(&TAsset::ReleaseDeviceResources); }
void TTextureAtlas::RestoreDeviceResources() { data_->ForEachPage(&TAsset::RestoreDeviceResources); }
bool TTextureAtlas::DoLoad() { return data_->Process(); }

}  // namespace FH50
