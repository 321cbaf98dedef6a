#include "framework/hiddenobject/hud/hoggui.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"

void mtCHOGGUI::BindControls() {
  BindAction("GUIOptionsButton", [] { OpenPauseMenu(GetRootWindow()); });
  BindAction(mtCHintLocater::kButtonName, fncHintAction);
}

void mtCHOGGUI::AttachLists(mtCShoppingList& findList, mtCShoppingList& bonusList) {
  findList_ = &findList;
  bonusList_ = &bonusList;
  findList.ShowIn(FindChild("FindListPanel"));
  bonusList.AnchorAt(FindChild("lostAndFoundCount"));
}

bool mtCHOGGUI::IsEntityListed(const mtCHOGEntity& entity) const {
  return !findList_ || findList_->Contains(entity) || bonusList_->Contains(entity);
}

void mtCHOGGUI::Update(int elapsedMs) {
  if (!findList_) return;
  findList_->Update(elapsedMs);
  bonusList_->Update(elapsedMs);
}
