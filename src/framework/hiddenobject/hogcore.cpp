#include "framework/hiddenobject/hogcore.h"

#include <utility>

#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"

namespace {

Service<mtCHOGCore> instance;

}  // namespace

mtCHOGCore& mtCHOGCore::Instance() { return instance ? *instance : instance.Create(); }

void mtCHOGCore::Destroy() { instance.Destroy(); }

mtCHOGCore::mtCHOGCore() {
  LoadKeyValueTable(appSettings_, "appSettings.txt", &appSettingsSource_);
  if (FileExists("debugSettings.txt")) LoadKeyValueTable(debugSettings_, "debugSettings.txt");
}

void mtCHOGCore::RequestQuit(const char* reason) {
  if (!quit_) LogFormat("The game quits: %s.", reason);
  quit_ = true;
  SetCustomCursor(false);
}

void mtCHOGCore::ReturnToMenu() {
  returnToMenu_ = true;
  FadeScreenOut();
}

void mtCHOGCore::GoToScene(const TString& name) {
  nextScene_ = name;
  if (const TString file = FindSceneFile(name); file.HasText()) {
    KeyValueTable scene;
    LoadKeyValueTable(scene, file);
    const TString music = GetTableString(scene, "music");
    keepMusic_ = music.HasText() && music == gAudioManager->GetMusicName();
  }
  FadeScreenOut(keepMusic_);
}

void mtCHOGCore::StartFirstScene() {
  nextScene_ = EnterFirstScene();
  keepMusic_ = false;
  if (nextScene_.IsEmpty()) returnToMenu_ = true;
  FadeScreenOut();
}

TString mtCHOGCore::EnterFirstScene() const {
  const TString firstScene = GetTableString(appSettings_, "firstScene");
  if (firstScene.IsEmpty()) {
    LogMessage("ERROR: appSettings.txt names no firstScene");
    return {};
  }
  const FH50::TContentPlace place = appSettingsSource_.PlaceOf("firstScene");
  return mtCHOGMap::EnterNextLevel(mtCHOGMap::CheckNextLevel(firstScene, place, "firstScene", {}));
}

TString mtCHOGCore::TakeNextScene() { return std::exchange(nextScene_, {}); }

void PlayConfiguredEffect(const TString& setting, const TString& fallback) {
  const TString file = GetTableText(mtCHOGCore::Instance().GetAppSettings(), setting, fallback);
  if (file.HasText()) gAudioManager->PlayEffect(file);
}

TString GetSceneStateKey(const TString& sceneName) {
  return TStringFormat::Format("scenes/%s/%s.txt", sceneName, sceneName);
}

TString FindSceneFile(const TString& sceneName, const TString& path) {
  for (const char* extension : {".txt", ".lua"}) {
    const TString file = TStringFormat::Format("%sscenes/%s/%s", path, sceneName, sceneName) + extension;
    if (FileExists(file)) return file;
  }
  return {};
}

bool CanPlayScene(const TString& sceneName) {
  const TString fileName = FindSceneFile(sceneName);
  if (fileName.IsEmpty()) return false;
  // Only a question: whoever asks names a scene that cannot be played, with the file and the line that named it.
  const std::shared_ptr<mtIFile> file = CreateFileObject();
  if (!file->Open(fileName, FileMode::kReadAsset)) return false;
  KeyValueTable scene;
  ParseKeyValueText(scene, file->ReadAll());
  return !scene.empty();
}
