#include "framework/hiddenobject/menus/inplay/collectinventoryscreen.h"

#include "framework/entities/components/collectables.h"
#include "framework/entities/entity.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/platform/files/file.h"

void mtCHOGCollectInventoryScreen::BindControls() {
  BindAction("CollectInventoryDoneButton", [this] { Close(); });
}

void mtCHOGCollectInventoryScreen::ShowItem(const mtCHOGEntity& entity) {
  const auto* component = entity.GetComponent<mtCInventoryComponent>();
  if (!component) return;
  const TString item = component->GetItemName();
  const TString large = GetInventoryIconName(item + "B");
  SetControlImage("CollectInventoryItemGraphic", FileExists(large) ? large : GetInventoryIconName(item));
  SetControlTextFromTable("CollectInventoryTxt", "collect-" + item);
}
