#include "framework/entities/entityfactory.h"

#include "framework/entities/componentfactory.h"
#include "framework/entities/components/animatingspritecomponent.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/collectiontrailcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/particlecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/minigames/flipsawcomponent.h"
#include "framework/minigames/jigsawcomponent.h"
#include "framework/minigames/jigsawcutter.h"
#include "framework/minigames/jointhedotscomponent.h"
#include "framework/minigames/pairscomponent.h"
#include "framework/minigames/rotatecomponent.h"
#include "framework/minigames/sparklecomponent.h"
#include "framework/minigames/spotthediffcomponent.h"

namespace {

template <typename... Components>
std::vector<mtTypeId> With() {
  return {Components::GetTypeId()...};
}

template <typename Collectable>
std::vector<mtTypeId> Listed() {
  return With<Collectable, mtCCollectionTrailComponent, mtCCollectionListComponent>();
}

template <typename Piece>
std::vector<mtTypeId> Sparkling() {
  return With<Piece, mtCMinigameSparkleComponent>();
}

}  // namespace

mtCHOGEntityFactory::mtCHOGEntityFactory()
    : componentsByPrefix_{
          {"HDN-", Listed<mtCHiddenComponent>()},
          {"REQ-", Listed<mtCHiddenComponent>()},
          {"PCK-", Listed<mtCInventoryComponent>()},
          {"TSK-", Listed<mtCLockComponent>()},
          {"BNSL-", Listed<mtCBonusComponent>()},
          {"BNS-", With<mtCBonusComponent, mtCCollectionTrailComponent>()},
          {"HOT-", With<mtCHotComponent>()},
          {"TUT-", With<mtCTutorialComponent>()},
          {"NAV-", With<mtCNavigationComponent>()},
          {"SUB-", With<mtCSubSceneComponent>()},
          {"ANM-", With<mtCAnimatingSpriteComponent>()},
          {"PFX-", With<mtCParticleComponent>()},
          {"JGC-", With<mtCJigsawComponentCutter>()},
          {"JIG-", Sparkling<mtCJigsawComponent>()},
          {"ROT-", Sparkling<mtCRotateComponent>()},
          {"FLP-", Sparkling<mtCFlipsawComponent>()},
          {"DIF-", Sparkling<mtCSpotTheDiffComponent>()},
          {"PRS-", Sparkling<mtCPairsComponent>()},
          {"JTD-", With<mtCJoinTheDotsComponent>()},
      } {}

std::unique_ptr<mtCHOGEntity> mtCHOGEntityFactory::CreateEmptyEntity() const {
  return std::make_unique<mtCHOGEntity>();
}

std::unique_ptr<mtCHOGEntity> mtCHOGEntityFactory::CreateEntity(const TString& name) const {
  for (const auto& [prefix, components] : componentsByPrefix_) {
    if (name.StartsWith(prefix)) return BuildEntity(components);
  }
  return BuildEntity({});
}

TString mtCHOGEntityFactory::FindPrefixInOtherCapitals(const TString& name) const {
  const TString lowered = name.Lowered();
  TString found;
  for (const auto& [prefix, components] : componentsByPrefix_) {
    if (name.StartsWith(prefix)) return {};
    if (lowered.StartsWith(prefix.Lowered())) found = prefix;
  }
  return found;
}

std::unique_ptr<mtCHOGEntity> mtCHOGEntityFactory::BuildEntity(std::span<const mtTypeId> components) const {
  std::vector<mtTypeId> ids = With<mtCNameComponent, mtCSpriteComponent>();
  ids.insert(ids.end(), components.begin(), components.end());
  auto entity = CreateEmptyEntity();
  for (const mtTypeId id : ids) {
    if (auto component = gComponentFactory->Create(id, *entity)) entity->AddComponent(std::move(component));
  }
  return entity;
}
