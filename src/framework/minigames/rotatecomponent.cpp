#include "framework/minigames/rotatecomponent.h"

#include <algorithm>

#include "framework/core/random.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/minigames/puzzleparameters.h"

namespace {

constexpr float kFullTurn = 2.0f * kPi;
constexpr float kRadiansPerMs = kFullTurn / 1000.0f;
constexpr uint32_t kShuffleCountMask = 63;
/// Some rings of linked pieces have no position in which two neighbours are both turned.
constexpr int kMaxShuffleDraws = 64;

}  // namespace

void mtCRotateComponent::InitLua(const KeyValueTable& scene) {
  steps_ = ReadPuzzleParameter(scene, mtPuzzleParameters::kRotateSteps);
}

void mtCRotateComponent::Turn(Motion motion) {
  step_ = (step_ + 1) % steps_;
  ShowStep(motion);
  if (!partner_) return;
  partner_->step_ = (partner_->step_ == 0 ? partner_->steps_ : partner_->step_) - 1;
  partner_->ShowStep(motion);
}

void mtCRotateComponent::ShowStep(Motion motion) {
  const auto angle = static_cast<float>(step_ * (double{kFullTurn} / steps_));
  if (motion == Motion::kAtOnce) {
    GetOwner().Sprite().SetRotation(angle);
  } else {
    GetOwner().Sprite().TurnTo(angle, kRadiansPerMs);
  }
}

bool mtCRotateComponent::OnActiveClick(mtCHOGEntity* /*selected*/) {
  Turn(Motion::kTurning);
  PlayConfiguredEffect("sfxRotateTurnPiece", "audio/sfx/fit.ogg");
  return false;
}

void mtCRotateComponent::Shuffle() {
  for (int draw = 0; draw < kMaxShuffleDraws; ++draw) {
    for (uint32_t count = GameRandomGenerator::Draw() & kShuffleCountMask; count > 0; --count) Turn(Motion::kAtOnce);
    if (!IsSolved() && !(partner_ && partner_->IsSolved())) return;
  }
}

void mtCRotateComponent::Solve() {
  step_ = 0;
  ShowStep(Motion::kTurning);
}

void mtCRotateComponent::Reset() {
  finished_ = false;
  Shuffle();
}

void mtCRotateComponent::Save(TString& text) { AppendLine(text, step_); }

void mtCRotateComponent::Load(TString& reader) { step_ = std::max(TakeLine(reader).ToInt(), 0); }

void mtCRotateComponent::PostLoad() {
  // The number of steps is not saved.
  InitLua(mtCEntityManager::Current()->GetSceneTable());
  step_ %= steps_;
  ShowStep(Motion::kAtOnce);
}
