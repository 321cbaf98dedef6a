#include "framework/hiddenobject/menus/inplay/rewardscreen.h"

#include <algorithm>

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/windowanimation.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/random.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/platform/audio/audiomanager.h"

namespace {

constexpr int kDefaultSounds = 2;
constexpr int kDefaultImages = 3;
constexpr int kDefaultSeconds = 5;
constexpr int64_t kMsPerSecond = 1000;
constexpr float kStartRadians = 8.0f;
constexpr float kStartY = -768.0f;

/// The stem with a number from 1 to `count`. A count below 1 is taken as 1.
TString DrawName(const TString& stem, int count) {
  return TStringFormat::Format("%s%d", stem, GameRandomGenerator::DrawBelow(std::max(count, 1)) + 1);
}

void FlyIn(mtCPanel& panel) {
  if (mtCWindowAnimation* scale = panel.AnimateScale(0.0f)) scale->AddKey(1.0f);
  if (mtCWindowAnimation* rotation = panel.AnimateRotation(kStartRadians)) rotation->AddKey(0.0f);
  if (mtCWindowAnimation* position = panel.AnimatePosition(kStartY)) position->AddKey(0.0f);
}

}  // namespace

void mtCHOGRewardScreen::BindControls() {
  const KeyValueTable& settings = mtCHOGCore::Instance().GetAppSettings();
  timeLeftMs_ = GetTableInt(settings, "rewardTimeoutSecs", kDefaultSeconds) * kMsPerSecond;
  const TString jingle = DrawName(GetTableText(settings, "rewardSoundBase", "audio/sfx/congratulations"),
                                  GetTableInt(settings, "rewardNumSounds", kDefaultSounds));
  const TString picture = DrawName(GetTableText(settings, "rewardImageBase", "gui/graphics/panels/congrats"),
                                   GetTableInt(settings, "rewardNumImages", kDefaultImages));

  gAudioManager->StopAll(/*keepMusic=*/false);
  gAudioManager->PlayEffect(jingle + ".ogg");
  if (auto* panel = FindChild<mtCPanel>("RewardPanel")) {
    panel->SetImage(picture + ".png");
    FlyIn(*panel);
  }
}

void mtCHOGRewardScreen::Update(int elapsedMs) {
  CloseWindowNamed(mtCHOGPauseMenu::kWindowName);
  timeLeftMs_ -= elapsedMs;
  if (timeLeftMs_ <= 0) Close();
}
