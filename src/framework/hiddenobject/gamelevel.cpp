#include "framework/hiddenobject/gamelevel.h"

#include "engine/core/base/contentlog.h"

#include "framework/core/gui/widgets/moviepanel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/scenechecks.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/inplay/collectinventoryscreen.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/hintdialogue.h"
#include "framework/hiddenobject/menus/inplay/minigamegui.h"
#include "framework/hiddenobject/menus/inplay/moviepanel.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/scene3d/3ddata.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "framework/test/testmanager.h"

namespace {

void PreloadTexturePages(const KeyValueTable& scene) {
  for (int index = 0;; ++index) {
    const TString list = GetTableString(scene, TStringFormat::Format("texturePage%d", index));
    if (list.IsEmpty()) return;
    gTextureManager->PreloadList(list);
  }
}

}  // namespace

mtCHOGGameLevel::mtCHOGGameLevel() { SetName(kWindowName); }

mtCHOGGameLevel::~mtCHOGGameLevel() {
  if (!entityManager_) return;
  entityManager_->OnLevelClose();
  SaveLevelState();
  if (mtITestLogic* test = GetRunningTest()) test->StoreLevelData();
  entityManager_.reset();

  CloseHintDialogue();
  CloseWindowNamed(mtCHOGConversationPanel::kWindowName);
  CloseWindowNamed(mtCHOGCollectInventoryScreen::kWindowName);
  gWindowManager->CloseWindow(moviePanel_.Get());
  gProfileManager->SaveAsync(true);
  Clear3dDataCaches();
}

mtCHOGGameLevel* mtCHOGGameLevel::Find() { return FindWindow<mtCHOGGameLevel>(kWindowName); }

std::unique_ptr<mtCEntityManager> mtCHOGGameLevel::CreateEntityManager(const TString& sceneName,
                                                                       const mtEntityManagerParams& params) {
  return std::make_unique<mtCEntityManager>(sceneName, params);
}

void mtCHOGGameLevel::LoadScene(const TString& sceneName, mtCCursorManager& cursorManager) {
  const TString sceneFile = FindSceneFile(sceneName);
  if (sceneFile.HasText()) LoadKeyValueTable(sceneTable_, sceneFile, &sceneSource_);
  if (sceneTable_.empty()) {
    GiveUpScene(sceneName);
    return;
  }
  if (sceneName != mtCHOGMap::kSceneName) gProfileData->AddMapLevel(sceneName);
  CheckSceneEntries(sceneTable_, sceneSource_);

  gAudioManager->SetGroupVolume(0.0f, SoundGroup::kEffects);
  PreloadTexturePages(sceneTable_);
  mtCEntityManager::PrefetchObjectPictures(sceneTable_, sceneName);
  OpenHUD();
  const mtEntityManagerParams params{sceneTable_, sceneFile, *GetSprite(), gui_, cursorManager, &sceneSource_};
  bool restored = false;
  {
    // Whatever the scene's parts read as a number or a colour is held to being one.
    const TableReadAudit values(sceneTable_);
    restored = RestoreScene(sceneName, params);
    if (!restored) BuildNewScene(sceneName, params);
    if (mtITestLogic* test = GetRunningTest()) {
      test->OnLevelStart();
      test->RestoreLevelData();
    }
    entityManager_->UpdateGroupsAfterLoad();
    entityManager_->OnLevelEntitiesReady();
    entityManager_->StartLevel();
    CheckSceneValues(sceneSource_, sceneTable_, values.GetReads());
  }
  entityManager_->StartDebugParticleTest();
  ApplyProfileVolumes(*gProfileData);

  gTextureManager->DropPrefetched();
  StartSceneSounds();
  if (!restored) OpenIntro();
  gProfileManager->SaveAsync(true);
  FadeScreenIn();
}

void mtCHOGGameLevel::GiveUpScene(const TString& sceneName) {
  LogFormat("ERROR: %s is missing or empty", GetSceneStateKey(sceneName));
  // Continuing must lead somewhere else.
  const bool hasMap = sceneName != mtCHOGMap::kSceneName && gProfileData->GetString(ProfileKey::kMapLevels).HasText();
  gProfileData->SetCurrentLocation(hasMap ? TString(mtCHOGMap::kSceneName)
                                          : GetTableString(mtCHOGCore::Instance().GetAppSettings(), "firstScene"));
  mtCHOGCore::Instance().ReturnToMenu();
}

void mtCHOGGameLevel::OpenHUD() {
  const TString miniGameLayout = GetTableString(sceneTable_, "miniGameGUI");
  const TString layout = miniGameLayout.HasText() ? miniGameLayout : GetTableString(sceneTable_, "gui");
  if (layout.IsEmpty()) return;
  gui_.SetWindow(LoadLayout(layout, false, this));
  SetUpMiniGameGUI();
}

void mtCHOGGameLevel::SetUpMiniGameGUI() {
  auto* hud = dynamic_cast<mtCHOGMiniGameGUI*>(gui_.GetWindow());
  if (!hud) return;
  if (const TString help = GetTableString(sceneTable_, "helpText"); help.HasText()) {
    hud->SetHelpText(help);
  } else {
    hud->HideHelpText();
  }
  hud->SetReferencePicture(GetTableString(sceneTable_, "completedJigPanel"));
}

bool mtCHOGGameLevel::RestoreScene(const TString& sceneName, const mtEntityManagerParams& params) {
  const TString state = gProfileData->GetString(GetSceneStateKey(sceneName));
  if (state.IsEmpty()) return false;
  entityManager_ = CreateEntityManager(sceneName, params);
  if (!entityManager_->Load(state)) {
    LogFormat("ERROR: the saved state of %s cannot be read; the scene starts anew", params.sceneFile);
    entityManager_.reset();
    return false;
  }
  entityManager_->PrepareJigsawCutters();
  entityManager_->PostLoad();
  entityManager_->RestoreRandomSeed();
  entityManager_->GetMiniGameLogic().ReadSettings(sceneTable_);
  entityManager_->ActivateMiniGames();
  return true;
}

void mtCHOGGameLevel::BuildNewScene(const TString& sceneName, const mtEntityManagerParams& params) {
  entityManager_ = CreateEntityManager(sceneName, params);
  // The find list is built once the scene starts, with what the act does not show hidden.
  entityManager_->CreateSceneObjects();
  entityManager_->StoreRandomSeed();
  entityManager_->PrepareMiniGames();
}

void mtCHOGGameLevel::SaveLevelState() {
  if (!entityManager_) return;
  entityManager_->Settle();
  TString state;
  entityManager_->Save(state);
  gProfileData->SetString(GetSceneStateKey(entityManager_->GetSceneName()), state);
  entityManager_->GetInventory().Save();
}

void mtCHOGGameLevel::StartSceneSounds() const {
  // A sound that cannot be played is named at the scene's line that asks for it.
  const auto placeOf = [this](const char* key) {
    return entityManager_ ? entityManager_->GetPlaceOfEntry(key) : FH50::TContentPlace();
  };
  if (const TString music = GetTableString(sceneTable_, "music"); music.HasText()) {
    const FH50::TContentNamer namer({placeOf("music"), "music", music});
    gAudioManager->PlayMusic(music);
  }
  if (const TString ambient = GetTableString(sceneTable_, "ambient"); ambient.HasText()) {
    const FH50::TContentNamer namer({placeOf("ambient"), "ambient", ambient});
    gAudioManager->PlaySound(ambient, true, true, SoundGroup::kEffects);
  }
}

void mtCHOGGameLevel::RestartSceneSounds() const {
  gAudioManager->StopAll(false);
  StartSceneSounds();
}

void mtCHOGGameLevel::OpenIntro() {
  introPending_ = true;
  OpenMoviePanel(GetTableString(sceneTable_, "introMovie"));
  if (!moviePlaying_) OpenIntroConversation();
}

void mtCHOGGameLevel::OpenIntroConversation() {
  if (!std::exchange(introPending_, false)) return;
  const TString conversation = entityManager_->GetSceneName() + "Intro";
  if (ConversationExists(conversation)) OpenConversation(conversation);
}

void mtCHOGGameLevel::OpenMoviePanel(const TString& movie) {
  if (movie.IsEmpty()) return;
  if (!FileExists(movie)) {
    LogFormat("ERROR: the movie %s is missing", movie);
    return;
  }
  gAudioManager->StopAll(false);
  moviePlaying_ = true;
  moviePanel_ = LoadLayout(mtCHOGMoviePanel::kLayout, true, GetRootWindow());
  if (!moviePanel_) return;
  if (auto* screen = moviePanel_->FindChild<mtCMoviePanel>("MoviePanelPanelBackground")) {
    screen->Play(movie, true);
  } else {
    gWindowManager->CloseWindow(moviePanel_.Get());
  }
}

void mtCHOGGameLevel::UpdateMovie(int elapsedMs) {
  gMovieList->Update(elapsedMs);
  if (!moviePlaying_ || moviePanel_) return;
  moviePlaying_ = false;
  RestartSceneSounds();
  OpenIntroConversation();
}

void mtCHOGGameLevel::Update(int elapsedMs) {
  if (paused_ || !entityManager_) return;
  UpdateMovie(elapsedMs);
  entityManager_->Update(elapsedMs);
}

bool mtCHOGGameLevel::OnPointerMove(const mtPoint& point) {
  if (gWindowManager->GetCapturedWindow() == this) gWindowManager->ReleaseCapture();
  return OnDrag(point);
}

bool mtCHOGGameLevel::OnTap(const mtPoint& point, int /*tapCount*/, int /*fingerCount*/) {
  if (!entityManager_) return true;
  entityManager_->OnClick(point);
  return IsOtherModalOpen() || OnPointerMove(point);
}

bool mtCHOGGameLevel::OnDragStart(const mtPoint& point) {
  // A drag that began on a button stays with that button.
  if (!entityManager_ || gWindowManager->GetCapturedWindow()) return true;
  // Not at the press itself: every tap would then lift and drop a jigsaw piece, and none would ever turn.
  entityManager_->PickUpAt(point, false);
  // Without the capture, letting go over a button of the HUD would press it.
  if (entityManager_->GetInventory().IsHolding()) gWindowManager->SetCapturedWindow(this);
  return true;
}

bool mtCHOGGameLevel::OnDrag(const mtPoint& point) {
  if (entityManager_) entityManager_->OnPointerMove(point);
  return true;
}

bool mtCHOGGameLevel::OnDragEnd(const mtPoint& point) {
  if (entityManager_) entityManager_->DragItemOverScene(point);
  return OnPointerMove(point);
}

bool mtCHOGGameLevel::KeyPressed(mtKeyCode code) {
  if (!entityManager_ || paused_ || !entityManager_->GetScroller().HandleKey(code)) return false;
  entityManager_->ApplyZoom();
  return true;
}

mtCLevelPause::mtCLevelPause() : level_(mtCHOGGameLevel::Find()) {
  if (level_) level_->SetPaused(true);
}

mtCLevelPause::~mtCLevelPause() {
  if (level_) level_->SetPaused(false);
}

void SaveProgress() {
  if (mtCHOGGameLevel* level = mtCHOGGameLevel::Find()) level->SaveLevelState();
  gProfileManager->SaveAsync(/*needConsent=*/false);
}

bool IsOtherModalOpen() {
  const mtCWindow* top = gWindowManager->GetTopModalWindow();
  return top && top != GetRootWindow() && top->GetName() != mtCHOGGameLevel::kWindowName &&
         top->GetName() != "MainMenuWindow";
}

TString ResolveSceneOverride(const TString& sceneName) {
  const mtCHOGGameLevel* level = mtCHOGGameLevel::Find();
  const TString redirected = level ? GetTableString(level->GetSceneTable(), sceneName + "Override") : TString();
  return redirected.HasText() ? redirected : sceneName;
}
