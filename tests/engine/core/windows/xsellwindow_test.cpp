#include "windowfixture.h"

namespace FH50 {
namespace {

class XSellWindow : public WindowFixture {
 protected:
  static void OpenShop() {
    OpenDialog(R"(SetStyle{w = 41, h = 20}, XSellWindow{x = 100, w = 500, h = 500, autoexpand = true,
      Text{name = 'descrip1'}, Text{name = 'descrip2'}, Text{name = 'descrip3'}, Text{name = 'centertext2'},
      Button{name = 'xsellbutton1', x = 200, y = 50}, Button{name = 'xsellbutton3'}, Button{name = 'gamesite'}})");
    Lua("SetupXSell()");
  }
};

TEST_F(XSellWindow, FillsItsSlotsAndOpensTheirLinks) {
  WriteAsset("xsell/xsell.xml", R"(<xsell>
    <gameinfo description="One" linktext="Try" color="ff00" link="https://example.org/1"/>
    <gameinfo description="Two"/>
    <sitelink link="https://example.org/"/><centertext text2="More games"/></xsell>)");
  OpenShop();
  EXPECT_EQ(Eval("GetLabel('descrip1')"), R"(One <u><font color="003cff"><a id='xsellbutton1'>Try</a></font></u>)");
  EXPECT_EQ(Eval("GetLabel('descrip2'), GetLabel('centertext2')"), "Two More games");
  EXPECT_EQ(Find("xsellbutton1").GetRect(), TRect(180, 40, 221, 60));
  EXPECT_TRUE(Find("gamesite").IsActive());
  EXPECT_FALSE(Find("descrip3").IsActive());
  EXPECT_FALSE(Find("xsellbutton3").IsActive());

  Lua("for number = -1, 9 do LaunchGameLink(number) end  PopModal('dialog')");
  RunFrame();
  Lua("SetupXSell()  LaunchGameLink(1)");
  std::vector<std::string> opened;
  for (const auto& command : launcher.started) opened.push_back(command.back());
  EXPECT_THAT(opened, testing::ElementsAre("https://example.org/", "https://example.org/1", "https://example.org/"));
}

TEST_F(XSellWindow, WithoutAFileEverySlotIsHidden) {
  OpenShop();
  EXPECT_FALSE(Find("descrip1").IsActive());
  EXPECT_EQ(Find("xsellbutton1").GetRect().left, 180);
}

}  // namespace
}  // namespace FH50
