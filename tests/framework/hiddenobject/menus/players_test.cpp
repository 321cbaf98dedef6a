#include <algorithm>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/sprites/textsprite.h"
#include "support/faultydisk.h"
#include "support/menufixture.h"

namespace {

class NewPlayer : public support::MenuTest {
 protected:
  /// Starts the game with the name in the field, and finds it saved, welcomed, ranked and listed, shown as `shown`.
  void StartAndLookAtEveryScreen(const TString& name, const TString& shown) {
    ClickOn("NewPlayerOkButton");
    ASSERT_TRUE(WaitForScene("camp"));
    EXPECT_EQ(gProfileManager->GetProfileName(0), name);

    gProfileData->SetInt(ProfileKey::kTotalScore, 9000);
    ClickOn("GUIOptionsButton");
    ClickOn("PauseQuitButton");
    FinishFade();
    EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains(shown));
    ClickOn("MainMenuHighScoresButton");
    EXPECT_EQ(TextOf("HighScoresName0"), shown);
    ClickOn("HighScoresCloseButton");
    ClickOn("MainMenuChoosePlayerButton");
    EXPECT_EQ(CaptionOf("ChoosePlayerProfile0"), shown);
  }
};

constexpr const char* kNameField = "NewPlayerTextField";
constexpr const char* kCursor = "NewPlayerCursor";

TEST_F(NewPlayer, TakesANameAndChoicesAndStartsTheGame) {
  LaunchToMainMenu({});
  EXPECT_EQ(CaptionOf(kNameField), Text("pleaseenteraname"));
  EXPECT_FALSE(IsWindowShown("NewPlayerOkButton"));
  EXPECT_FALSE(IsWindowShown("NewPlayerCancelButton"));

  TypeText(" A");
  EXPECT_TRUE(IsWindowShown("NewPlayerOkButton"));
  HitKey(host::Key::kBackspace);
  EXPECT_FALSE(IsWindowShown("NewPlayerOkButton"));
  TypeText("Abc\\ efghijklm");
  ClickOn(kNameField);
  EXPECT_EQ(CaptionOf(kNameField), "Abc efghijkl");

  ClickOn("NewPlayerRadioMale");
  EXPECT_TRUE(ShowsPicture("NewPlayerCharacterPanel", "gui/newPlayerMenu/character1M.png"));
  ClickOn("NewPlayerRadioFemale");
  EXPECT_TRUE(ShowsPicture("NewPlayerCharacterPanel", "gui/newPlayerMenu/character1F.png"));
  ClickOn("NewPlayerRadioMale");
  ClickOn("NewPlayerRadioChallenge");
  ClickOn("NewPlayerOkButton");
  EXPECT_FALSE(IsOpen("MainMenuWindow"));
  ASSERT_TRUE(WaitForScene("camp"));
  EXPECT_EQ(gProfileManager->GetProfileName(0), "Abc efghijkl");
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kMaleCharacter));
  EXPECT_FALSE(gProfileData->GetBool(ProfileKey::kCasualMode));
}

TEST_F(NewPlayer, CursorBlinksAfterTheTextOnceTheFieldIsInUse) {
  LaunchToMainMenu({});
  EXPECT_EQ(TextOf(kCursor), "");
  ClickOn(kNameField);
  EXPECT_EQ(CaptionOf(kNameField), "");
  const auto* field = FindWindow<mtCTextButton>(kNameField);
  RunFrame(300);
  EXPECT_EQ(TextOf(kCursor), "|");
  EXPECT_EQ(FindWindow(kCursor)->GetPosition(), field->GetPosition() + mtPoint(5, 0));

  for (const auto& [step, shown] : {std::pair{126, true}, {1, false}, {127, false}, {1, true}}) {
    RunFrame(step);
    EXPECT_EQ(IsWindowShown(kCursor), shown) << step;
  }
  TypeText("Willow");
  RunFrame();
  EXPECT_EQ(FindWindow(kCursor)->GetPosition().x, field->GetPosition().x + field->GetCaption()->GetTextWidth() / 2 + 5);
}

TEST_F(NewPlayer, RefusesANameThatIsTaken) {
  LaunchToMainMenu({"Ada"});
  ClickOn("MainMenuChoosePlayerButton");
  ClickOn("ChoosePlayerNewButton");
  ClickOn("NewPlayerCancelButton");
  EXPECT_FALSE(IsOpen("NewPlayerMenuWindow"));

  ClickOn("ChoosePlayerNewButton");
  TypeText("Ada");
  ClickOn("NewPlayerOkButton");
  EXPECT_EQ(TextOf("InfoBoxMessage"), Text("nameinuse"));
  EXPECT_EQ(gProfileManager->CountProfiles(), 1);
  TypeText("lost");
  ClickOn("InfoBoxButton");
  EXPECT_EQ(CaptionOf(kNameField), "Ada");

  HitKey(host::Key::kBackspace);
  TypeText("A");
  ClickOn("NewPlayerRadioCasual");
  ClickOn("NewPlayerOkButton");
  ASSERT_TRUE(WaitForScene("camp"));
  EXPECT_EQ(gProfileManager->GetProfileName(1), "AdA");
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kCasualMode));
}

TEST_F(NewPlayer, AFullFieldSaysSoAndKeepsEveryLetter) {
  const TString name = "Zoë Ångström";
  LaunchToMainMenu({});
  TypeText("Zoë Ångströ");
  EXPECT_FALSE(IsWindowShown("NewPlayerFullNote"));
  TypeText("mx");
  EXPECT_EQ(CaptionOf(kNameField), name);
  EXPECT_TRUE(IsWindowShown("NewPlayerFullNote"));
  HitKey(host::Key::kBackspace);
  EXPECT_FALSE(IsWindowShown("NewPlayerFullNote"));
  TypeText("m");
  StartAndLookAtEveryScreen(name, name);
}

TEST_F(NewPlayer, ANameIsShownAsItWasTypedOnEveryScreen) {
  const TString name = "&a<b>c";
  const TString markup = "&a\\<b>c";
  LaunchToMainMenu({});
  TypeText(name.View());
  EXPECT_EQ(CaptionOf(kNameField), markup);
  StartAndLookAtEveryScreen(name, markup);
}

class ChoosePlayer : public support::MenuTest {
 protected:
  static TString Slot(int index) { return TStringFormat::Format("ChoosePlayerProfile%d", index); }

  /// The names that are listed, the highlighted one with a star.
  std::string List() {
    HoverAt({-510, -380});
    std::string list;
    for (int index = 0; IsWindowShown(Slot(index)); ++index) {
      const bool highlighted = FindWindow<mtCButton>(Slot(index))->GetImage(mtCButton::State::kUp)->IsVisible();
      list += CaptionOf(Slot(index)).Str() + (highlighted ? "* " : " ");
    }
    return list;
  }

  void Delete(const char* answer) {
    ClickOn("ChoosePlayerDeleteButton");
    EXPECT_EQ(TextOf("ConfirmMenuTitle"), Text("deletetitle"));
    EXPECT_EQ(TextOf("ConfirmMenuMessage"), Text("deleteconfirm"));
    ClickOn(answer);
    EXPECT_FALSE(IsOpen("ConfirmMenuWindow"));
  }
};

TEST_F(ChoosePlayer, SwitchesPlayersWithTheirSettingsAndLosesNothing) {
  LaunchToMainMenu({"Ada", "Ben"});
  gProfileData->SetInt(ProfileKey::kMusicVolume, 250);
  gProfileData->SetBool(ProfileKey::kFullScreen, false);
  gProfileData->SetCurrentLocation("camp");

  ClickOn("MainMenuChoosePlayerButton");
  EXPECT_EQ(List(), "Ada Ben* ");
  ClickOn(Slot(0));
  EXPECT_EQ(List(), "Ada* Ben ");
  EXPECT_TRUE(Sound().groupVolumes.empty());
  ClickOn("ChoosePlayerOKButton");
  RunFrames(2);
  EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains("Ada"));
  EXPECT_TRUE(IsWindowShown("MainMenuNewGameButton"));
  EXPECT_EQ(Sound().groupVolumes[SoundGroup::kMusic], 0.75f);
  EXPECT_TRUE(gDisplayController->IsFullScreen());
  EXPECT_FALSE(gGlobalData->IsDirty());

  ClickOn("MainMenuChoosePlayerButton");
  ClickOn(Slot(1));
  ClickOn("ChoosePlayerOKButton");
  EXPECT_TRUE(IsWindowShown("MainMenuContinueButton"));
  EXPECT_EQ(Sound().groupVolumes[SoundGroup::kMusic], 0.25f);
  EXPECT_FALSE(gDisplayController->IsFullScreen());
}

TEST_F(ChoosePlayer, StayingWithThePlayerKeepsWhatCouldNotBeSaved) {
  support::FaultyDisk disk;
  LaunchToMainMenu();
  gProfileData->SetCurrentLocation("camp");
  disk.Fail(support::FaultyDisk::Fault::kOpenForWriting, ".dat");
  for (const char* button : {"MainMenuChoosePlayerButton", "ChoosePlayerProfile0", "ChoosePlayerOKButton"}) {
    ClickOn(button);
    EXPECT_EQ(gProfileData->GetCurrentLocation(), "camp") << button;
  }
  Stop();
}

TEST_F(ChoosePlayer, DeletesOnlyOnYesDownToNobody) {
  LaunchToMainMenu({"Ada", "Ben", "Cy"});
  ClickOn("MainMenuChoosePlayerButton");
  Delete("ConfirmNoButton");
  EXPECT_EQ(List(), "Ada Ben Cy* ");
  Delete("ConfirmYesButton");
  EXPECT_EQ(List(), "Ada Ben* ");
  EXPECT_EQ(gGlobalData->GetInt(GlobalKey::kLastProfile), 1);
  ClickOn(Slot(0));
  Delete("ConfirmYesButton");
  EXPECT_EQ(List(), "Ben* ");
  Delete("ConfirmYesButton");
  EXPECT_EQ(List(), "");
  EXPECT_FALSE(IsWindowShown("ChoosePlayerOKButton"));
  EXPECT_FALSE(IsWindowShown("ChoosePlayerDeleteButton"));
  EXPECT_TRUE(IsWindowShown("ChoosePlayerNewButton"));
}

TEST_F(ChoosePlayer, OffersANewPlayerUnlessThePlayersFillTheSlotsExactly) {
  LaunchToMainMenu();
  ClickOn("MainMenuChoosePlayerButton");
  int slots = 0;
  while (IsOpen(Slot(slots))) ++slots;
  for (int players = 2; players <= 2 * slots + 1; ++players) {
    gProfileManager->CreateProfileAsync(TStringFormat::Format("Player %d", players), true, false);
    FindWindow("ChoosePlayerMenuWindow")->BindControls();
    // On every page of a list longer than the slots, and beside the last page's empty slots.
    for (int page = 0; page <= players / slots; ++page) {
      EXPECT_EQ(IsWindowShown("ChoosePlayerNewButton"), players != slots) << players << " players, page " << page;
      if (IsWindowShown("ChoosePlayerEarlierButton")) ClickOn("ChoosePlayerEarlierButton");
    }
  }
}

TEST_F(ChoosePlayer, ReachesEveryPlayerOfAListLongerThanItsSlotsPageByPage) {
  std::vector<TString> names;
  for (int player = 0; player < 14; ++player) names.push_back(TStringFormat::Format("Player %d", player));
  LaunchToMainMenu(names);
  ClickOn("MainMenuChoosePlayerButton");
  EXPECT_EQ(List(), "Player 12 Player 13* ") << "the page of the current player";
  EXPECT_EQ(TextOf("ChoosePlayerPageNote"), "Players 13 to 14 of 14");
  EXPECT_FALSE(IsWindowShown("ChoosePlayerLaterButton"));
  ClickOn("ChoosePlayerEarlierButton");
  ClickOn("ChoosePlayerEarlierButton");
  EXPECT_EQ(List(), "Player 0 Player 1 Player 2 Player 3 Player 4 Player 5 ");
  EXPECT_FALSE(IsWindowShown("ChoosePlayerEarlierButton"));
  ClickOn("ChoosePlayerLaterButton");
  ClickOn(Slot(1));
  EXPECT_EQ(List(), "Player 6 Player 7* Player 8 Player 9 Player 10 Player 11 ");
  ClickOn("ChoosePlayerOKButton");
  EXPECT_TRUE(TextOf("MainMenuWelcomeMessage").Contains("Player 7"));

  // Deleting the last page's only player turns back to the page before.
  ClickOn("MainMenuChoosePlayerButton");
  ClickOn("ChoosePlayerLaterButton");
  ClickOn(Slot(1));
  Delete("ConfirmYesButton");
  EXPECT_EQ(List(), "Player 12* ");
  Delete("ConfirmYesButton");
  EXPECT_EQ(List(), "Player 6 Player 7 Player 8 Player 9 Player 10 Player 11* ");
  EXPECT_EQ(TextOf("ChoosePlayerPageNote"), "Players 7 to 12 of 12");
  EXPECT_FALSE(IsWindowShown("ChoosePlayerLaterButton"));
}

/// Whether the sprite's text takes one line, and keeps off the sides of its box.
bool TakesOneLineOfItsBox(mtITextSprite& sprite) {
  const TString text = sprite.GetText();
  sprite.SetText("x");
  const int line = sprite.GetTextHeight();
  sprite.SetText(text);
  return sprite.GetTextHeight() <= line && sprite.GetTextWidth() < sprite.GetWidth() - 8;
}

TEST_F(ChoosePlayer, ANameTooWideForItsPlaceIsShortenedVisiblyOnEveryScreen) {
  TString wide = "Wilhelmina ";
  // From the third letter on every seventh an "e" and an acute accent, as a file made elsewhere may spell "é".
  for (int letter = 0; letter < 400; ++letter) wide += letter % 7 == 2 ? "e\u0301 " : "W";
  const TString composed = TString(wide).ReplaceAll("e\u0301", "\u00E9");
  LaunchToMainMenu({"Ada", wide});
  gProfileData->SetInt(ProfileKey::kTotalScore, 9000);
  mtCHOGHighScoresMenu::SubmitScore();

  const auto shortened = [&composed](const TString& shown) {
    SCOPED_TRACE(shown.Str());
    EXPECT_TRUE(shown.EndsWith("\u2026"));
    EXPECT_TRUE(shown.StartsWith("Wilhelmina W"));
    const TString kept = shown.Substring(0, shown.Length() - 1);
    // The letter and its mark drawn as the one letter that the typeface has, and no blank before the ellipsis.
    EXPECT_TRUE(composed.StartsWith(kept));
    EXPECT_TRUE(kept.Contains("\u00E9"));
    EXPECT_NE(kept.CharAt(kept.Length() - 1), U' ');
  };
  const auto* welcome = FindWindow<mtCTextBox>("MainMenuWelcomeMessage");
  const TString greeting = welcome->GetText();
  EXPECT_TRUE(greeting.StartsWith("Welcome, ")) << greeting;
  EXPECT_TRUE(greeting.EndsWith("!")) << greeting;
  shortened(greeting.Substring(9, greeting.Length() - 10));
  EXPECT_TRUE(TakesOneLineOfItsBox(*welcome->GetTextSprite()));

  ClickOn("MainMenuHighScoresButton");
  shortened(TextOf("HighScoresName0"));
  EXPECT_TRUE(TakesOneLineOfItsBox(*FindWindow<mtCTextBox>("HighScoresName0")->GetTextSprite()));
  ClickOn("HighScoresCloseButton");

  ClickOn("MainMenuChoosePlayerButton");
  EXPECT_EQ(CaptionOf(Slot(0)), "Ada");
  shortened(CaptionOf(Slot(1)));
  EXPECT_TRUE(TakesOneLineOfItsBox(*FindWindow<mtCTextButton>(Slot(1))->GetCaption()));
  // Chosen, the player is still who they are.
  ClickOn("ChoosePlayerOKButton");
  EXPECT_EQ(gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), wide);
}

TEST_F(ChoosePlayer, ANameInLettersThatTheTypefaceLacksShowsAMarkForEachOfThem) {
  LaunchToMainMenu({"Ада", "ＡＤＡ", "\U00012000\U00012001"});
  for (const auto& [player, name] : {std::pair{0, "Ада"}, {1, "ＡＤＡ"}, {2, "\U00012000\U00012001"}}) {
    ClickOn("MainMenuChoosePlayerButton");
    ClickOn(Slot(player));
    ClickOn("ChoosePlayerOKButton");
    auto& welcome = *FindWindow<mtCTextBox>("MainMenuWelcomeMessage")->GetTextSprite();
    EXPECT_EQ(welcome.GetText(), TStringFormat::Format(Text("welcome"), TString(name)));
    const int shown = welcome.GetTextWidth();
    welcome.SetText(TStringFormat::Format(Text("welcome"), TString()));
    // Each letter takes as much room as a mark of its own.
    EXPECT_GT(shown - welcome.GetTextWidth(), 10 * TString(name).Length()) << name;
  }
}

}  // namespace

TEST_F(ChoosePlayer, ANameFromAFileMadeElsewhereShowsEveryLetterAndSomethingToClick) {
  const struct {
    TString name;
    TString shown;
  } cases[] = {
      // A byte that is no letter of UTF-8, as a Latin-1 letter, stands in for itself alone.
      {"J\xF6rg", "J\uFFFDrg"},
      {"Fran\xE7ois M\xFC"
       "ller",
       "Fran\uFFFDois M\uFFFDller"},
      {"Bob\xFF\xFE"
       "Eve",
       "Bob\uFFFD\uFFFDEve"},
      {"\xFF\xFF\xFF", "\uFFFD\uFFFD\uFFFD"},
      {"\xE2\x80", "\uFFFD\uFFFD"},
      // Where nothing of a name would show, a stand-in does.
      {"\u200B\u200B\u200D", "\uFFFD"},
      {"   ", "\uFFFD"},
      {"\u00A0\u00A0\u00A0", "\uFFFD"},
      // Letters and their marks as the typeface's own letters, and a line break or a control as nothing.
      {"Jose\u0301 Garci\u0301a", "Jos\u00E9 Garc\u00EDa"},
      {"A\nB\x01"
       "C",
       "ABC"},
      // No blank of any kind before the ellipsis.
      {"Ann" + TString(std::string(200 * 3, ' ')).ReplaceAll("   ", "\u3000"), "Ann\u2026"},
  };
  std::vector<TString> names;
  for (const auto& each : cases) names.push_back(each.name);
  LaunchToMainMenu(names);
  // Each name is kept as its file has it, to be written back byte for byte.
  std::vector<std::string> kept;
  for (int player = 0; player < gProfileManager->CountProfiles(); ++player) {
    kept.push_back(gProfileManager->GetProfileName(player).Str());
  }
  for (const TString& name : names) EXPECT_TRUE(std::ranges::count(kept, name.Str()) == 1) << name;
  ClickOn("MainMenuChoosePlayerButton");
  int slots = 0;
  while (IsOpen(Slot(slots))) ++slots;
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(testing::PrintToString(name.Str()));
    // The slot that shows it, on whichever page of the list it is.
    while (IsWindowShown("ChoosePlayerEarlierButton")) ClickOn("ChoosePlayerEarlierButton");
    const auto showing = [&] {
      for (int slot = 0; slot < slots; ++slot) {
        if (IsWindowShown(Slot(slot)) && CaptionOf(Slot(slot)) == shown) return Slot(slot);
      }
      return TString();
    };
    while (showing().IsEmpty() && IsWindowShown("ChoosePlayerLaterButton")) ClickOn("ChoosePlayerLaterButton");
    const TString slot = showing();
    if (slot.IsEmpty()) {
      ADD_FAILURE() << "no slot shows " << shown;
      continue;
    }
    ClickOn(slot);
    ClickOn("ChoosePlayerOKButton");
    EXPECT_EQ(TextOf("MainMenuWelcomeMessage"), TStringFormat::Format(Text("welcome"), shown));
    ClickOn("MainMenuChoosePlayerButton");
  }
}

TEST_F(ChoosePlayer, TheWidestNameThatTheNewPlayerScreenTakesIsGreetedWhole) {
  LaunchToMainMenu({"WWWWWWWWWWWW"});
  auto& welcome = *FindWindow<mtCTextBox>("MainMenuWelcomeMessage")->GetTextSprite();
  EXPECT_TRUE(welcome.GetText().Contains(TStringFormat::Format(Text("welcome"), TString("WWWWWWWWWWWW"))))
      << welcome.GetText();
  EXPECT_TRUE(TakesOneLineOfItsBox(welcome));
}
