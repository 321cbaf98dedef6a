#include "framework/entities/componentfactory.h"

#include "framework/entities/components/acttriggercomponent.h"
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

void mtCHOGComponentFactory::RegisterComponents() {
  Register<mtCNameComponent, mtCSpriteComponent, mtCAnimatingSpriteComponent, mtCParticleComponent,
           mtCActTriggerComponent, mtCNavigationComponent, mtCSubSceneComponent>();
  Register<mtCHiddenComponent, mtCBonusComponent, mtCInventoryComponent, mtCLockComponent, mtCHotComponent,
           mtCTutorialComponent, mtCCollectionListComponent, mtCCollectionTrailComponent>();
  Register<mtCSpotTheDiffComponent, mtCPairsComponent, mtCJigsawComponent, mtCJigsawComponentCutter, mtCRotateComponent,
           mtCJoinTheDotsComponent, mtCFlipsawComponent, mtCMinigameSparkleComponent>();
}
