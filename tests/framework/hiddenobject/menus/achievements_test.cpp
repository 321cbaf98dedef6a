#include <algorithm>

#include "framework/core/gui/widgets/panel.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/achievementtable.h"
#include "framework/hiddenobject/menus/inplay/achievementsscreen.h"
#include "framework/platform/sprites/sprite.h"
#include "support/colours.h"
#include "support/menufixture.h"

namespace {

constexpr const char* kBubble = "mapRollOverDialoguePanel";

class Achievements : public support::MenuTest {
 protected:
  Achievements() {
    WriteAsset("badges.txt", "badge0=gui/won, badge1=gui/unwon,");
    // The left half is transparent.
    WritePicture("badge.png", 40, 40, [](int x, int /*y*/) { return x < 20 ? 0 : kRed; });
    WritePicture("white.png", 1024, 100, 0xFFFFFFFF);
    strings.insert({{"badge0Text", std::string(27, 'i')}, {"badge1Text", std::string(60, 'i')}});
    LaunchInto("camp");
    gAchievementTable.Create([](const TString&) {}).LoadTexts("badges.txt");
    gProfileData->AddAchievement("won");
  }
  ~Achievements() override { gAchievementTable.Destroy(); }

  mtCWindow* OpenBadges() {
    mtCWindow* screen = LoadLayoutText(
        "styleDefine=badge { image=badge.png hitMap=1 } mtCAchievementsScreen Panel image=white.png } "
        "Panel styleUse=badge name=badge0 } Panel styleUse=badge name=badge1 xPos=480 } "
        "Panel styleUse=badge name=badge2 xPos=100 } Panel styleUse=badge name=badge4 xPos=200 } }");
    dynamic_cast<mtCAchievementsScreen&>(*screen).ShowPage("badge");
    return screen;
  }

  /// As another screen would own it.
  mtCWindow* OpenBubble() {
    return LoadLayoutText(
        "Panel name=mapRollOverDialoguePanel image=badge.png TextBox name=rollOverText lineSize=16 width=200 } }",
        false);
  }

  /// The bubble stretches its picture, so its size is found by feeling for the edges.
  static void ExpectBubbleSize(int width, int height) {
    const auto* bubble = FindWindow<mtCPanel>(kBubble);
    const auto covers = [bubble](int x, int y) {
      return bubble->GetImageSprite()->HitTest(bubble->GetScreenPosition() + mtPoint(x, y), 0);
    };
    EXPECT_TRUE(covers(width / 2 - 1, height / 2 - 1));
    EXPECT_FALSE(covers(width / 2 + 1, 0));
    EXPECT_FALSE(covers(0, height / 2 + 1));
  }
};

TEST_F(Achievements, LockedBadgesAreSilhouettes) {
  OpenBadges();
  RunFrame();
  EXPECT_EQ(ScenePixel({10, 0}), kRed);
  for (const int x : {490, 110}) {
    EXPECT_NEAR(ScenePixel({x, 0}) >> 16 & 0xFF, 191, 2) << x;
    EXPECT_NEAR(ScenePixel({x, 0}) & 0xFF, 191, 2) << x;
  }
  EXPECT_EQ(ScenePixel({210, 0}), kRed) << "The page ends at a gap in the numbers";
}

TEST_F(Achievements, OnlyAnUnlockedBadgeShowsItsLabel) {
  for (const auto& [badge, shown] : {std::pair{"badge0", true}, {"badge1", false}}) {
    WriteAsset("badges.txt", std::string("medal0=") + gAchievementTable->GetText(badge).Str() + ",");
    gAchievementTable->LoadTexts("badges.txt");
    mtCWindow* screen = LoadLayoutText(
        "mtCAchievementsScreen width=1024 height=768 fadeAlphaPercentage=100 Panel name=medal0 "
        "TextBox name=medal0Txt text=ok colour=ff0000ff lineSize=80 width=300 height=80 } } }");
    dynamic_cast<mtCAchievementsScreen&>(*screen).ShowPage("medal");
    RunFrame();
    const std::vector<uint32_t> pixels = ReadPixels();
    EXPECT_EQ(std::ranges::count(pixels, 0xFFFFFFFF) > 0, shown);
    EXPECT_EQ(std::ranges::count(pixels, kRed), 0);
    gWindowManager->CloseWindow(screen);
  }
}

TEST_F(Achievements, BubbleExplainsTheBadgeUnderThePointer) {
  const mtCWindow* bubble = OpenBubble();
  OpenBadges();
  HoverAt({-10, 0});
  EXPECT_FALSE(bubble->IsVisible());

  HoverAt({5, 0});
  HoverAt({15, 10});
  EXPECT_TRUE(bubble->IsVisible());
  EXPECT_EQ(bubble->GetPosition(), mtPoint(5, -20));
  EXPECT_EQ(TextOf("rollOverText"), Text("badge0Text"));
  ExpectBubbleSize(306, 80);

  HoverAt({490, 0});
  EXPECT_EQ(bubble->GetPosition(), mtPoint(512 - 100 - 3, -20));
  ExpectBubbleSize(264, 144);
}

TEST_F(Achievements, BubbleOfAnotherScreenIsHiddenOnClosingAndMayGoFirst) {
  mtCWindow* bubble = OpenBubble();
  mtCWindow* screen = OpenBadges();
  HoverAt({5, 0});
  gWindowManager->CloseWindow(screen);
  EXPECT_FALSE(bubble->IsVisible());

  screen = OpenBadges();
  gWindowManager->CloseWindow(bubble);
  HoverAt({6, 0});
  gWindowManager->CloseWindow(screen);
}

TEST_F(Achievements, ShippedScreenExplainsEveryBadge) {
  dynamic_cast<mtCAchievementsScreen&>(*Open("gui/achievements/achievements.txt")).ShowPage("achievement");
  for (int number = 0; number < 20; ++number) {
    const TString badge = TStringFormat::Format("achievement%d", number);
    HoverAt(FindWindow(badge)->GetScreenPosition());
    EXPECT_EQ(TextOf("rollOverText"), Text(badge + "Text"));
  }
  ClickOn("AchievementsScreenDoneButton");
  EXPECT_FALSE(IsOpen("AchievementsScreenWindow"));
}

}  // namespace
