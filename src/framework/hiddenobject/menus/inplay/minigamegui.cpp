#include "framework/hiddenobject/menus/inplay/minigamegui.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/platform/sprites/emptysprite.h"

namespace {

constexpr const char* kHelpText = "GUIMinigameHelpText";
constexpr const char* kSkipButton = "GUIMinigameSkipButton";
constexpr const char* kPopupPicture = "JigsawPopupBackground";

void fncSkipAction() {
  if (mtCEntityManager* manager = mtCEntityManager::Current()) manager->SkipMiniGame();
}

}  // namespace

void mtCHOGMiniGameGUI::BindControls() {
  BindAction(kSkipButton, fncSkipAction);
  BindAction("GUIMinigameOptionsButton", [] { OpenPauseMenu(GetRootWindow()); });
  BindAction(mtCHintLocater::kButtonName, fncHintAction);
  BindAction("jigsawPopupButton", [this] { ToggleJigsawPopup(); });
}

void mtCHOGMiniGameGUI::Update(int /*elapsedMs*/) {
  // A solved puzzle has nothing left to skip.
  const mtCEntityManager* manager = mtCEntityManager::Current();
  ShowControl(kSkipButton, manager && manager->CanSkipMiniGame());
}

void mtCHOGMiniGameGUI::SetHelpText(const TString& label) {
  SetControlTextFromTable(kHelpText, label);
  ShowControl(kHelpText, true);
}

void mtCHOGMiniGameGUI::HideHelpText() { ShowControl(kHelpText, false); }

void mtCHOGMiniGameGUI::AttachToolSprite(mtISceneComponent& tool) { tool.AttachToParent(GetSprite()); }

void mtCHOGMiniGameGUI::ToggleJigsawPopup() {
  if (mtCWindow* open = FindWindow("JigsawPopupWindow")) {
    gWindowManager->CloseWindow(open);
    return;
  }
  mtCWindow* window = LoadLayout("gui/jigsawPanels/jigsawPopup.txt", false, this);
  if (auto* popup = dynamic_cast<mtCJigsawPopupWindow*>(window)) popup->Show(referencePicture_, popupPosition_);
}

mtCJigsawPopupWindow::~mtCJigsawPopupWindow() {
  const mtCWindow* picture = FindChild(kPopupPicture);
  auto* hud = FindWindow<mtCHOGMiniGameGUI>("miniGameGUI");
  if (picture && hud) hud->SetPopupPosition(picture->GetPosition());
}

void mtCJigsawPopupWindow::Show(const TString& picture, const std::optional<mtPoint>& position) {
  if (picture.HasText()) SetControlImage(kPopupPicture, picture);
  mtCWindow* panel = FindChild(kPopupPicture);
  if (panel && position) panel->SetPosition(*position);
}

void mtCJigsawPopupWindow::BindControls() {
  BindAction("JigsawPopupCloseButton", [this] { Close(); });
}
