#include "framework/hiddenobject/menus/screenfade.h"

#include <algorithm>

#include "framework/core/gui/widgets/animatedpanel.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/threadmanager.h"

namespace {

/// A long frame, such as the one that loads a scene, must not swallow the whole fade.
constexpr int kMaxStep = 66;

}  // namespace

mtCHOGScreenFade* mtCHOGScreenFade::Find() { return FindWindow<mtCHOGScreenFade>(kWindowName); }

void mtCHOGScreenFade::BindControls() {
  topFade_ = FindChild<mtCTextBox>("TopScreenFade");
  savingMessage_ = FindChild<mtCTextBox>("SavingDataMessage");
  busyAnimation_ = FindChild<mtCAnimatedPanel>("BusyAnimation");
  if (topFade_) topFade_->SetText("");
  if (savingMessage_) savingMessage_->SetText(gPlatform->GetSavingText());
  if (auto* busyMessage = FindChild<mtCTextBox>("BusyMessage")) busyMessage->SetVisible(false);
  SetSaving(false);
}

void mtCHOGScreenFade::FadeOut(bool effectsOnly) {
  // A fade that is turned round half-way must not leave the other volume lowered for good.
  const bool switched = effectsOnly != effectsOnly_;
  if (switched) {
    gAudioManager->SetMasterVolume(1.0f);
    ApplyProfileVolumes(*gProfileData);
  }
  effectsOnly_ = effectsOnly;
  const bool muted = gProfileData->GetBool(ProfileKey::kMuteAll);
  effectsVolume_ = muted ? 0.0f : GetProfileVolume(*gProfileData, ProfileKey::kSfxVolume);
  if (switched) ApplyLevel();
  FadeTo(kDark);
}

void mtCHOGScreenFade::FadeIn() { FadeTo(0); }

void mtCHOGScreenFade::FadeTo(int target) {
  target_ = target;
  fading_ = level_ != target;
  SetInputBlocking(fading_);
}

void mtCHOGScreenFade::Update(int elapsedMs) {
  UpdateSaving(elapsedMs);
  if (level_ == target_) {
    FadeTo(target_);
    return;
  }
  MoveLevel(std::clamp(elapsedMs, 0, kMaxStep));
  ApplyLevel();
}

void mtCHOGScreenFade::MoveLevel(int step) {
  level_ = std::clamp(target_, level_ - step, level_ + step);
  if (IsFullyClear() && gProfileData->GetBool(ProfileKey::kCustomCursor)) SetCustomCursor(true);
  if (IsFullyDark()) {
    SetCustomCursor(false);
    CloseWindowNamed("QuitGameMenuWindow");
  }
}

void mtCHOGScreenFade::ApplyLevel() {
  const float alpha = static_cast<float>(level_) / kDark;
  const auto percent = static_cast<unsigned>(alpha * 100.0);
  for (const mtCWindow* window : std::initializer_list<const mtCWindow*>{this, topFade_}) {
    if (window && window->GetBackdrop()) window->GetBackdrop()->SetAlphaPercent(percent);
  }
  if (effectsOnly_) {
    gAudioManager->SetGroupVolume((1.0f - alpha) * effectsVolume_, SoundGroup::kEffects);
  } else {
    gAudioManager->SetMasterVolume(1.0f - alpha);
  }
}

void mtCHOGScreenFade::ShowSaving(int threadId) {
  if (!savingMessage_ || saving_) return;
  savingThread_ = threadId;
  SetSaving(true);
}

void mtCHOGScreenFade::UpdateSaving(int elapsedMs) {
  if (!saving_) return;
  savingMs_ += elapsedMs;
  if (gThreadManager->IsThreadFinished(savingThread_) && savingMs_ > gPlatform->GetMinimumSavingTime())
    SetSaving(false);
}

void mtCHOGScreenFade::SetSaving(bool saving) {
  saving_ = saving;
  savingMs_ = 0;
  if (busyAnimation_) busyAnimation_->SetVisible(saving);
  if (!savingMessage_) return;
  savingMessage_->SetVisible(saving);
  savingMessage_->SetInputBlocking(saving);
}

void FadeScreenOut(bool effectsOnly) {
  if (auto* fade = mtCHOGScreenFade::Find()) fade->FadeOut(effectsOnly);
}

void FadeScreenIn() {
  if (auto* fade = mtCHOGScreenFade::Find()) fade->FadeIn();
}
