#include "title/game.h"

#include "framework/core/gamefactories.h"
#include "framework/hiddenobject/achievementtable.h"
#include "framework/hiddenobject/gamelevel.h"
#include "title/achievements/achievementeffectscreen.h"
#include "title/achievements/achievements.h"
#include "title/achievements/wildlifescreen.h"
#include "title/scene/collectedentity.h"
#include "title/scene/entityfactory.h"
#include "title/scene/entitymanager.h"
#include "title/score/scoremanager.h"
#include "title/screens/endscreengui.h"
#include "title/screens/gui.h"
#include "title/screens/roundscorewindow.h"
#include "title/screens/scenepopupmenu.h"

namespace {

class CGameSpecificHOGMenuFactory final : public mtCHOGMenuFactory {
 protected:
  void RegisterMenus() override {
    Register<CAchievementEffectScreen, CWildlifeScreen, CEndScreenGUI, CRoundScoreWindow, CGameSpecificGUI,
             CGameSpecificScenePopupMenu>();
  }
};

/// The title has no widgets of its own.
class CGameSpecificWindowElementFactory final : public mtCWindowElementFactory {};

class CGameSpecificGameLevel final : public mtCHOGGameLevel {
 protected:
  std::unique_ptr<mtCEntityManager> CreateEntityManager(const TString& sceneName,
                                                        const mtEntityManagerParams& params) override {
    return std::make_unique<CGameSpecificEntityManager>(sceneName, params);
  }
};

}  // namespace

CGameSpecificGame::CGameSpecificGame() {
  LoadAchievementMaps();
  mtCCollectedEntity::SetCreator(
      [](mtCHOGEntity& entity, mtCShoppingList& list) { return std::make_unique<CCollectedEntity>(entity, list); });
}

CGameSpecificGame::~CGameSpecificGame() {
  mtCCollectedEntity::SetCreator({});
  gAchievementTable.Destroy();
}

void CGameSpecificGame::CreateFactories() {
  CreateGameFactories<CGameSpecificEntityFactory, CGameSpecificHOGMenuFactory, CGameSpecificWindowElementFactory,
                      CGameSpecificScoreManager>();
}

std::unique_ptr<mtCHOGGameLevel> CGameSpecificGame::CreateGameLevel() {
  return std::make_unique<CGameSpecificGameLevel>();
}
