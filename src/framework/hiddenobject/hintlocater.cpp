#include "framework/hiddenobject/hintlocater.h"

#include <algorithm>

#include "framework/core/gui/widgets/button.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/entitymanager.h"
#include "framework/minigames/jointhedotscomponent.h"
#include "framework/platform/paths/curvedpath.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"

namespace {

constexpr int kCasualRechargeMs = 10000;
constexpr int kRechargeMs = 20000;

constexpr float kTrailMs = 4000.0f;
constexpr float kTrailRadius = 50.0f;

// A recharging button grows brighter from the first of these to the second, and then lights up in full.
constexpr float kEmptyBrightness = 0.4f;
constexpr float kAlmostFullBrightness = 0.7f;

int GetRechargeTime() { return gProfileData->GetBool(ProfileKey::kCasualMode) ? kCasualRechargeMs : kRechargeMs; }

int GetCharge() {
  // A new player has yet to take a hint.
  if (!gProfileData->Has(ProfileKey::kHintTime)) return GetRechargeTime();
  return std::clamp(gProfileData->GetInt(ProfileKey::kHintTime), 0, GetRechargeTime());
}

/// A lock is no help to a player who has yet to find its item, or whose item another lock needs first, nor is a dot
/// whose turn has not come.
bool CanBeDoneNow(mtCEntityManager& manager, const mtCHOGEntity& entity) {
  if (entity.GetComponent<mtCLockComponent>()) {
    return manager.AnswerOfLock(entity) == mtCEntityManager::LockAnswer::kTakes;
  }
  const auto* dot = entity.GetComponent<mtCJoinTheDotsComponent>();
  return !dot || dot->IsNextDot();
}

mtCHOGEntity* FindTarget(mtCEntityManager& manager) {
  const mtCEntityGroup* group = manager.GetCurrentGroup();
  if (!group) return nullptr;
  const auto isLeft = [&](const mtCHOGEntity& entity) { return manager.BlocksCompletion(entity); };
  // What lies wholly under a lock that is still shut, say, is no help now either, as the scene check judges what a
  // click reaches.
  mtCHOGEntity* target = manager.FindLastWithinReach(
      *group, [&](const mtCHOGEntity& entity) { return isLeft(entity) && CanBeDoneNow(manager, entity); });
  return target ? target : group->FindLast(isLeft);
}

void ShowCharge(const mtCButton& button) {
  const float charge = static_cast<float>(GetCharge()) / static_cast<float>(GetRechargeTime());
  const float level = charge < 1.0f ? std::lerp(kEmptyBrightness, kAlmostFullBrightness, charge) : 1.0f;
  const auto tint = CreateColour(level, level, level, 1.0f);
  for (const auto state : {mtCButton::State::kUp, mtCButton::State::kOver}) {
    if (const auto& image = button.GetImage(state)) image->SetColour(tint);
  }
}

}  // namespace

mtCHintLocater& mtCHintLocater::Instance() {
  static mtCHintLocater instance;
  return instance;
}

bool mtCHintLocater::IsCharged() { return GetCharge() == GetRechargeTime(); }

bool mtCHintLocater::Locate(mtCEntityManager& manager, const mtCWindow& button) {
  mtCHOGEntity* target = IsCharged() ? FindTarget(manager) : nullptr;
  if (!target) return false;
  target_ = target;
  gProfileData->SetInt(ProfileKey::kHintTime, 0);
  gProfileData->AddInt(ProfileKey::kHints, 1);

  const mtPoint start = button.GetScreenPosition();
  path_ = std::make_unique<mtCHookPath>(ToVec2(start), ToVec2(GetEntityWorldPosition(*target)), kTrailMs, kTrailRadius,
                                        kTrailRadius);
  trail_.Start("particles/hintTrail.lua", start, manager.GetOverlaySprite().get());
  return true;
}

void mtCHintLocater::Update(int elapsedMs, mtCWindow* button) {
  if (!IsCharged()) gProfileData->SetInt(ProfileKey::kHintTime, GetCharge() + std::min(elapsedMs, kRechargeMs));
  if (const auto* pictured = dynamic_cast<mtCButton*>(button)) ShowCharge(*pictured);
  if (!path_) return;
  trail_.SetPosition(ToPoint(path_->Advance(elapsedMs)));
  if (path_->IsFinished()) StopTrail();
}

void mtCHintLocater::StopTrail() {
  trail_.Stop();
  path_.reset();
}

void mtCHintLocater::Clear() {
  StopTrail();
  target_ = nullptr;
}

void fncHintAction() {
  if (mtCEntityManager* manager = mtCEntityManager::Current()) manager->RequestHint();
}
