// The order in which the platform brings the engine up and takes it down.

#include <atomic>
#include <string>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/assets/loader.h"
#include "engine/core/base/log.h"
#include "engine/core/base/settings/machineid.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/base/time/task.h"
#include "engine/core/files/file.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/models/containers/containerfile.h"
#include "engine/core/net/postmetrics.h"
#include "engine/core/render/renderer.h"
#include "engine/core/render/silhouette.h"
#include "engine/core/script/scriptcode.h"
#include "engine/core/sound/oggdatasource.h"
#include "engine/core/sound/sound.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "engine/platform/app/commandline.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/glimmerhandler.h"

namespace FH50 {
namespace {

constexpr int kMebibyte = 1024 * 1024;
constexpr int kMemoryLimit = 512 * kMebibyte;
constexpr int kTextureMemoryBudget = 52 * kMebibyte;

std::atomic<TPlatform*> instance = nullptr;

void StoreStartUpSettings() {
  SetSetting("memorymax", std::to_string(kMemoryLimit));
  SetSetting("virtualvram", std::to_string(kTextureMemoryBudget));
  if (const std::optional<TString> address = GetOptionValue("-url=")) SetSetting("downloadurl", *address);
  if (HasOption("--stringtest")) SetSetting("stringtest", "1");
}

void SeedFromGuids(TRandom& random) {
  std::vector<uint32_t> key;
  for (int count = 0; count < 3; ++count) {
    uint32_t words[4];
    TPlatform::CreateGuid(words);
    key.insert(key.end(), std::begin(words), std::end(words));
  }
  random.SeedByArray(key);
}

void StartFileSystemAndMetrics(const TPlatformData& data) {
  const std::string_view desktop = data.desktopDir.View();
  SetFileFolders({data.userDataDir, data.commonDataDir, desktop.substr(0, desktop.rfind('/'))});
  if (!data.userDataInUse) RemoveStaleDrafts(data.userDataDir);
  const bool glimmer = GetSettingBool("glimmer");
  if (glimmer || PostSettings(false)) TGameState::AddModule(std::make_unique<TGlimmerHandler>());
  TPlatform::EnsureSystemCursorFile();
  BuildFileTable(glimmer);
}

void LoadStringTables(TPlatformData& data) {
  if (data.stringTable->Load("strings.xml")) {
    data.windowManager->SetTranslateLabels(true);
  } else {
    LogMessage("There is no strings.xml");
  }
  data.stringTable->AddOverrideFiles();
}

void PublishIdentity(const TPlatformData& data) {
  data.PublishBuildTag();
  LogFormat("%s, version %s.", data.GetGameName(), data.GetVersionText());
  SetSetting("gamename", data.GetGameName());
  SetSetting("version", data.GetVersionText());
}

void RegisterAssetKinds(TAssetManager& assets) {
  assets.RegisterCreator({"jpg", "png", "jp2", "pvr"}, [](const TString& name) { return TTexture::GetTexture(name); });
  assets.RegisterCreator({"xml", "anm"}, [](const TString& name) { return TAnimatedTexture::Get(name); });
  assets.RegisterCreator({"ogg", "spx"}, [](const TString& name) { return TSound::Get(name); });
  assets.RegisterCreator({"lua"}, [](const TString& name) { return TScriptCode::Compile(name); });
  assets.RegisterCreator({"p3d", "dae"}, [](const TString& name) { return TContainerFile::Get(name, false); });
  RegisterOggDataSource();
}

void StopLoader() {
  TLoader* loader = TLoader::Instance();
  if (!loader) return;
  loader->Stop();
  loader->ClearCompleted();
}

}  // namespace

TPlatform* TPlatform::Instance() { return instance.load(std::memory_order_acquire); }

TPlatform::TPlatform(std::unique_ptr<TPlatformData> data) : deviceResetTasks_(std::make_unique<TaskList>()) {
  UpdateCheatMode();
  instance = this;
  StoreStartUpSettings();

  data_ = std::move(data);
  SetEngineTimeSource([] { return Instance()->GetTimer(); });
  SetSettingHook([this](const TString& key, const TString& value) { data_->OnSettingChanged(key, value); });
  SeedFromGuids(data_->random);
  data_->windowManager->RegisterScriptFunctions(std::make_unique<TWindowScript>());
  SetSetting("computerid", GetMachineIdentifier());
  StartFileSystemAndMetrics(*data_);
  LoadStringTables(*data_);
  PublishIdentity(*data_);
  RegisterAssetKinds(*data_->assetManager);
  data_->assetManager->ServiceLoader();
  SetFlipWithinQuad(GetSettingBool("noflipcenter"));
}

TPlatform::~TPlatform() {
  TSilhouette::ReleaseBuffers();
  data_->windowManager.reset();
  data_->taskList->KillAll();
  TQmMiniVecDraw::Destroy();
  StopLoader();
  TRenderer::DestroyInstance();
  data_->soundManager.reset();

  SetSettingHook({});
  SetEngineTimeSource(nullptr);
  instance = nullptr;
  data_->stringTable.reset();
  data_->assetManager.reset();
  data_.reset();

  if (PostSettings(true)) PostExitMetrics();
  ClearSettings();
  ClearFileTable();
}

void DestroyPlatform() { delete TPlatform::Instance(); }

}  // namespace FH50
