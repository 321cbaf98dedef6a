#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Hands a choice of language to the string table, for platforms whose table holds more than one.
class mtCHOGLanguageMenu final : public MenuClass<mtCHOGLanguageMenu> {
 public:
  static constexpr const char* kTypeName = "mtCHOGLanguageMenu";
  static constexpr const char* kLayout = "gui/layouts/menus/languageMenu.txt";

  void BindControls() override;

 private:
  enum class Language { kEnglish = 0, kFrench = 1 };

  void Choose(Language language);
};
