#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/shop/ingameshop.h"
#include "framework/hiddenobject/shop/purchasemanager.h"
#include "framework/hiddenobject/shop/shopitempopup.h"
#include "support/menufixture.h"

namespace {

using TStringFormat::Format;

constexpr const char* kLeft = "ShopMenuScrollLeftButton";
constexpr const char* kRight = "ShopMenuScrollRightButton";
constexpr const char* kBack = "ShopMenuBackButton";
constexpr const char* kGoods = "abcdefgh";

/// Sells a, b, the category c with h in it, and d to g. Everything costs 30.
class Shop : public support::MenuTest {
 protected:
  Shop() {
    std::string catalogue = "largeImageFilesBase=large-, entry2type=category, entry2categoryFile=c.txt,";
    for (int entry = 0; kGoods[entry] != '\0'; ++entry) {
      const std::string name(1, kGoods[entry]);
      WritePicture(name + ".png", 40, 40, kObjectColour);
      if (name == "c" || name == "h") continue;
      catalogue += Format("entry%1%type=item, entry%1%itemName=%2%, entry%1%itemCost=30, entry%1%purchaseAction=give,",
                          entry, name)
                       .Str();
    }
    WriteAsset("gui/shopMenu/catalogue.txt", catalogue);
    WriteAsset("c.txt", "categoryName=c, entry0type=item, entry0itemName=h,");
    WritePicture("large-b.png", 80, 80, kObjectColour);
    strings.insert({{"shopItem_b", "Boots"}, {"shopDesc_b", "Stout"}});
    LaunchInto("camp");
    gPurchaseManager.Create();
  }
  ~Shop() override { gPurchaseManager.Destroy(); }

  void OpenShop(int money) {
    gProfileData->SetInt(ProfileKey::kVirtualCurrency, money);
    Open("gui/shopMenu/shopMenu.txt");
  }

  static std::string Shelf() {
    std::string shelf;
    for (int button = 0; IsWindowShown(Format("itemButton%d", button)); ++button) {
      for (const char name : std::string_view(kGoods)) {
        if (ShowsPicture(Format("itemButton%d", button), Format("%c.png", name))) shelf += name;
      }
    }
    return shelf;
  }

  static int Money() { return gProfileData->GetInt(ProfileKey::kVirtualCurrency); }
  static TString Price(int amount) { return Format(Text("shopCurrency"), amount); }
};

TEST_F(Shop, ScrollsAndDescendsWithinItsCatalogue) {
  OpenShop(0);
  const std::pair<const char*, const char*> kSteps[] = {
      {kLeft, "abc"}, {kRight, "bcd"}, {kRight, "cde"},      {kRight, "def"}, {kRight, "efg"}, {kRight, "efg"},
      {kLeft, "def"}, {kLeft, "cde"},  {"itemButton0", "h"}, {kRight, "h"},   {kBack, "abc"},
  };
  for (const auto& [button, shelf] : kSteps) {
    ClickOn(button);
    EXPECT_EQ(Shelf(), shelf) << button;
  }
  ClickOn(kBack);
  EXPECT_FALSE(IsOpen("ShopMenuWindow"));
}

TEST_F(Shop, PresentsAnItemButSellsNothingWithoutAnAction) {
  OpenShop(100);
  EXPECT_EQ(TextOf("ShopMenuMoneyText"), Price(100));
  ClickOn(kRight);
  ClickOn("itemButton0");
  EXPECT_TRUE(ShowsPicture("ShopItemCloseupImage", "large-b.png"));
  EXPECT_EQ(TextOf("ShopItemNameText"), "Boots");
  EXPECT_EQ(TextOf("ShopItemDescriptionText"), "Stout");
  EXPECT_EQ(TextOf("ShopItemPriceText"), Price(30));
  EXPECT_TRUE(Price(30).Contains("30"));

  ClickOn("ShopItemBuyButton");
  EXPECT_EQ(Money(), 100);
  ClickOn("ShopItemBackButton");
  EXPECT_FALSE(IsOpen("ShopItemWindow"));
}

TEST_F(Shop, ChargesForWhatAnActionHandsOverWhileTheMoneyLasts) {
  struct Give : mtIPurchaseAction {
    bool Run(const mtCShopItem& item) override {
      gProfileData->AddInt(item.GetName(), 1);
      return true;
    }
  };
  gPurchaseManager->RegisterAction("give", std::make_unique<Give>());
  OpenShop(60);
  ClickOn("itemButton1");
  for (const int left : {30, 0, 0}) {
    ClickOn("ShopItemBuyButton");
    EXPECT_EQ(Money(), left);
    EXPECT_EQ(TextOf("ShopMenuMoneyText"), Price(left));
  }
  EXPECT_EQ(gProfileData->GetInt("b"), 2);
}

TEST_F(Shop, WithoutACatalogueOrACurrencyShowsBareNumbers) {
  gProfileData->SetInt(ProfileKey::kVirtualCurrency, 7);
  LoadLayoutText("mtCHOGInGameShop maxNumButtons=2 TextBox name=ShopMenuMoneyText lineSize=16 } }");
  EXPECT_EQ(TextOf("ShopMenuMoneyText"), "7");
  EXPECT_TRUE(IsOpen("itemButton1"));
  EXPECT_FALSE(IsWindowShown("itemButton0"));

  const mtCShopItem item("b", "b.png", "large-b.png", {30, "", "", ""});
  dynamic_cast<mtCHOGShopItemPopup&>(*Open(mtCHOGShopItemPopup::kLayout)).SetItem(item);
  EXPECT_EQ(TextOf("ShopItemPriceText"), "30");
  ClickOn("ShopItemBackButton");
}

}  // namespace
