#pragma once

#include "framework/core/gui/windowelement.h"
#include "framework/core/particles/particleoperatorfactory.h"
#include "framework/entities/componentfactory.h"
#include "framework/entities/entityfactory.h"
#include "framework/hiddenobject/menus/menufactory.h"
#include "framework/hiddenobject/scoremanager.h"

/// Creates and fills the factories of a game. A title's mtCGame::CreateFactories calls it with its own classes.
template <typename EntityFactory, typename MenuFactory, typename WindowElementFactory, typename ScoreManager>
void CreateGameFactories() {
  gComponentFactory.Create().RegisterComponents();
  gEntityFactory.Create<EntityFactory>();
  gScreenFactory.Create<MenuFactory>().RegisterStandardMenus();
  gWindowElementFactory.Create<WindowElementFactory>().RegisterWindowElements();
  CreateParticleOperatorFactory();
  gScoreManager.Create<ScoreManager>().LoadScoreValues();
}
