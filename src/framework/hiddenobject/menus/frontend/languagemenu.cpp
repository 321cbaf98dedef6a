#include "framework/hiddenobject/menus/frontend/languagemenu.h"

#include "framework/platform/system/stringtable.h"

namespace {

constexpr int kSwitchMode = 2;

}  // namespace

void mtCHOGLanguageMenu::BindControls() {
  BindAction("LangEngButton", [this] { Choose(Language::kEnglish); });
  BindAction("LangFrButton", [this] { Choose(Language::kFrench); });
}

void mtCHOGLanguageMenu::Choose(Language language) {
  gStringTable->SetLanguage(static_cast<int>(language), kSwitchMode);
  Close();
}
