#include "framework/core/game.h"

#include <string>

#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/textures/texturemanager.h"
#include "screendoubles.h"
#include "support/corefixture.h"
#include "support/recordingaudio.h"

namespace {

/// A level that never plays, and so never completes by itself.
class StillLevel : public mtCHOGGameLevel {
  void Update(int /*elapsedMs*/) override {}
};

class StillGame : public mtCGame {
  std::unique_ptr<mtCHOGGameLevel> CreateGameLevel() override { return std::make_unique<StillLevel>(); }
};

class Game : public support::CoreTest {
 protected:
  void Begin(const std::string& appSettings = {}) {
    WriteAsset("appSettings.txt", "gameSceneNormW = 1024,\ngameSceneNormH = 768,\n" + appSettings);
    WriteAsset("gui/layouts/misc/splashSequence.txt", "Panel name=Splash }");
    WriteAsset("gui/layouts/misc/screenFade.txt", "Panel name=Cover }");
    WriteAsset("gui/mainMenu/mainMenu.txt", "Panel name=MainMenuWindow }");
    WriteAsset("gui/highScores/highScores.txt", "Panel name=HighScores }");
    WriteAsset("gui/quitGameMenu/quitGameMenu.txt", "Panel name=QuitGameMenuWindow }");
    WriteAsset("scenes/creek/creek.txt", "music = tune.ogg,\n");
    WriteAsset("scenes/ridge/ridge.txt", "music = tune.ogg,\n");
    ASSERT_TRUE(StartGame(std::make_unique<StillGame>));
    sounds = &gAudioManager.Create<support::RecordingAudio>();
    gProfileManager->CreateProfileAsync("Ann", true, false);
  }

  void GoTo(const char* scene) {
    mtCHOGCore::Instance().GoToScene(scene);
    RunFrame();
  }

  /// The root's children, from the bottom up.
  static std::string Screens() {
    std::string names;
    for (const auto& screen : GetRootWindow()->GetChildren()) names += screen->GetName().Str() + " ";
    return names;
  }

  support::RecordingAudio* sounds = nullptr;
};

TEST_F(Game, StartsWithTheSplashUnderTheFadeAndCountsItsTime) {
  Begin();
  gGame->OpenQuitMenu();
  gGame->OpenQuitMenu();
  EXPECT_EQ(Screens(), "Splash QuitGameMenuWindow Cover ");
  const int64_t before = gGame->GetRunningTime();
  RunFrames(2, 30);
  EXPECT_EQ(gGame->GetRunningTime() - before, 60);
}

TEST_F(Game, DrawsItsWindows) {
  Begin();
  WritePicture("red.png", 8, 8, 0xFFFF0000);
  LoadLayoutText("Panel image=red.png }");
  gGame->Draw();
  EXPECT_EQ(ScenePixel({0, 0}), 0xFFFF0000);
}

TEST_F(Game, TheAutomatedPlayerIsNearlySilent) {
  Begin();
  gProfileManager->DeleteProfile();
  gGame->StartAutoTestProfile();
  EXPECT_EQ(gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), "AutoTest");
  EXPECT_FLOAT_EQ(sounds->groupVolumes[SoundGroup::kMusic], 0.001f);
}

TEST_F(Game, OnlyTheQuitKeyQuits) {
  Begin();
  HitKey(host::Key::kEscape);
  EXPECT_FALSE(mtCHOGCore::Instance().IsQuitRequested());
  gKeyInputHandler->QueueKeyEvent(kQuitKey);
  RunFrame();
  EXPECT_TRUE(mtCHOGCore::Instance().IsQuitRequested());
}

TEST_F(Game, ALayoutBringsTheDefaultCursorBack) {
  Begin();
  FindCursorManager()->ShowHolding();
  LoadMainMenu();
  EXPECT_EQ(FindCursorManager()->GetCursor().GetKind(), CursorKind::kDefault);
}

TEST_F(Game, ALevelWaitsForTheFadeAndTheMainMenu) {
  Begin();
  LoadMainMenu();
  GoTo("creek");
  ManualFade* fade = ManualFade::Add();
  fade->fading = true;
  CloseWindowNamed("MainMenuWindow");
  GoTo("ridge");
  EXPECT_EQ(gGame->GetLevel(), nullptr);

  fade->fading = false;
  RunFrame();
  const mtCWindowRef first(gGame->GetLevel());
  EXPECT_TRUE(first);
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "creek");
  RunFrame();
  EXPECT_FALSE(first);
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "ridge");
}

TEST_F(Game, CachesAreOnlyEmptiedOnTheWayInFromTheMenus) {
  Begin();
  WritePicture("leaf.png", 4, 4, 0xFF00FF00);
  std::weak_ptr cached = gTextureManager->LoadTexture("leaf.png", false);
  GoTo("creek");
  EXPECT_TRUE(cached.expired());
  cached = gTextureManager->LoadTexture("leaf.png", false);
  GoTo("ridge");
  EXPECT_FALSE(cached.expired());
}

TEST_F(Game, ReturnsToTheMenuOnceTheFadeHasFinished) {
  Begin();
  GoTo("creek");
  ManualFade* fade = ManualFade::Add();
  fade->fading = true;
  mtCHOGCore::Instance().ReturnToMenu();
  RunFrame();
  EXPECT_NE(gGame->GetLevel(), nullptr);

  fade->fading = false;
  RunFrames(2);
  EXPECT_EQ(gGame->GetLevel(), nullptr);
  EXPECT_EQ(Screens(), "Splash ScreenFadeWindow MainMenuWindow Cover ");
  EXPECT_EQ(sounds->music, "");
}

TEST_F(Game, CompletingItWipesTheProgress) {
  Begin();
  GoTo("creek");
  GoTo("highScoreScreen");
  EXPECT_EQ(Screens(), "Splash MainMenuWindow HighScores Cover ");
  EXPECT_FALSE(gProfileManager->HasCurrentLocation());
  EXPECT_EQ(gProfileData->GetString(ProfileKey::kName), "Ann");
}

TEST_F(Game, CompletingItGoesOnWhereTheSettingsSay) {
  Begin("nextSceneAfterGameComplete = map,\n");
  GoTo("creek");
  GoTo("mainMenu");
  EXPECT_EQ(Screens(), "Splash MainMenuWindow Cover ");
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "map");
  EXPECT_EQ(gProfileData->GetString(ProfileKey::kMapNewLevel), "thereAreNoMoreNewLevels");
}

}  // namespace
