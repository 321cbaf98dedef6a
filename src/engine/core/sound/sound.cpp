#include "engine/core/sound/sound.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/sound/sounddatasource.h"
#include "engine/core/sound/soundinstance.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/platform/audio/soundspooler.h"

namespace FH50 {
namespace {

int GroupOption(const TString& options) {
  const TString key = "group=";
  const int at = options.Find(key);
  return at == TString::kNotFound ? 0 : options.ToInt(at + key.Length());
}

}  // namespace

std::shared_ptr<TSound> TSound::Get(const TString& name, bool loadNow) {
  TAssetManager* assets = TAssetManager::Instance();
  if (name.IsEmpty() || !assets) return nullptr;
  if (const std::shared_ptr<TAsset> known = assets->FindAsset(name)) return ClassCast<TSound>(known);

  TString options = name;
  const TString fileName = ResolveFileName(TakeToken(options, "?"));
  if (fileName.IsEmpty()) return nullptr;

  auto sound = std::make_shared<TSound>(fileName, GroupOption(options), options.Contains("inmemory"));
  if (const TContentNaming* naming = TContentNamer::Current()) sound->naming_ = *naming;
  assets->AddAsset(name, sound, false);
  sound->RequestLoad(loadNow);
  return sound;
}

TString TSound::ResolveFileName(const TString& base) {
  if (TFile::Exists(base)) return base;
  const TString extension = TSoundDataSourceBuilder::FindExtension(base);
  return extension.IsEmpty() ? TString() : base + "." + extension;
}

TSound::TSound(TString fileName, int group, bool inMemory)
    : fileName_(std::move(fileName)), group_(group), inMemory_(inMemory) {}

std::shared_ptr<TSoundInstance> TSound::Play(bool looping, float fadeInSeconds) {
  TSoundManager* manager = TSoundManager::Instance();
  if (!manager || !EnsureLoaded()) return nullptr;

  auto instance = std::make_shared<TSoundInstance>(std::static_pointer_cast<TSound>(shared_from_this()), looping);
  instance->SetVolume(manager->ComputeGroupVolume(group_));
  instance->Play(fadeInSeconds);
  manager->AddInstance(instance);
  return instance;
}

float TSound::GetLength() { return EnsureLoaded() ? static_cast<float>(dataSource_->GetLength()) : 0; }

bool TSound::DoLoad() {
  // A device reset has finished loads repeated, and the main thread may be using the source by then.
  if (dataSource_) return true;
  std::optional<TContentNamer> namer;
  if (naming_) namer.emplace(*naming_);
  dataSource_ = TSoundDataSourceBuilder::CreateSource(fileName_, !inMemory_);
  if (!dataSource_) {
    // A file that is there has been named by the reader that could not read it.
    if (!TFile::Exists(fileName_) && TSoundDataSourceBuilder::FindExtension(fileName_).IsEmpty()) {
      LogOnce(TStringFormat::Format("TSound Loader: No valid sound file found: %s", fileName_));
    }
    return false;
  }
  // The device refuses a voice in more channels when the sound is played, so this is the one word on it.
  if (dataSource_->GetChannels() > TSoundSpooler::kMostChannels) {
    LogFormat("TSound Loader: %s has %d channels, and only one or two can be played", fileName_,
              dataSource_->GetChannels());
  }
  return true;
}

}  // namespace FH50
