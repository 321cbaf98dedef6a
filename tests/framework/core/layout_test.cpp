#include <algorithm>
#include <string>

#include "framework/core/gui/layoutparser.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/platform/sprites/emptysprite.h"
#include "screendoubles.h"
#include "support/corefixture.h"

namespace {

/// "name(child,child)".
std::string Outline(const mtCWindow* window) {
  if (!window) return "nothing";
  std::string children;
  for (const auto& child : window->GetChildren()) children += (children.empty() ? "" : ",") + Outline(child.get());
  return window->GetName().Str() + (children.empty() ? "" : "(" + children + ")");
}

class Layouts : public support::CoreTest {
 protected:
  void SetUp() override { ASSERT_TRUE(StartCore()); }
};

TEST_F(Layouts, TextBecomesTokens) {
  const std::pair<const char*, const char*> cases[] = {
      {"\xEF\xBB\xBFPanel a = 1 }", "Panel|a=1|}|"},
      {"a=b=c key=value} width= 40", "a=b=c|key=value}|width=40|"},
      {"key=\nword", "key=word|"},
      {"a=\"\" b \"two # words\" c=\"Zo\xC3\xAB\" d=\"open", "a=|b=two # words|c=Zo|d=open|"},
      // A "#" that no white space of its own comes before still begins a note, which is named.
      {"# note Panel", ""},
      {"\n# note\nPanel # another\n}", "Panel|}|"},
      {"a=1\n# note Panel b=2\nc=3", "a=1|c=3|"},
      {"a=1\r\n# note", "a=1|"},
      {"a=#1 = stray b=", "a=#1|b=|"},
  };
  for (const auto& [text, expected] : cases) {
    WriteAsset("tokens.txt", text);
    std::string tokens;
    for (const LayoutToken& token : ParseLayoutFile("tokens.txt").tokens) {
      tokens += token.name.Str() + (token.isAttribute ? "=" : "") + token.value.Str() + "|";
    }
    EXPECT_EQ(tokens, expected) << text;
  }
}

TEST_F(Layouts, TokensBecomeATree) {
  WriteAsset("styles.txt", "styleDefine=s { name=styled } styleDefine=s { name=second }");
  WriteAsset("part.txt", "Panel name=part }");
  const std::pair<const char*, const char*> cases[] = {
      {"Panel name=a Button name=b } }", "a(b)"},
      {"Panel { name=a Panel { name=b Panel name=c } } Panel name=d } } Panel name=ignored }", "a(b(c),d)"},
      {"name=dropped Panel Panel name=unclosed", "(unclosed)"},
      {"Panel name=a styleUse=s } include \"styles.txt\"", "styled"},
      {"include=styles.txt Panel styleUse=s name=later }", "later"},
      {"Panel name=a include \"part.txt\" include \"part.txt\" }", "a(part,part)"},
      {"Panel name=a Misspelt name=b } Panel name=c } }", "a(c)"},
      {"Panel name=top Panel name=a Misspelt { name=x } } Panel name=b } }", "top(a,b)"},
      {"Panel name=a\n# note here\nButton name=b }\n}", "a(b)"},
      {"Panel name=a stray words Panel name=b } }", "a(b)"},
  };
  for (const auto& [text, outline] : cases) EXPECT_EQ(Outline(LoadLayoutText(text)), outline) << text;
}

TEST_F(Layouts, MistakesAreLoggedWithTheFileAndTheWord) {
  WriteAsset("loop.txt", "include \"LOOP.txt\" name=looped");
  const struct {
    const char* text;
    const char* outline;
    const char* complaint;
  } cases[] = {
      {"Panel include \"loop.txt\" }", "looped", "loop.txt:1: \"LOOP.txt\" includes itself"},
      {"Panel name=a\n include \"gone.txt\" }", "a", "gui/fromText.txt:2: cannot open \"gone.txt\""},
      {"Panel name=a styleUse=odd }", "a", "gui/fromText.txt:1: there is no style \"odd\""},
      {"FadePanel name=a }", "nothing", "gui/fromText.txt:1: \"FadePanel\" is no type of element or screen"},
      {"TextBox name=a width=12.5 height=20 }", "a",
       "gui/fromText.txt:1: width=12.5 is not a whole number; it reads as 12"},
      {"TextBox name=a\n colour=purple }", "a",
       "gui/fromText.txt:2: colour=purple is no colour of hexadecimal digits rrggbbaa, so the usual colour is shown"},
      {"TextBox name=a\n colour=0000ffff! }", "a",
       "gui/fromText.txt:2: colour=0000ffff!: \"!\" after the colour's digits is no part of it, and is left "
       "out"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Outline(LoadLayoutText(test.text)), test.outline) << test.text;
    EXPECT_THAT(Log(), testing::HasSubstr(std::string("ERROR: ") + test.complaint)) << test.text;
  }
  EXPECT_EQ(LoadLayout("missing.txt", true, GetRootWindow()), nullptr);
}

TEST_F(Layouts, ALayoutOfManyMistakesCostsTheLogAFewLines) {
  // Every child has an attribute that a panel does not read, a width that is no number, a style that is not defined
  // and a file that cannot be opened.
  std::string text = "Panel name=top\n";
  for (int index = 0; index < 1'000; ++index) {
    text += "Panel name=p" + std::to_string(index) + " colour=red width=4O styleUse=odd include \"gone.txt\" }\n";
  }
  const size_t logged = Log().size();
  const mtCWindow* top = LoadLayoutText(text + "}");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetChildren().size(), 1'000);
  const std::string log = Log().substr(logged);
  EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 30) << log;
  for (const char* expected : {
           "ERROR: gui/fromText.txt:6: cannot open \"gone.txt\"",
           "ERROR: gui/fromText.txt: 995 more like \"cannot open \"...\"\" are not named one by one",
           "ERROR: gui/fromText.txt:6: there is no style \"odd\"",
           "ERROR: gui/fromText.txt: 995 more like \"there is no style \"...\"\" are not named one by one",
           "Warning: gui/fromText.txt:6: Panel does not read colour here, so it has no effect",
           "Warning: gui/fromText.txt: 995 more like \"... does not read ... here, so it has no effect\"",
           "ERROR: gui/fromText.txt:6: width=4O is not a number; it reads as 4",
           "ERROR: gui/fromText.txt: 995 more like \"...=... is not a number; it reads as ...\"",
       }) {
    EXPECT_THAT(log, testing::HasSubstr(expected));
  }
}

TEST_F(Layouts, EveryElementSurvivesHavingNoAttributes) {
  for (const char* type :
       {"Panel", "TextBox", "Button", "TextButton", "DelayedTextButton", "CheckBox", "RadioButton", "Slider",
        "AnimatedPanel", "ParticlePanel", "MoviePanel", "RevealingTextBox", "MoveablePanel"}) {
    SCOPED_TRACE(type);
    auto* element = dynamic_cast<mtIWindowElement*>(LoadLayoutText(type));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetElementTypeId(), ClassNameHash(type));
    ClickAt({0, 0});
    Drag({0, 0}, {50, 0});
    gWindowManager->CloseWindow(element);
  }
}

TEST_F(Layouts, OnlyTheTopScreenIsModalAndBound) {
  gScreenFactory->Register<ScriptedWindow>();
  LoadLayoutText("ScriptedWindow name=top ScriptedWindow name=nested } Panel } }");
  EXPECT_EQ(FindWindow<ScriptedWindow>("top")->childrenAtBinding, std::vector<size_t>{2});
  EXPECT_TRUE(FindWindow<ScriptedWindow>("nested")->childrenAtBinding.empty());
  EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow("top"));
}

TEST_F(Layouts, AnEditionWithoutAdvertsPrefersItsVariants) {
  WriteAsset("menu.txt", "Panel name=usual }");
  WriteAsset("menuNoAd.txt", "Panel name=variant }");
  EXPECT_EQ(Outline(LoadLayout("menu.txt", false, nullptr)), "usual");
  WriteAsset("notPacked/noAds.txt", "");
  EXPECT_EQ(Outline(LoadLayout("menu.txt", false, nullptr)), "variant");
  EXPECT_EQ(Outline(LoadLayoutText("Panel name=plain }")), "plain");
  EXPECT_EQ(FindWindow("variant"), nullptr) << "it was given no parent";
}

TEST_F(Layouts, CommonAttributesPlaceAndSizeAWindow) {
  WritePicture("red.png", 40, 20, 0xFFFF0000);
  LoadLayoutText(R"(Panel name=group xPos=10 yPos=-100 alignment=ScreenBottom width=7 height=8 scale=50
                      Panel name=picture image=red.png xPos=100 width=7 height=8 } })");
  EXPECT_EQ(FindWindow("group")->GetPosition(), mtPoint(10, 284));
  EXPECT_EQ(FindWindow("group")->GetWidth(), 7);
  EXPECT_EQ(FindWindow("picture")->GetWidth(), 40);
  EXPECT_EQ(FindWindow("picture")->GetScreenPosition(), mtPoint(60, 284));

  WritePicture("green.png", 80, 80, 0xFF00FF00);
  FindWindow<mtCPanel>("picture")->SetImage("green.png");
  RunFrame();
  EXPECT_EQ(ScenePixel({60, 284}), 0xFF00FF00);
  EXPECT_EQ(FindWindow("picture")->GetWidth(), 40);
}

TEST_F(Layouts, ABackdropDimsWhatIsBehindButNotTheChildren) {
  WritePicture("gui/graphics/misc/fade.png", 4, 4, 0xFF000000);
  WritePicture("wide.png", 400, 20, 0xFF0000FF);
  WritePicture("small.png", 20, 20, 0xFF0000FF);
  LoadLayoutText("Panel image=wide.png }");
  LoadLayoutText("Panel width=200 height=100 fadeAlphaPercentage=60 Panel image=small.png } }");
  RunFrame();
  EXPECT_EQ(ScenePixel({0, 0}), 0xFF0000FF);
  EXPECT_NEAR(ScenePixel({90, 0}) & 0xFF, 0.4 * 255, 2);
  EXPECT_EQ(ScenePixel({110, 0}), 0xFF0000FF);
}

}  // namespace
