#include <functional>
#include <string>
#include <vector>

#include "framework/core/gui/widgets/delayedtextbutton.h"
#include "framework/core/gui/widgets/radiobutton.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/platform/sprites/textsprite.h"
#include "support/corefixture.h"
#include "support/recordingaudio.h"

namespace {

constexpr uint32_t kUp = 0xFFFF0000;
constexpr uint32_t kOver = 0xFF00FF00;
constexpr uint32_t kOn = 0xFF0000FF;
constexpr uint32_t kOnOver = 0xFF00FFFF;
constexpr mtPoint kA(0, 0);
constexpr mtPoint kB(200, 0);
constexpr mtPoint kNowhere(0, 200);

class Buttons : public support::CoreTest {
 protected:
  void SetUp() override {
    WritePicture("up.png", 100, 40, kUp);
    WritePicture("over.png", 120, 40, kOver);
    WritePicture("on.png", 100, 40, kOn);
    WritePicture("onOver.png", 100, 40, kOnOver);
    WriteStrings({{"quit", "&quit"}});
    ASSERT_TRUE(StartCore());
    sounds = &gAudioManager.Create<support::RecordingAudio>();
  }

  /// Opens a screen of controls that have all their pictures. Each adds its name to `used`.
  mtCWindow* Open(const std::vector<std::string>& controls, bool modal = true) {
    std::string text = R"(styleDefine=pictures imageUp=up.png imageOver=over.png imageOff=up.png imageOffOver=over.png
                            imageOn=on.png imageOnOver=onOver.png lineSize=16 } Panel name=screen )";
    for (const std::string& control : controls) text += control + " styleUse=pictures } ";
    mtCWindow* screen = LoadLayoutText(text, modal);
    for (const auto& control : screen->GetChildren()) {
      control->SetAction([this, name = control->GetName().Str()] { used += name; });
    }
    return screen;
  }

  support::RecordingAudio* sounds = nullptr;
  std::string used;
};

TEST_F(Buttons, OnlyAReleaseOverThePressedButtonClicks) {
  Open({"Button name=a", "Button name=b xPos=200"});
  PressAt(kA);
  EXPECT_EQ(ScenePixel(kA), kOver);
  HoverAt(kB);
  EXPECT_EQ(ScenePixel(kA), kUp);
  EXPECT_EQ(ScenePixel(kB), kUp);
  ReleaseAt(kB);
  EXPECT_EQ(used, "");

  PressAt(kA);
  HoverAt(kNowhere);
  ReleaseAt(kA);
  EXPECT_EQ(used, "a");
  EXPECT_EQ(sounds->played, std::vector<std::string>{"audio/sfx/fit.ogg"});

  ClickAt(kB + mtPoint(55, 0));
  EXPECT_EQ(used, "ab") << "the wider over picture counts too";
}

TEST_F(Buttons, AButtonThatLostThePointerWhileLitGoesOut) {
  const std::pair<const char*, std::function<void()>> losses[] = {
      {"a dialog came and went", [this] { gWindowManager->CloseWindow(LoadLayoutText("Panel }")); }},
      {"it was hidden and shown",
       [this] {
         FindWindow("a")->SetVisible(false);
         HoverAt(kA);
         FindWindow("a")->SetVisible(true);
       }},
  };
  for (const auto& [loss, lose] : losses) {
    SCOPED_TRACE(loss);
    mtCWindow* screen = Open({"Button name=a"});
    HoverAt(kA);
    lose();
    HoverAt(kNowhere);
    EXPECT_EQ(ScenePixel(kA), kUp);
    gWindowManager->CloseWindow(screen);
  }
}

TEST_F(Buttons, AModalScreenShieldsThoseBelow) {
  Open({"Button name=a shortcutKey=A"}, false);
  HoverAt(kNowhere);
  HitKey('A');
  EXPECT_EQ(used, "a");

  mtCWindow* cover = Open({"Button name=b shortcutKey=B xPos=200"});
  ClickAt(kA);
  HitKey('A');
  HitKey('B');
  EXPECT_EQ(used, "ab");

  cover->SetName(mtCHOGGameLevel::kWindowName);
  FindWindow("a")->SetVisible(false);
  HitKey('A');
  EXPECT_EQ(used, "aba");
}

TEST_F(Buttons, SlotsSwapTheirPicturesUnlessSelected) {
  auto* slot = Open({"Button name=a"})->FindChild<mtCButton>("a");
  const auto restAndHover = [&] {
    HoverAt(kNowhere);
    const uint32_t rest = ScenePixel(kA);
    HoverAt(kA);
    return std::pair(rest, ScenePixel(kA));
  };
  slot->SetInverted(true);
  EXPECT_EQ(restAndHover(), std::pair(kOver, kUp));
  slot->SetSelected(true);
  EXPECT_EQ(restAndHover(), std::pair(kUp, kUp));
  slot->SetImages("on.png", "");
  EXPECT_EQ(restAndHover(), std::pair(kOn, kOn));
}

TEST_F(Buttons, AnActionMayCloseItsOwnScreen) {
  for (const std::string type : {"Button", "TextButton", "CheckBox", "RadioButton"}) {
    used.clear();
    Open({type + " name=a"})->BindAction("a", [this, type] {
      CloseWindowNamed("screen");
      used += type;
    });
    ClickOn("a");
    EXPECT_EQ(used, type);
    EXPECT_EQ(FindWindow("screen"), nullptr);
  }
}

TEST_F(Buttons, ADeletedOrHiddenHolderLetsGoOfTheCapture) {
  Open({"Button name=b xPos=200", "CheckBox name=deleted", "Button name=hidden"});
  HoverAt(kA);
  FindWindow("hidden")->SetVisible(false);
  HoverAt(kA + mtPoint(1, 0));
  EXPECT_EQ(gWindowManager->GetCapturedWindow(), FindWindow("deleted"));
  CloseWindowNamed("deleted");
  ClickAt(kB);
  EXPECT_EQ(used, "b");
}

TEST_F(Buttons, AnAmpersandMarksTheShortcut) {
  EXPECT_EQ(Open({"TextButton name=a text=quit"})->FindChild<mtCTextButton>("a")->GetText(), "<u>q</u>uit");
  HitKey('Q');
  Open({"CheckBox name=b text=quit"});
  HitKey('Q');
  EXPECT_EQ(used, "ab");
}

TEST_F(Buttons, TextEntryTakesWhatItsTypefaceDrawsUpToItsLength) {
  auto* field = Open({"TextButton name=a"})->FindChild<mtCTextButton>("a");
  int changes = 0;
  field->BeginTextEntry("", "Your name?", 12, [&] { ++changes; });
  EXPECT_EQ(field->GetText(), "Your name?");
  EXPECT_FALSE(field->IsEntryFull()) << "the prompt is no entry";

  // Blanks before the first letter, a backslash, control characters and a character that the typeface lacks are
  // refused.
  TypeText(" \u00A0 &A\\é\x7F\u00AD中 ł");
  EXPECT_EQ(field->GetText(), "&Aé ł");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sounds->played, std::vector<std::string>(5, "audio/sfx/click.ogg"));

  TypeText("Ångströmxyz");
  EXPECT_EQ(field->GetEntry(), "&Aé łÅngströ");
  EXPECT_TRUE(field->IsEntryFull());

  field->SetAction([&] { used = field->GetText().Str(); });
  PressKey(host::Key::kBackspace);
  HitKey(host::Key::kEnter);
  EXPECT_EQ(used, "&Aé łÅngstr") << "Enter sees what was typed in the same tick";
  EXPECT_FALSE(field->IsEntryFull());

  LoadLayoutText("Panel }");
  TypeText("x");
  EXPECT_EQ(field->GetText(), "&Aé łÅngstr");
}

TEST_F(Buttons, BackspaceTakesALetterWithTheMarksOnIt) {
  auto* field = Open({"TextButton name=a"})->FindChild<mtCTextButton>("a");
  field->BeginTextEntry("Zoe\u0308\u0301", "", 12);
  HitKey(host::Key::kBackspace);
  EXPECT_EQ(field->GetEntry(), "Zo");
}

TEST_F(Buttons, ACheckBoxFlipsItsScreensBoolean) {
  bool value = false;
  auto* box = Open({"CheckBox name=a"})->FindChild<mtCCheckBox>("a");
  box->BindValue(&value);
  HoverAt(kA);
  EXPECT_EQ(ScenePixel(kA), kOver);
  ClickAt(kA);
  EXPECT_TRUE(value);
  EXPECT_EQ(ScenePixel(kA), kOn);
  HoverAt(kA + mtPoint(1, 0));
  EXPECT_EQ(ScenePixel(kA), kOnOver);

  box->SetAction([&] { value = true; });
  ClickAt(kA);
  EXPECT_EQ(ScenePixel(kA), kOn) << "the action may overrule the click";
  EXPECT_TRUE(sounds->played.empty());
}

TEST_F(Buttons, ARadioButtonClearsOnlyItsOwnGroup) {
  Open({"RadioButton name=a radioGroup=1 radioValue=true", "RadioButton name=b radioGroup=1 xPos=200 text=quit",
        "RadioButton name=c radioGroup=2 radioValue=true xPos=-200"});
  const auto selection = [] {
    std::string selected;
    for (const char* name : {"a", "b", "c"}) selected += FindWindow<mtCRadioButton>(name)->GetValue() ? name : "";
    return selected;
  };
  ClickOn("b");
  ClickOn("b");
  EXPECT_EQ(selection(), "bc");
  EXPECT_EQ(used, "b");
  EXPECT_EQ(ScenePixel(kA), kUp);
  HitKey('Q');
  EXPECT_EQ(selection(), "c");
}

TEST_F(Buttons, ADelayedButtonWaitsTwiceAsLongOutsideCasualMode) {
  for (const auto& [casual, delayMs] : {std::pair(true, 5000), std::pair(false, 10000)}) {
    gProfileData->SetBool(ProfileKey::kCasualMode, casual);
    auto* button = Open({"DelayedTextButton name=a fillDelaySecs=5"})->FindChild<mtCDelayedTextButton>("a");
    button->Update(delayMs - 1);
    EXPECT_FALSE(button->IsEnabled());
    button->Update(1);
    EXPECT_TRUE(button->IsEnabled());
  }
}

TEST_F(Buttons, ADelayedButtonFillsItsBarAndLetsInputThroughMeanwhile) {
  auto* button = Open({"Button name=below", "DelayedTextButton name=a fillDelaySecs=100 imageFill=on.png fillEmptyV=1"})
                     ->FindChild<mtCDelayedTextButton>("a");
  button->Update(50000);
  ClickAt(kA);
  EXPECT_EQ(used, "below");
  EXPECT_EQ(ScenePixel({-48, -18}), kOn);
  EXPECT_EQ(ScenePixel({-2, 18}), kOn);
  EXPECT_EQ(ScenePixel({2, 0}), kUp);

  auto* level = GetRootWindow()->AddChild(std::make_unique<mtCHOGGameLevel>());
  level->SetPaused(true);
  button->Update(50000);
  EXPECT_FALSE(button->IsEnabled());
  gWindowManager->CloseWindow(level);
  button->Update(50000);
  ClickAt(kA);
  EXPECT_EQ(used, "belowa");
}

TEST_F(Buttons, AnInvertedBarShrinksTowardsItsTopLeftCorner) {
  Open({"DelayedTextButton name=a fillDelaySecs=100 imageFill=on.png invertBar=true"})->FindChild("a")->Update(49000);
  RunFrame();
  EXPECT_EQ(ScenePixel({-48, -18}), kOn);
  EXPECT_EQ(ScenePixel({-48, 2}), kUp);
  EXPECT_EQ(ScenePixel({2, -18}), kUp);
}

}  // namespace
