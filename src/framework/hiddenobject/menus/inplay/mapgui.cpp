#include "framework/hiddenobject/menus/inplay/mapgui.h"

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"
#include "framework/platform/files/file.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texture.h"

namespace {

constexpr const char* kInfoPanel = "GUIMapSceneInfoBg";

/// Empty when no scene is on offer.
TString GetOfferedScene() { return mtCHOGMap::GetOfferedStop(); }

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
  SetControlTextFromTable("GUIMapSceneNameText", scene);
  SetControlTextFromTable("GUIMapSceneDescriptionText", scene + "-desc");
  ShowThumbnail(scene);
}

/// A missing thumbnail leaves the layout's picture. One of another size than the panel's is fitted to it, so that it
/// stays off the text beside it.
void mtCHOGMapGUI::ShowThumbnail(const TString& scene) {
  auto* panel = FindChild<mtCPanel>("GUIMapSceneThumbnail");
  if (!panel) return;
  const TString thumbnail = TStringFormat::Format("gui/mapHUD/mapThumbs/%s.png", scene);
  if (!FileExists(thumbnail)) {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, {thumbnail},
                               TStringFormat::Format("the thumbnail of %s, which the map shows for the next stop, is "
                                                     "missing",
                                                     scene));
    return;
  }
  panel->SetImage(thumbnail);
  const std::shared_ptr<mtISprite>& picture = panel->GetImageSprite();
  const mtPoint box(panel->GetWidth(), panel->GetHeight());
  const mtPoint size(picture->GetTexture()->GetWidth(), picture->GetTexture()->GetHeight());
  if (box.x <= 0 || box.y <= 0 || size.x <= 0 || size.y <= 0 || size == box) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kWarning, {thumbnail},
                             TStringFormat::Format("the thumbnail is %d by %d pixels, where the map's panel has room "
                                                   "for %d by %d; it is scaled to fit",
                                                   size.x, size.y, box.x, box.y));
  picture->SetScaleX(static_cast<float>(box.x) / static_cast<float>(size.x));
  picture->SetScaleY(static_cast<float>(box.y) / static_cast<float>(size.y));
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
