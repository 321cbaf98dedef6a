#include "framework/hiddenobject/hud/collectedentity.h"

#include <algorithm>

#include "framework/entities/components/collectiontrailcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr float kFinalScale = 1.25f;

mtCCollectedEntity::FncCreator titleCreator;

}  // namespace

void mtCCollectedEntity::FncCollectionCompleteAction::operator()() const { list->Strike(displayName); }

void mtCCollectedEntity::SetCreator(FncCreator creator) { titleCreator = std::move(creator); }

std::unique_ptr<mtCCollectedEntity> mtCCollectedEntity::Create(mtCHOGEntity& entity, mtCShoppingList& list) {
  return titleCreator ? titleCreator(entity, list) : std::make_unique<mtCCollectedEntity>(entity, list);
}

mtCCollectedEntity::mtCCollectedEntity(mtCHOGEntity& entity, mtCShoppingList& list) : entity_(entity), list_(list) {
  entity.Sprite().SetVisible(true);
}

void mtCCollectedEntity::Start() {
  CreateTracks(durationMs_);
  auto* trail = entity_.GetComponent<mtCCollectionTrailComponent>();
  if (!trail) return;
  const TString name = GetEntityDisplayName(entity_);
  trail->SetTrailParent(mtCEntityManager::Current()->GetOverlaySprite());
  trail->StartTrailEffect(mtCCollectionTrailComponent::kTrailScript);
  trail->CarryPicture();
  trail->FlyTo(list_.GetEntryPosition(name), durationMs_, FncCollectionCompleteAction{&list_, name});
}

void mtCCollectedEntity::CreateTracks(int durationMs) {
  durationMs_ = durationMs;
  hasTracks_ = true;
  alphaTrack_ = scaleTrack_ = {};
  alphaTrack_.AddKey(0, 1.0f);
  alphaTrack_.AddKey(static_cast<uint32_t>(durationMs), 0.0f);
  scaleTrack_.AddKey(0, 1.0f);
  scaleTrack_.AddKey(static_cast<uint32_t>(durationMs), kFinalScale);
}

bool mtCCollectedEntity::Update(int elapsedMs) {
  elapsedMs_ += std::min(elapsedMs, durationMs_ - elapsedMs_);
  if (elapsedMs_ < durationMs_) {
    Step(elapsedMs);
    return false;
  }
  Finish();
  entity_.Sprite().SetVisible(false);
  return true;
}

void mtCCollectedEntity::Step(int /*elapsedMs*/) { ApplyTracks(elapsedMs_); }

void mtCCollectedEntity::Finish() { ApplyTracks(0); }

void mtCCollectedEntity::ApplyTracks(int timeMs) {
  if (!hasTracks_) return;
  const auto time = static_cast<uint32_t>(timeMs);
  entity_.Sprite().SetColour(CreateColour(1.0f, 1.0f, 1.0f, alphaTrack_.Evaluate(time)));
  entity_.Sprite().SetScale(scaleTrack_.Evaluate(time));
}
