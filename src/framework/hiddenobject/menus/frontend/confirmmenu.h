#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// A yes-or-no question. Whoever opens it supplies the texts and the two answers.
class mtCHOGConfirmMenu final : public MenuClass<mtCHOGConfirmMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGConfirmMenu";
  static constexpr const char* kLayout = "gui/confirmMenu/confirmMenu.txt";

  /// Closing the dialog is up to the answers.
  void SetUp(const TString& title, const TString& message, const fncButtonAction& yes, const fncButtonAction& no) {
    SetControlText("ConfirmMenuTitle", title);
    SetControlText("ConfirmMenuMessage", message);
    BindAction("ConfirmYesButton", yes);
    BindAction("ConfirmNoButton", no);
  }

  void BindControls() override {}
};
