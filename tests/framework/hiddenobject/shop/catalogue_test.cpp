#include "framework/hiddenobject/shop/catalogueparser.h"
#include "support/platformfixture.h"

namespace {

class Catalogue : public support::PlatformTest {
 protected:
  void SetUp() override { ASSERT_TRUE(StartPlatform()); }

  std::unique_ptr<mtCShopCatalogue> Parse(const std::string& text) {
    WriteAsset("root.txt", text);
    return mtCCatalogueParserVarTable().Parse("root.txt");
  }

  static std::string Outline(const mtIShopEntry& entry) {
    std::string outline;
    for (int index = 0; const mtIShopEntry* child = entry.GetChild(index); ++index) {
      outline += (index > 0 ? " " : "") + child->GetName().Str();
      if (dynamic_cast<const mtCShopCategory*>(child)) outline += "(" + Outline(*child) + ")";
    }
    return outline;
  }
};

TEST_F(Catalogue, DerivesNamesFromThePrefixesOfEachFile) {
  WriteAsset("tools.txt", "categoryName=tools, entry0type=item, entry0itemName=saw, entry0itemCost=free,");
  const auto root = Parse(
      "iconFilesBase=small/, largeImageFilesBase=big/, entry0type=category, entry0categoryFile=tools.txt,"
      "entry1type=item, entry1itemName=hat, entry1itemCost=12coins, entry1purchaseAction=wear,"
      "entry1purchaseParam1=head, entry1purchaseParam2=jaunty,");

  const auto& hat = dynamic_cast<const mtCShopItem&>(*root->FindEntry("hat"));
  EXPECT_EQ(hat.GetIconFile(), "small/hat.png");
  EXPECT_EQ(hat.GetLargeImageFile(), "big/hat.png");
  EXPECT_EQ(hat.GetPurchase().cost, 12);
  EXPECT_EQ(hat.GetPurchase().action + hat.GetPurchase().parameter1 + hat.GetPurchase().parameter2, "wearheadjaunty");

  const auto& saw = dynamic_cast<const mtCShopItem&>(*root->FindEntry("saw"));
  EXPECT_EQ(saw.GetIconFile(), "saw.png");
  EXPECT_EQ(saw.GetPurchase().cost, 0);
  EXPECT_EQ(saw.GetParent()->GetIconFile(), "tools.png");
  EXPECT_EQ(saw.GetParent()->GetTitleKey(), "shopCat_tools");
}

TEST_F(Catalogue, CopesWithOddFiles) {
  WriteAsset("tools.txt", "categoryName=tools, entry0type=item, entry0itemName=saw,");
  WriteAsset("nameless.txt", "entry0type=item, entry0itemName=stray,");
  WriteAsset("hen.txt", "categoryName=hen, entry0type=category, entry0categoryFile=egg.txt,");
  WriteAsset("egg.txt", "categoryName=egg, entry0type=category, entry0categoryFile=hen.txt,");
  const std::pair<const char*, const char*> kCases[] = {
      {"entry1type=item, entry1itemName=hat,", ""},
      {"entry0type=Item, entry0itemName=cap, entry1type=item, entry1itemName=hat,", "hat"},
      {"entry0type=category, entry0categoryFile=missing.txt,", "()"},
      {"entry0type=category, entry0categoryFile=nameless.txt,", "() stray"},
      {"entry0type=category, entry0categoryFile=tools.txt, entry1type=category, entry1categoryFile=tools.txt,",
       "tools(saw saw) tools()"},
      {"entry0type=category, entry0categoryFile=root.txt,", ""},
      {"entry0type=category, entry0categoryFile=hen.txt,", "hen(egg())"},
  };
  for (const auto& [text, outline] : kCases) EXPECT_EQ(Outline(*Parse(text)), outline) << text;
  EXPECT_NE(Log().find("hen.txt contains itself"), std::string::npos);
  EXPECT_EQ(mtCCatalogueParserVarTable().Parse("missing.txt")->CountChildren(), 0);
}

}  // namespace
