#pragma once

#include <optional>

#include "framework/hiddenobject/menus/menu.h"

class mtISceneComponent;

/// The HUD of a mini-game: a help text, and buttons to skip, get a hint, pause and look at the finished jigsaw.
class mtCHOGMiniGameGUI final : public MenuClass<mtCHOGMiniGameGUI> {
 public:
  static constexpr const char* kTypeName = "mtCHOGMiniGameGUI";

  void SetHelpText(const TString& label);
  void HideHelpText();
  /// What the jigsaw popup shows; when empty, the picture of its layout.
  void SetReferencePicture(const TString& fileName) { referencePicture_ = fileName; }
  /// Where the popup's picture appears the next time.
  void SetPopupPosition(const mtPoint& position) { popupPosition_ = position; }
  /// Draws a held tool with the HUD.
  void AttachToolSprite(mtISceneComponent& tool);

  void BindControls() override;
  /// Shows the skip button only while there is a puzzle to skip.
  void Update(int elapsedMs) override;

 private:
  void ToggleJigsawPopup();

  TString referencePicture_;
  std::optional<mtPoint> popupPosition_;
};

/// Shows the finished jigsaw, and tells the HUD where the player has moved it.
class mtCJigsawPopupWindow final : public MenuClass<mtCJigsawPopupWindow> {
 public:
  static constexpr const char* kTypeName = "mtCJigsawPopupWindow";

  ~mtCJigsawPopupWindow() override;

  void Show(const TString& picture, const std::optional<mtPoint>& position);

  void BindControls() override;
};
