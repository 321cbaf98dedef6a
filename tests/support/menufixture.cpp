#include "support/menufixture.h"

#include <algorithm>
#include <regex>

#include "framework/core/game.h"
#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/textures/texturemanager.h"

namespace support {
namespace {

constexpr uint32_t kLongFrameMs = 100;

void CloseSplashScreens() {
  for (const auto& window : GetRootWindow()->GetChildren()) {
    if (window->FindChild("SplashScreen1")) return gWindowManager->CloseWindow(window.get());
  }
}

/// The words of a marked-up text, each behind the font tags that are open where it stands, so that it can be measured
/// alone. A line may break at a blank, a line break or a zero-width space, never inside a tag.
std::vector<std::pair<std::string, std::string>> WordsAndTheirFonts(const std::string& text) {
  const std::string zeroWidthSpace = "\u200B";
  std::vector<std::pair<std::string, std::string>> words;
  std::vector<std::string> fonts;
  std::string fontsOfTheWord;
  std::string word;
  const auto endWord = [&] {
    if (!word.empty()) words.emplace_back(fontsOfTheWord, word);
    word.clear();
  };
  for (size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '<') {
      const size_t end = text.find('>', index);
      const std::string tag = text.substr(index, end - index + 1);
      index = end;
      if (tag == "<br>") endWord();
      if (tag.starts_with("<font")) fonts.push_back(tag);
      if (tag == "</font>" && !fonts.empty()) fonts.pop_back();
      continue;
    }
    if (text[index] == ' ' || text.compare(index, zeroWidthSpace.size(), zeroWidthSpace) == 0) {
      endWord();
      if (text[index] != ' ') index += zeroWidthSpace.size() - 1;
      continue;
    }
    if (word.empty()) {
      fontsOfTheWord.clear();
      for (const std::string& font : fonts) fontsOfTheWord += font;
    }
    word += text[index];
    // An escaped character is the word's.
    if (text[index] == '\\' && index + 1 < text.size()) word += text[++index];
  }
  endWord();
  return words;
}

/// Whether each word of the box's text fits one line of its own size, so that none is broken.
void ExpectEveryWordToFitALine(mtCTextBox& box) {
  const TString shown = box.GetText();
  for (const auto& [fonts, word] : WordsAndTheirFonts(shown.Str())) {
    box.SetText(fonts + "x");
    const int line = box.GetTextSprite()->GetTextHeight();
    box.SetText(fonts + word);
    EXPECT_LE(box.GetTextSprite()->GetTextHeight(), line) << "the word " << word << " takes one line";
  }
  box.SetText(shown);
}

}  // namespace

MenuTest::MenuTest() {
  UseAssets(SourcePath("assets"));
  WriteSettings("");
  WriteScene("camp", "gui=gui/hud.txt,", {"HDN-cup,-400,-200,0"});
}

void MenuTest::WriteSettings(const std::string& entries) {
  WriteAsset("appSettings.txt", "gameSceneNormW=1024, gameSceneNormH=768, firstScene=camp,\n" + entries);
}

void MenuTest::Launch(const std::vector<TString>& players) {
  std::string rows;
  for (const auto& [label, text] : strings) {
    rows += "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
  }
  TString table = ShippedFile("strings.xml");
  WriteAsset("strings.xml", table.Replace("</Workbook>", "<Worksheet>" + rows + "</Worksheet></Workbook>").Str());

  ASSERT_TRUE(StartGame([] { return std::make_unique<mtCGame>(); })) << Log();
  gAudioManager.Create<RecordingAudio>();
  for (const TString& name : players) gProfileManager->CreateProfileAsync(name, true, false);
}

void MenuTest::LaunchToMainMenu(const std::vector<TString>& players) {
  Launch(players);
  CloseSplashScreens();
  LoadMainMenu();
  FinishFade();
}

void MenuTest::LaunchInto(const TString& scene) {
  Launch();
  CloseSplashScreens();
  Enter(scene);
}

mtCWindow* MenuTest::Open(const TString& layout) {
  mtCWindow* screen = LoadLayout(layout, true, GetRootWindow());
  EXPECT_NE(screen, nullptr) << Log();
  return screen;
}

void MenuTest::FinishFade() {
  do {
    ASSERT_TRUE(RunFrame(kLongFrameMs));
  } while (IsScreenFading());
}

bool MenuTest::ShowsPicture(const TString& name, const TString& file) {
  std::shared_ptr<mtISprite> sprite;
  if (const auto* panel = FindWindow<mtCPanel>(name)) sprite = panel->GetImageSprite();
  if (const auto* button = FindWindow<mtCButton>(name)) sprite = button->GetImage(mtCButton::State::kUp);
  return sprite && sprite->GetTexture() == gTextureManager->LoadTexture(file, sprite->HasHitMask());
}

TString MenuTest::CaptionOf(const TString& buttonName) {
  const auto* button = FindWindow<mtCTextButton>(buttonName);
  return button ? button->GetText() : TString();
}

TString MenuTest::Text(const TString& label) {
  const TString text = gStringTable->GetString(label);
  EXPECT_NE(text, MissingTextMarker()) << label;
  return text;
}

std::string MenuTest::ShippedFile(const std::string& name) { return ReadFile(SourcePath("assets") / name); }

int MenuTest::TimesPlayed(const std::string& file) {
  return static_cast<int>(std::ranges::count(Sound().played, file));
}

std::string MenuTest::ReadNoticePages() {
  const std::regex pageLine("<br>\\(page [0-9]+ of [0-9]+\\)$");
  std::string whole;
  for (int page = 0; IsOpen("InfoBoxWindow"); ++page) {
    auto* box = FindWindow<mtCTextBox>("InfoBoxMessage");
    EXPECT_LE(box->GetTextSprite()->GetTextHeight(), box->GetHeight()) << "page " << page + 1 << " fits its box";
    ExpectEveryWordToFitALine(*box);
    const std::string text = TextOf("InfoBoxMessage").Str();
    whole += std::regex_replace(text, pageLine, "");
    if (!std::regex_search(text, pageLine)) break;
    ClickOn("InfoBoxButton");
  }
  return whole;
}

}  // namespace support
