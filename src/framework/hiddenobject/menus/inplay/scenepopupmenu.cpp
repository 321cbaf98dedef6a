#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"

#include <algorithm>

#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/display/displaycontroller.h"

namespace {

constexpr int kDistanceFromAnchor = 150;

}  // namespace

void mtCHOGScenePopupMenu::BindControls() {
  BindAction("ScenePopupCancelButton", [this] { Close(); });
  BindAction("ScenePopupGoButton", [this] {
    mtCHOGCore::Instance().GoToScene(travelTarget_);
    Close();
  });
}

void mtCHOGScenePopupMenu::Show(const mtPoint& anchor, const TString& destination) {
  destination_ = destination;
  travelTarget_ = ResolveSceneOverride(destination);
  SetPosition({KeepOnScreen(anchor.x), anchor.y + (anchor.y >= 0 ? -kDistanceFromAnchor : kDistanceFromAnchor)});
  SetControlTextFromTable("ScenePopupDestintationText", destination);
  FillInfo();
}

int mtCHOGScenePopupMenu::KeepOnScreen(int x) {
  const mtCWindow* background = FindChild("ScenePopupBackground");
  const int limit = gDisplayController->GetSceneSize().x / 2 - (background ? background->GetWidth() / 2 : 0);
  return x < -limit ? -limit : std::min(x, limit);
}
