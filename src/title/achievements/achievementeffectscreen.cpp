#include "title/achievements/achievementeffectscreen.h"

#include <algorithm>
#include <utility>

#include "framework/core/gui/windowmanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr const char* kLayout = "gui/achievementEffect/achievementEffect.txt";
constexpr int kShowMs = 3500;
/// Above the levels and the menus, below the screen fade.
constexpr int kLayer = 1;
constexpr int kBadgeDrawOrder = 1;

using Key = std::pair<uint32_t, float>;
constexpr Key kAlphaKeys[] = {{0, 0.0f}, {1050, 1.0f}, {3150, 1.0f}, {kShowMs, 0.0f}};
constexpr Key kScaleKeys[] = {{0, 0.1f},   {175, 1.0f},   {350, 0.5f},  {525, 1.0f},  {700, 0.65f},
                              {875, 1.0f}, {1050, 0.75f}, {1225, 1.0f}, {2800, 1.2f}, {kShowMs, 1.65f}};

}  // namespace

CAchievementEffectScreen::CAchievementEffectScreen() {
  for (const auto& [timeMs, alpha] : kAlphaKeys) alphaTrack_.AddKey(timeMs, alpha);
  for (const auto& [timeMs, scale] : kScaleKeys) scaleTrack_.AddKey(timeMs, scale);
}

void CAchievementEffectScreen::BindControls() {
  // A badge that is earned as its scene is saved must not end up behind the scene that follows.
  SetLayer(std::max(GetLayer(), kLayer));
  // It is modal, so that the round score and the tutorial wait for it, but the scene below goes on taking clicks.
  SetSeeThrough(true);
}

void CAchievementEffectScreen::Update(int elapsedMs) {
  if (remainingMs_ != 0) AdvanceEffect(elapsedMs);
  if (remainingMs_ == 0 && !pending_.empty()) {
    ShowEffect(pending_.back());
    pending_.pop_back();
  }
  if (remainingMs_ == 0 && pending_.empty()) Close();
}

void CAchievementEffectScreen::ShowEffect(const TString& path) {
  const TString image = path + ".png";
  if (!FileExists(image)) return;
  particles_.Start("gui/achievements/effect.lua", {}, GetSprite().get());
  badge_ = CreateSprite(gTextureManager->LoadTexture(image, false));
  badge_->SetDrawOrder(kBadgeDrawOrder);
  GetSprite()->AddSpriteChild(badge_);
  remainingMs_ = kShowMs;
  AdvanceEffect(0);
}

void CAchievementEffectScreen::AdvanceEffect(int elapsedMs) {
  remainingMs_ -= std::min(elapsedMs, remainingMs_);
  if (remainingMs_ == 0) {
    particles_.Stop();
    badge_.reset();
    return;
  }
  const auto shownMs = static_cast<uint32_t>(kShowMs - remainingMs_);
  badge_->SetColour(CreateColour(1.0f, 1.0f, 1.0f, alphaTrack_.Evaluate(shownMs)));
  badge_->SetScale(scaleTrack_.Evaluate(shownMs));
}

void ShowAchievementEffect(const TString& path) {
  mtCWindow* window = FindWindow(CAchievementEffectScreen::kWindowName);
  if (!window) window = LoadLayout(kLayout, true, GetRootWindow());
  if (auto* screen = dynamic_cast<CAchievementEffectScreen*>(window)) {
    screen->QueueEffect(path);
  } else {
    LogFormat("ERROR: %s is not a %s, so %s is not shown", kLayout, CAchievementEffectScreen::kTypeName, path);
    gWindowManager->CloseWindow(window);
  }
}
