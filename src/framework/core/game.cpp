#include "framework/core/game.h"

#include "framework/core/gamefactories.h"
#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/input/gameinputmanager.h"
#include "framework/core/particles/particleeffectmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/input/rawinputmanager.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/scene3d/3ddata.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/advertmanager.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/publisher.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/system/threadmanager.h"
#include "framework/platform/text/font.h"
#include "framework/platform/textures/texturemanager.h"
#include "framework/test/testmanager.h"

namespace {

constexpr int kScreenFadeLayer = 2;
/// In thousandths: the automated tests run nearly silent.
constexpr int kAutoTestVolume = 1;

void OpenScreen(const char* layoutFile) { LoadLayout(layoutFile, true, GetRootWindow()); }

/// A finished game goes on at the scene that the settings name. Without one, the player starts afresh.
void ApplyGameCompletion() {
  const TString nextScene = GetTableString(mtCHOGCore::Instance().GetAppSettings(), "nextSceneAfterGameComplete");
  if (nextScene.IsEmpty()) {
    gProfileData->RemoveNonDefaults();
  } else {
    gProfileData->SetCurrentLocation(nextScene);
    gProfileData->SetString(ProfileKey::kMapNewLevel, mtCHOGMap::kNoMoreNewLevels);
  }
}

void ClearLevelCaches() {
  gTextureManager->Clear();
  Clear3dDataCaches();
  GetParticleEffectManager().Clear();
}

}  // namespace

mtCGame::mtCGame() = default;

mtCGame::~mtCGame() = default;

void mtCGame::Init() {
  gPlatform->SeedRandom();
  CreateFactories();
  gTextureManager.Create();
  gParticleEffectManager.Create();
  CreateStringTable();
  gWindowManager.Create();
  CreateMovieList();
  PreloadButtonImages();
  CreateScreenFade();

  started_ = gPlatform->StartsImmediately();
  if (started_) Start();
  runningTime_ = 0;
  cursorManager_ = std::make_unique<mtCCursorManager>();
  cursorManager_->GetCursor().SetSoftwareMode(gProfileData->GetBool(ProfileKey::kCustomCursor));
}

void mtCGame::CreateFactories() {
  CreateGameFactories<mtCHOGEntityFactory, mtCHOGMenuFactory, mtCWindowElementFactory, mtCHOGScoreManager>();
}

void mtCGame::PreloadButtonImages() {
  gTextureManager->Preload("gui/graphics/buttons/buttondown.png");
  gTextureManager->Preload("gui/graphics/buttons/buttonup.png");
  gTextureManager->Preload("gui/graphics/buttons/buttonrollover.png");
  PreloadGameImages();
}

void mtCGame::CreateScreenFade() {
  mtCWindow* fade = LoadLayout("gui/layouts/misc/screenFade.txt", false, GetRootWindow());
  if (fade) fade->SetLayer(kScreenFadeLayer);
}

void mtCGame::Start() {
  if (GetRunningTest() && gProfileManager->CountProfiles() == 0) StartAutoTestProfile();
  OpenScreen("gui/layouts/misc/splashSequence.txt");
}

void mtCGame::StartAutoTestProfile() {
  gProfileManager->CreateProfileAsync("AutoTest", true, false);
  gProfileManager->SaveAsync(false);
  gProfileManager->LoadProfile(0);
  gProfileData->SetInt(ProfileKey::kSfxVolume, kAutoTestVolume);
  gProfileData->SetInt(ProfileKey::kMusicVolume, kAutoTestVolume);
  ApplyProfileVolumes(*gProfileData);
}

void mtCGame::ReleaseGameObjects() {
  DeleteLevel();
  // Screens use most of what follows until they are gone.
  if (gWindowManager) gWindowManager->CloseAllWindows();
  cursorManager_.reset();
  gMovieList.Destroy();
  mtCHOGCore::Destroy();
  gStringTable.Destroy();
  ClearFontCache();
  ReleaseFontCache();
  gWindowManager.Destroy();
  gWindowElementFactory.Destroy();
  gComponentFactory.Destroy();
  gEntityFactory.Destroy();
  gScreenFactory.Destroy();
  gParticleEffectManager.Destroy();
  gParticleOperatorFactory.Destroy();
  gTextureManager.Destroy();
  gScoreManager.Destroy();
}

void mtCGame::Update(int stepMs) {
  gDisplayController->Update();
  gRawInputManager->Update();
  gGameInputManager->Update();
  if (gTestManager) gTestManager->Update(stepMs);
  if (!started_) StartWhenReady();
  runningTime_ += stepMs;

  gKeyInputHandler->DispatchKeys();
  GetRootWindow()->GetSprite()->UpdateRecursive(stepMs);
  gWindowManager->Update(stepMs);
  gAudioManager->Update(stepMs);
  gThreadManager->Update();
  gProfileManager->TellSaveProblem();
  if (gAdvertManager && gAdvertManager->GetState() != AdvertState::kNone) gAdvertManager->Update();

  CheckReturnToMenu();
  PollNextScene();
  CheckGameComplete();
  StartPendingLevel();
}

void mtCGame::StartWhenReady() {
  gPlatform->PollStart();
  if (!gPlatform->IsReadyToStart()) return;
  Start();
  started_ = true;
}

void mtCGame::Draw() {
  gDisplayController->DrawFrame();
  gPlatform->OnFrameDrawn();
}

bool mtCGame::KeyPressed(mtKeyCode code) {
  if (code != kQuitKey) return false;
  mtCHOGCore::Instance().RequestQuit("the quit key was pressed");
  return true;
}

void mtCGame::OpenQuitMenu() {
  if (!FindWindow("QuitGameMenuWindow")) OpenScreen("gui/quitGameMenu/quitGameMenu.txt");
}

void mtCGame::CheckReturnToMenu() {
  mtCHOGCore& core = mtCHOGCore::Instance();
  if (!core.IsReturnToMenuRequested() || IsScreenFading()) return;
  core.ClearReturnToMenu();
  gAudioManager->StopAll(false);
  DeleteLevel();
  mtCHOGHighScoresMenu::SubmitScore();
  LoadMainMenu();
}

void mtCGame::PollNextScene() {
  if (pendingLevelName_.IsEmpty()) pendingLevelName_ = mtCHOGCore::Instance().TakeNextScene();
}

void mtCGame::CheckGameComplete() {
  if (!mtCHOGCore::EndsTheGame(pendingLevelName_)) return;
  DeleteLevel();
  mtCHOGHighScoresMenu::SubmitScore();
  ApplyGameCompletion();
  LoadMainMenu();
  if (pendingLevelName_ == mtCHOGCore::kEndWithHighScores) {
    OpenScreen(mtCHOGHighScoresMenu::kLayout);
    gPublisher->OnHighScoresShown();
  }
  pendingLevelName_ = {};
}

void mtCGame::StartPendingLevel() {
  if (pendingLevelName_.IsEmpty() || IsScreenFading() || FindWindow("MainMenuWindow")) return;
  gAudioManager->StopAll(mtCHOGCore::Instance().KeepsMusic());
  // Neighbouring levels share much of their content, so the caches are only emptied on the way in from the menus.
  if (level_) {
    DeleteLevel();
  } else {
    ClearLevelCaches();
  }

  level_ = GetRootWindow()->AddChild(CreateGameLevel());
  gProfileData->SetCurrentLocation(pendingLevelName_);
  cursorManager_->ResetClickSpam();
  level_->LoadScene(pendingLevelName_, *cursorManager_);
  pendingLevelName_ = {};
}

std::unique_ptr<mtCHOGGameLevel> mtCGame::CreateGameLevel() { return std::make_unique<mtCHOGGameLevel>(); }

void mtCGame::DeleteLevel() {
  if (level_) gWindowManager->CloseWindow(level_.Get());
}

mtCCursorManager* FindCursorManager() { return gGame ? gGame->GetCursorManager() : nullptr; }

void LoadMainMenu() { OpenScreen("gui/mainMenu/mainMenu.txt"); }
