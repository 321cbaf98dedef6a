#include "title/scene/collectedentity.h"

#include <algorithm>
#include <cmath>

#include "framework/core/gui/windowmanager.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectiontrailcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "title/achievements/achievements.h"
#include "title/scene/bonusitems.h"
#include "title/scene/entitymanager.h"
#include "title/score/profilesaveddata.h"

namespace {

/// A flight takes longer the further it goes: `usualMs` over `usualDistance`.
struct Pace {
  float GetDistanceFactor(const TVec2& from, const TVec2& to) const {
    return std::hypot(to.x - from.x, to.y - from.y) / usualDistance;
  }
  int GetDuration(float distanceFactor) const { return std::max(TruncateToInt(usualMs * distanceFactor), leastMs); }

  float usualDistance;
  float usualMs;
  int leastMs;
};

constexpr Pace kTrashPace{.usualDistance = 800.0f, .usualMs = 1200.0f, .leastMs = 500};
constexpr Pace kTrailPace{.usualDistance = 650.0f, .usualMs = 1400.0f, .leastMs = 1200};
constexpr float kUsualTrashSpin = 15.0f;
constexpr int kDarkenMs = 800;

bool WasHinted(const mtCHOGEntity& entity) {
  const mtCHOGEntity* target = mtCHintLocater::Instance().GetTarget();
  return target && GetEntityName(*target) == GetEntityName(entity);
}

}  // namespace

void CCollectedEntity::Start() {
  if (!WasHinted(GetEntity())) gProfileData->SetInt(ProfileKey::kShortSighted, 0);
  if (IsTrashItem(GetEntity())) {
    StartTrash();
  } else if (GetEntity().GetComponent<mtCBonusComponent>()) {
    StartLostAndFound();
  } else {
    mtCCollectedEntity::Start();
  }
}

void CCollectedEntity::Step(int elapsedMs) {
  if (trashPath_) {
    StepTrash(elapsedMs);
    return;
  }
  mtCCollectedEntity::Step(elapsedMs);
  if (isLostAndFound_ && HasTracks()) Darken();
}

void CCollectedEntity::Finish() {
  if (trashPath_) {
    FinishTrash();
  } else {
    mtCCollectedEntity::Finish();
  }
  CGameSpecificEntityManager::Current()->RecountBonusItems();
}

void CCollectedEntity::StartTrash() {
  CheckTrashAchievements();
  const TVec2 start = ToVec2(GetEntityPosition(GetEntity()));
  const TVec2 bin = CGameSpecificEntityManager::Current()->GetRecycleBinPosition();
  const float distanceFactor = kTrashPace.GetDistanceFactor(start, bin);
  SetDuration(kTrashPace.GetDuration(distanceFactor));
  spin_ = kUsualTrashSpin * distanceFactor;
  trashPath_.emplace(start, bin, static_cast<float>(GetDuration()));
  GetEntity().Sprite().SetDrawOrder(mtCEntityGroup::kEffectDrawOrder);
  PlayConfiguredEffect("sfxCollectTrash");
}

void CCollectedEntity::StepTrash(int elapsedMs) {
  mtCSpriteComponent& sprite = GetEntity().Sprite();
  sprite.SetPosition(ToPoint(trashPath_->Advance(elapsedMs)));
  sprite.SetRotation(spin_ * static_cast<float>(GetElapsed()) / static_cast<float>(GetDuration()));
}

void CCollectedEntity::FinishTrash() {
  GetEntity().Sprite().SetPosition(ToPoint(trashPath_->GetStartPoint()));
  GetEntity().Sprite().SetRotation(0.0f);
  CGameSpecificEntityManager::Current()->RattleRecycleBin();
}

void CCollectedEntity::StartLostAndFound() {
  CheckLostAndFoundAchievements(GetEntity());
  isLostAndFound_ = true;
  auto* trail = GetEntity().GetComponent<mtCCollectionTrailComponent>();
  if (!trail) return;

  const TString name = GetEntityDisplayName(GetEntity());
  const mtPoint entry = GetList().GetEntryPosition(name);
  const float distanceFactor = kTrailPace.GetDistanceFactor(ToVec2(GetEntityPosition(GetEntity())), ToVec2(entry));
  trail->StartTrailEffect(mtCCollectionTrailComponent::kTrailScript);
  trail->FlyTo(entry, kTrailPace.GetDuration(distanceFactor), FncCollectionCompleteAction{&GetList(), name});
  trail->SetTrailParent(GetRootWindow()->GetSprite());
  CreateTracks(kDarkenMs);
  PlayConfiguredEffect("sfxCollectLostFound");
}

/// Turns the framework's swelling and fading into a fade to black.
void CCollectedEntity::Darken() {
  const float brightness = GetAlpha();
  GetEntity().Sprite().SetColour(CreateColour(brightness, brightness, brightness, 1.0f));
  GetEntity().Sprite().SetScale(1.0f);
}
