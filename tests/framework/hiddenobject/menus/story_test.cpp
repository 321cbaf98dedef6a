#include "framework/core/game.h"
#include "framework/core/gui/widgets/moviepanel.h"
#include "framework/core/random.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/hintdialogue.h"
#include "framework/hiddenobject/menus/inplay/moviepanel.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"
#include "support/menufixture.h"
#include "support/theoramovie.h"

namespace {

using Story = support::MenuTest;
using Reward = support::MenuTest;

constexpr const char* kNextLine = "ConversatoinPanleDoneButton";

TEST_F(Story, ConversationShowsEachSpeakerWhileTheSceneWaits) {
  strings.insert({{"xc1m1", "One"}, {"xc2m2", "Two"}, {"xc1m3", "Three"}, {"xc25m4", "Four"}, {"xc26m5", "Never"}});
  WriteAsset("audio/speech/xc2m2.ogg", "");
  LaunchInto("camp");
  EXPECT_FALSE(ConversationExists("y"));
  ASSERT_TRUE(ConversationExists("x"));

  OpenConversation("x");
  EXPECT_TRUE(gGame->GetLevel()->IsPaused());
  EXPECT_EQ(TextOf("ConvTxt"), "One");
  EXPECT_TRUE(ShowsPicture("MugShot", "gui/conversation/character1F.png"));
  ClickOn(kNextLine);
  EXPECT_EQ(TextOf("ConvTxt"), "Two");
  EXPECT_TRUE(ShowsPicture("MugShot", "gui/conversation/character2.png"));
  EXPECT_EQ(TimesPlayed("audio/speech/xc2m2.ogg"), 1);

  Sound().voiceStops = 0;
  gProfileData->SetBool(ProfileKey::kMaleCharacter, true);
  ClickOn(kNextLine);
  EXPECT_EQ(Sound().voiceStops, 1);
  EXPECT_TRUE(ShowsPicture("MugShot", "gui/conversation/character1M.png"));
  ClickOn(kNextLine);
  EXPECT_EQ(TextOf("ConvTxt"), "Four");
  EXPECT_FALSE(IsWindowShown("MugShot"));
  ClickOn(kNextLine);
  EXPECT_FALSE(IsOpen("ConversationPanel"));
  EXPECT_FALSE(gGame->GetLevel()->IsPaused());

  OpenConversation("y");
  EXPECT_FALSE(IsOpen("ConversationPanel"));
}

TEST_F(Story, AConversationGoesOnPastTheLinesThatItLacksAndNamesThem) {
  strings.insert({{"xc1m1", "One"},
                  {"xc1m3", "Three"},
                  {"xc2m6", "Six"},
                  {"zc3m2", "Late"},
                  {"wc1m1", "Near"},
                  {"wc4m60", "Far"},
                  {"wc1m055", "Padded"}});
  LaunchInto("camp");
  std::vector<std::string> said;
  for (const char* name : {"x", "z", "w"}) {
    ASSERT_TRUE(ConversationExists(name)) << name;
    OpenConversation(name);
    for (int presses = 0; presses < 5 && IsOpen("ConversationPanel"); ++presses) {
      said.push_back(TextOf("ConvTxt").Str());
      ClickOn(kNextLine);
    }
    EXPECT_FALSE(IsOpen("ConversationPanel")) << name;
  }
  EXPECT_THAT(said, testing::ElementsAre("One", "Three", "Six", "Late", "Near"));
  EXPECT_THAT(Log(), testing::ContainsRegex("ERROR: strings.xml:[0-9]+: the conversation x has no line 2, as no string "
                                            "from xc1m2 to xc25m2 exists, so it goes on with xc1m3"));
  EXPECT_THAT(Log(), testing::HasSubstr("the conversation x has no lines 4 to 5, as no string from xc1m4 to xc25m5 "
                                        "exists, so it goes on with xc2m6"));
  EXPECT_THAT(Log(), testing::HasSubstr("the conversation z has no line 1"));
  EXPECT_THAT(Log(), testing::Not(testing::ContainsRegex("conversation [xz] ends"))) << "an end as written is none";
  // Beyond the longest gap the conversation ends, and the lines it never reaches are named at the last line said.
  const TString near = TStringFormat::Format("%d", gStringTable->PlaceOf("wc1m1").line);
  EXPECT_THAT(Log(), testing::HasSubstr("ERROR: strings.xml:" + near.Str() +
                                        ": the conversation w ends after line 1, as no string from wc1m2 to wc25m59 "
                                        "exists, more lines in a row than a conversation may lack, so wc4m60 and "
                                        "the lines after it are never said"));
}

TEST_F(Story, OneHintDialogueShowsTheLatestRemark) {
  LaunchInto("camp");
  ShowHintDialogue("First");
  ShowHintDialogue("Second");
  EXPECT_EQ(TextOf("hintDialogueText"), "Second");
  EXPECT_FALSE(IsOtherModalOpen());
  CloseHintDialogue();
  EXPECT_FALSE(IsOpen("hintDialoguePanel"));
}

TEST_F(Story, MovieAndTutorialCanBeSkipped) {
  WriteAsset("movies/clip.ogv", support::EncodeMovie({.framesPerSecond = 1, .frameCount = 60}));
  WriteScene("school", "gui=gui/hud.txt, introMovie=movies/clip.ogv,",
             {"HDN-pen,-400,-200,0", "TUT-HDN-pen,0,0,0", "TUT-GUIHintButton,0,0,0"});
  strings["tut-HDN-pen"] = "Take the pen";
  LaunchInto("school");
  ASSERT_TRUE(IsOpen("MoviePanel"));
  ASSERT_TRUE(RunUntil([] { return IsWindowShown("MoviePanelSkipMovieButton"); }, 100));
  ClickOn("MoviePanelSkipMovieButton");
  EXPECT_FALSE(IsOpen("MoviePanel"));

  Wait(200);
  EXPECT_EQ(TextOf("TutorialDialogueTextBox"), "Take the pen");
  ClickOn("TuorialQuitButton");
  Wait(200);
  EXPECT_FALSE(IsOpen("TutorialDialogueWindow"));
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kTutorialSkipped));
}

TEST_F(Story, AMovieOffersItsSkipWhilePlayingHoweverDarkItIs) {
  // A night shot, too dark to tell from the black of a fade.
  WriteAsset("movies/clip.ogv",
             support::EncodeMovie({.framesPerSecond = 1, .frameCount = 4, .paint = [](int, int, int) {
                                     return support::YuvPixel{20};
                                   }}));
  LaunchToMainMenu();
  Open(mtCHOGMoviePanel::kLayout)->FindChild<mtCMoviePanel>("MoviePanelPanelBackground")->Play("movies/clip.ogv");
  std::string shown;
  for (int second = 0; second <= 6 && IsOpen("MoviePanel"); ++second) {
    RunFrame();
    shown += !IsOpen("MoviePanel") ? 'x' : IsWindowShown("MoviePanelSkipMovieButton") ? 's' : '-';
    gMovieList->Update(1000);  // Nothing else plays a movie outside a scene.
  }
  EXPECT_EQ(shown, "ssssx") << "one letter a second, from the first picture to the closing after the last";
}

TEST_F(Story, APickedUpItemIsPresentedAsLargeAsThereIsAPicture) {
  WriteScene("shed", "gui=gui/hud.txt,", {"PCK-awl1,-400,-200,0", "PCK-saw,-300,-200,0", "HDN-cup,0,0,0"});
  for (const char* icon : {"awl", "awlB", "saw"}) {
    WritePicture("inventoryIcons/" + std::string(icon) + ".png", 8, 8, kObjectColour);
  }
  strings.insert({{"collect-awl", "An awl"}, {"collect-saw", "A saw"}});
  LaunchInto("shed");
  const struct {
    const char *entity, *picture, *text;
  } kItems[] = {{"PCK-awl1", "inventoryIcons/awlB.png", "An awl"}, {"PCK-saw", "inventoryIcons/saw.png", "A saw"}};
  for (const auto& item : kItems) {
    ClickEntity(item.entity);
    ASSERT_TRUE(RunUntil([] { return IsOpen("CollectInventoryWindow"); }, 200));
    EXPECT_TRUE(ShowsPicture("CollectInventoryItemGraphic", item.picture));
    EXPECT_EQ(TextOf("CollectInventoryTxt"), item.text);
    ClickOn("CollectInventoryDoneButton");
    EXPECT_FALSE(IsOpen("CollectInventoryWindow"));
  }
}

TEST_F(Reward, DrawsJingleThenPictureFliesInAndTimesOut) {
  WriteSettings("rewardImageBase=prize,");
  for (const char* picture : {"prize1.png", "prize2.png", "prize3.png"}) WritePicture(picture, 8, 8, kObjectColour);
  LaunchInto("camp");
  SetRandomSeed(4);
  const uint32_t jingle = GameRandomGenerator::Draw() % 2 + 1;
  const uint32_t picture = GameRandomGenerator::Draw() % 3 + 1;
  SetRandomSeed(4);
  Sound().music = "scene.ogg";

  const mtCWindowRef screen(Open("gui/reward/reward.txt"));
  EXPECT_EQ(Sound().music, "");
  EXPECT_EQ(TimesPlayed("audio/sfx/congratulations" + std::to_string(jingle) + ".ogg"), 1);
  EXPECT_TRUE(ShowsPicture("RewardPanel", TStringFormat::Format("prize%d.png", picture)));

  const mtISpriteBase& panel = *FindWindow("RewardPanel")->GetSprite();
  RunFrame(500);
  EXPECT_EQ(panel.GetPosition().y, -384);
  EXPECT_NEAR(panel.GetScale(), 0.5f, 0.001f);
  OpenPauseMenu(GetRootWindow());
  RunFrame(4499);
  EXPECT_FALSE(IsOpen("PauseMenuWindow"));
  ASSERT_TRUE(screen);
  EXPECT_EQ(panel.GetPosition().y, 0);
  RunFrame(1);
  EXPECT_FALSE(screen);
}

TEST_F(Reward, SurvivesOddSettings) {
  WriteSettings("rewardNumSounds=0, rewardNumImages=-3, rewardTimeoutSecs=0, rewardSoundBase=cheer,");
  LaunchInto("camp");
  const mtCWindowRef screen(Open("gui/reward/reward.txt"));
  EXPECT_EQ(TimesPlayed("cheer1.ogg"), 1);
  EXPECT_TRUE(ShowsPicture("RewardPanel", "gui/graphics/panels/congrats1.png"));
  RunFrame();
  EXPECT_FALSE(screen);
}

}  // namespace
