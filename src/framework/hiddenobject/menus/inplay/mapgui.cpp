#include "framework/hiddenobject/menus/inplay/mapgui.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"
#include "framework/platform/files/file.h"

namespace {

constexpr const char* kInfoPanel = "GUIMapSceneInfoBg";

/// Empty when no scene is on offer.
TString GetOfferedScene() {
  const TString scene = gProfileData->GetString(ProfileKey::kMapNewLevel);
  return scene == mtCHOGMap::kNoMoreNewLevels ? TString() : scene;
}

void fncMapContinueAction() {
  const TString scene = GetOfferedScene();
  if (scene.HasText()) mtCHOGCore::Instance().GoToScene(ResolveSceneOverride(scene));
}

}  // namespace

mtCHOGMapGUI* mtCHOGMapGUI::Find() { return FindWindow<mtCHOGMapGUI>("mapGUI"); }

void mtCHOGMapGUI::BindControls() {
  BindAction("GUIMapOptionsButton", [this] { OpenPauseMenu(this); });
  BindAction("GUIMapContinueButton", fncMapContinueAction);
  BindAction("GUIMapClosePanelButton", [this] { ClosePanel(); });
  SetUpSceneInfo();
}

void mtCHOGMapGUI::SetUpSceneInfo() {
  const TString scene = GetOfferedScene();
  ShowControl("GUIMapContinueButton", scene.HasText());
  ShowControl(kInfoPanel, scene.HasText());
  if (scene.IsEmpty()) return;

  SetInputBlocking(true);
  const TString thumbnail = TStringFormat::Format("gui/mapHUD/mapThumbs/%s.png", scene);
  if (!FindChild("GUIMapSceneThumbnail") || !FileExists(thumbnail)) return;
  SetControlImage("GUIMapSceneThumbnail", thumbnail);
  SetControlTextFromTable("GUIMapSceneNameText", scene);
  SetControlTextFromTable("GUIMapSceneDescriptionText", scene + "-desc");
}

void mtCHOGMapGUI::ClosePanel() {
  ShowControl(kInfoPanel, false);
  SetInputBlocking(false);
}

bool mtCHOGMapGUI::OpenScenePopup(const mtPoint& marker, const TString& scene) {
  ClosePanel();
  auto* popup = dynamic_cast<mtCHOGScenePopupMenu*>(LoadLayout("gui/mapHUD/scenePopup/scenePopup.txt", true, this));
  if (popup) popup->Show(marker, scene);
  return popup != nullptr;
}
