#include "framework/hiddenobject/shop/ingameshop.h"

#include <algorithm>

#include "framework/core/gui/widgets/button.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/shop/catalogueparser.h"
#include "framework/hiddenobject/shop/shopitempopup.h"
#include "framework/platform/system/stringtable.h"

namespace {

/// Far more than fit on a screen.
constexpr int kMostButtons = 256;

}  // namespace

void mtCHOGInGameShop::ReadAttributes(const KeyValueTable& attributes) {
  mtCWindow::ReadAttributes(attributes);
  firstButtonPosition_ = {GetTableInt(attributes, "firstButtonPosX", 0), GetTableInt(attributes, "firstButtonPosY", 0)};
  buttonStep_ = {GetTableInt(attributes, "buttonPosIncX", 0), GetTableInt(attributes, "buttonPosIncY", 0)};
  buttonCount_ = std::clamp(GetTableInt(attributes, "maxNumButtons", 0), 0, kMostButtons);
  catalogueFile_ = GetTableString(attributes, "catalogue");
  const TString formatLabel = GetTableString(attributes, "currencyFormatStr");
  currencyFormat_ = formatLabel.IsEmpty() ? "%d" : gStringTable->GetString(formatLabel);
}

void mtCHOGInGameShop::BindControls() {
  if (!catalogue_) {
    LoadCatalogue();
    CreateItemButtons();
  }
  BindNavigationButtons();
  ShowLevel(*catalogue_);
  UpdateMoneyText();
}

void mtCHOGInGameShop::LoadCatalogue() { catalogue_ = mtCCatalogueParserVarTable().Parse(catalogueFile_); }

void mtCHOGInGameShop::CreateItemButtons() {
  // A button can only swap pictures that it has, so even a spare one starts with an icon.
  const TString icon = catalogue_->CountChildren() > 0 ? catalogue_->GetChild(0)->GetIconFile() : TString();
  mtPoint position = firstButtonPosition_;
  for (int index = 0; index < buttonCount_; ++index, position += buttonStep_) {
    const TString name = TStringFormat::Format("itemButton%d", index);
    buttons_.push_back(gWindowManager->CreateButton(name, icon, icon, position, *this));
    buttons_.back()->SetAction([this, index] { OnItemPressed(index); });
  }
}

void mtCHOGInGameShop::BindNavigationButtons() {
  BindAction("ShopMenuBackButton", [this] { Back(); });
  BindAction("ShopMenuScrollLeftButton", [this] { Scroll(-1); });
  BindAction("ShopMenuScrollRightButton", [this] { Scroll(1); });
}

void mtCHOGInGameShop::UpdateMoneyText() {
  SetControlText("ShopMenuMoneyText", FormatCurrency(gProfileData->GetInt(ProfileKey::kVirtualCurrency)));
}

void mtCHOGInGameShop::ShowLevel(const mtIShopEntry& level) {
  level_ = &level;
  scrollOffset_ = 0;
  RefreshButtons();
}

void mtCHOGInGameShop::RefreshButtons() {
  int index = scrollOffset_;
  for (mtCButton* button : buttons_) {
    const mtIShopEntry* entry = level_->GetChild(index++);
    if (entry) button->SetImages(entry->GetIconFile(), entry->GetIconFile());
    button->SetVisible(entry != nullptr);
  }
}

void mtCHOGInGameShop::OnItemPressed(int button) {
  const mtIShopEntry* entry = level_->GetChild(scrollOffset_ + button);
  if (const auto* item = dynamic_cast<const mtCShopItem*>(entry)) {
    auto* popup = dynamic_cast<mtCHOGShopItemPopup*>(LoadLayout(mtCHOGShopItemPopup::kLayout, true, this));
    if (popup) popup->SetItem(*item);
  } else if (entry) {
    ShowLevel(*entry);
  }
}

void mtCHOGInGameShop::Scroll(int direction) {
  const int lastOffset = std::max(level_->CountChildren() - buttonCount_, 0);
  scrollOffset_ = std::clamp(scrollOffset_ + direction, 0, lastOffset);
  RefreshButtons();
}

void mtCHOGInGameShop::Back() {
  if (const mtIShopEntry* parent = level_->GetParent()) {
    ShowLevel(*parent);
  } else {
    Close();
  }
}
