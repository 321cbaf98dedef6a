#include "framework/minigames/jointhedotscomponent.h"

#include <algorithm>

#include "framework/entities/components/animatingspritecomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"

namespace {

// The settings bits, which are saved.
constexpr unsigned kFullReset = 1;
constexpr unsigned kTipReset = 2;

constexpr int kBlinkMs = 1000;
/// The dot shows while this bit of the countdown is set.
constexpr int kBlinkBit = 256;

}  // namespace

void mtCJoinTheDotsComponent::InitLua(const KeyValueTable& scene) { silent_ = GetTableInt(scene, "noSFX", 0) == 1; }

void mtCJoinTheDotsComponent::ApplySettings(const mtMiniGameSettings& settings) {
  SetSetting(kFullReset, settings.fullReset);
  SetSetting(kTipReset, settings.jtdTipReset);
}

void mtCJoinTheDotsComponent::FindMask(const mtCEntityGroup& group) {
  mask_ = group.FindLast(FncEntityNameMatch{"MASK " + GetOwner().Name().GetShortName()});
}

void mtCJoinTheDotsComponent::ShowDot(bool visible) {
  GetOwner().Sprite().SetVisible(visible);
  if (mask_) mask_->Sprite().SetVisible(visible);
}

bool mtCJoinTheDotsComponent::IsClosingDot() const { return GetOwner().Name().GetShortName().Contains("X"); }

bool mtCJoinTheDotsComponent::IsNextDot() const {
  const auto dots = Logic().GetPieces<mtCJoinTheDotsComponent>();
  // A dot that cannot be clicked is passed over, or it would hold every dot before it; so is a closing dot, which is
  // never clicked, also where it is listed after a plain dot.
  const auto next = std::find_if(dots.rbegin(), dots.rend(), [](const auto* dot) {
    return !dot->joined_ && dot->IsInPlay() && !dot->IsClosingDot();
  });
  return next != dots.rend() && *next == this && !IsClosingDot();
}

bool mtCJoinTheDotsComponent::AnyDotBlinking() {
  return std::ranges::any_of(Logic().GetPieces<mtCJoinTheDotsComponent>(),
                             [](const auto* dot) { return dot->blinkLeftMs_ != 0; });
}

bool mtCJoinTheDotsComponent::AnyPlainDotLeft() {
  return std::ranges::any_of(Logic().GetPieces<mtCJoinTheDotsComponent>(),
                             [](const auto* dot) { return !dot->joined_ && !dot->IsClosingDot() && dot->IsInPlay(); });
}

bool mtCJoinTheDotsComponent::CanBeSolved() const {
  // A closing dot is never clicked: it joins once the last plain dot that can be clicked is joined.
  if (IsClosingDot()) return joined_ || AnyPlainDotLeft();
  return IsInPlay();
}

void mtCJoinTheDotsComponent::JoinClosingDots() {
  for (auto* dot : Logic().GetPieces<mtCJoinTheDotsComponent>()) {
    if (dot->IsClosingDot()) dot->Join(nullptr);
  }
}

void mtCJoinTheDotsComponent::Join(const char* soundKey) {
  ShowDot(false);
  joined_ = true;
  if (soundKey && !silent_) PlayConfiguredEffect(soundKey, "audio/sfx/correct.ogg");
}

bool mtCJoinTheDotsComponent::OnActiveClick(mtCHOGEntity* /*selected*/) {
  if (!IsNextDot()) {
    Join("sfxJtdIncorrectDot");
    blinkLeftMs_ = kBlinkMs;
    return false;
  }
  Join("sfxJtdFindNextDot");
  if (!AnyPlainDotLeft()) JoinClosingDots();
  return true;
}

void mtCJoinTheDotsComponent::Update(int elapsedMs) {
  if (blinkLeftMs_ == 0) return;
  blinkLeftMs_ -= elapsedMs;
  if (blinkLeftMs_ > 0) {
    ShowDot((blinkLeftMs_ & kBlinkBit) != 0);
  } else if (HasSetting(kFullReset)) {
    for (auto* dot : Logic().GetPieces<mtCJoinTheDotsComponent>()) dot->Reset();
  } else {
    Reset();
  }
}

void mtCJoinTheDotsComponent::Solve() {
  joined_ = silent_ = true;
  blinkLeftMs_ = 0;
}

void mtCJoinTheDotsComponent::Reset() {
  joined_ = false;
  blinkLeftMs_ = 0;
  // A skip silences the dot, which must not last into the next game.
  InitLua(mtCEntityManager::Current()->GetSceneTable());
  Activate();
}

void mtCJoinTheDotsComponent::Activate() {
  ShowDot(true);
  if (auto* animation = GetOwner().GetComponent<mtCAnimatingSpriteComponent>()) {
    animation->Restart();
    animation->SetVisible(false);
  }
}

void mtCJoinTheDotsComponent::Save(TString& text) {
  SaveHome(text);
  // A wrong dot is only joined for as long as it blinks.
  AppendLine(text, joined_ && blinkLeftMs_ == 0);
  AppendLine(text, silent_);
}

void mtCJoinTheDotsComponent::Load(TString& reader) {
  LoadHome(reader);
  joined_ = TakeLine(reader) == "1";
  silent_ = TakeLine(reader) == "1";
}
