#include "engine/core/text/textgraphic.h"
#include "engine/core/windows/widgets/textedit.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

using testing::HasSubstr;

class Text : public WindowFixture {
 protected:
  static TTextEdit& OpenEdit(const std::string& properties) {
    OpenDialog("TextEdit{name = 'e', w = 300, h = 30, " + properties + "}");
    return Find<TTextEdit>("e");
  }

  static TString Shown(const TText& text) { return text.GetGraphic()->GetText(); }
};

TEST_F(Text, LabelsAreTranslatedUnlessTheyAreLiteral) {
  OpenDialog(R"(SetStyle{w = 200, h = 30}, Text{name = 'a', label = 'Title'}, Text{name = 'b', label = '#Title'},
                Text{name = 'c', label = 12.5}, TextEdit{name = 'd', label = 'Title'},
                Button{name = 'e', Text{name = 'label', label = 'Title'}}, Text{name = 'f', label = '#lost', w = 0})");
  EXPECT_EQ(Eval("GetLabel('a'), GetLabel('b'), GetLabel('c'), GetLabel('d'), GetLabel('e'), GetLabel('f')"),
            "Trail Warden Title 12.5 Title Trail Warden ");
  EXPECT_THAT(Log(), HasSubstr("text window of size(0,0): named 'f', label 'lost'"));
  Lua("SetLabel('a', 'one')  SetLabel('e', 'two')  SetLabel('f', 'three')");
  EXPECT_EQ(Eval("GetLabel('a'), GetLabel('label'), GetLabel('f')"), "one two ");
}

TEST_F(Text, IsDrawnInItsWindowWithItsFont) {
  OpenDialog("Text{name = 't', label = '#WWW', x = 100, y = 200, w = 200, h = 50, font = {nil, 40, Color(255, 0, 0)}}");
  RunFrame();
  const std::vector<uint32_t> pixels = ReadPixels();
  int inside = 0;
  for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
    if (pixels[static_cast<size_t>(i)] != kRed) continue;
    ASSERT_TRUE(Find("t").GetRect().Contains(i % 800, i / 800));
    ++inside;
  }
  EXPECT_GT(inside, 100);
}

TEST_F(Text, ScrollsToItsLastLines) {
  OpenDialog("Text{name = 't', label = '#1<br>2<br>3<br>4<br>5', w = 100, h = 25, font = {nil, 0}}");
  TText& text = Find<TText>("t");
  EXPECT_EQ(text.GetGraphic()->GetFontSize(), 12);
  text.ScrollTo(1);
  EXPECT_EQ(text.GetGraphic()->GetScroll(), 3.5f);
}

TEST_F(Text, ALinkPressesItsButtonWhenReleasedWhereItWasPressed) {
  OpenDialog(R"(Text{name = 't', w = 200, h = 60, font = {nil, 20},
                     label = "#<a id='go'>WWWW</a><br><a id='t'>WWWW</a>"}, Button{name = 'go'})");
  TWindow& text = Find("t");
  const TPoint first{10, 10};
  const TPoint second{10, 30};
  EXPECT_FALSE(text.OnMouseDown({190, 10}));
  EXPECT_TRUE(text.OnMouseMove(first));
  for (const auto& [down, up] : {std::pair(first, second), std::pair(second, second), std::pair(first, first)}) {
    EXPECT_TRUE(text.OnMouseDown(down));
    EXPECT_TRUE(text.OnMouseUp(up));
  }
  EXPECT_EQ(TakeMessages(), "3:go");
  EXPECT_THAT(Log(), HasSubstr("Command window t not a derived class of TButton"));
}

TEST_F(Text, AnEditTakesOrRefusesEachCharacter) {
  const struct {
    const char* properties;
    const char* typed;
    bool handled;
    const char* text;
  } cases[] = {
      {"label = '123456789'", "é", true, "123456789é"},
      {"label = '1234567890'", "x", false, "1234567890"},
      {"ignore = 'xy'", "y", true, ""},
      {"utf8 = false", "é", false, ""},
      {"utf8 = false, password = true", "é", true, "é"},
      {"", "語", false, ""},
      {"label = 'aé'", "\b", true, "a"},
      {"", "\b", false, ""},
      {"", "\r", false, ""},
      {"", "\x01", true, ""},
  };
  for (const auto& [properties, typed, handled, text] : cases) {
    SCOPED_TRACE(std::string(properties) + " " + typed);
    TTextEdit& edit = OpenEdit(properties);
    EXPECT_EQ(edit.OnChar(typed), handled);
    EXPECT_EQ(edit.GetText(), text);
    EXPECT_EQ(TakeMessages(), handled ? "7:e" : "");
  }
}

TEST_F(Text, EditingKeysMoveDeleteAndPaste) {
  TTextEdit& edit = OpenEdit("label = 'abc', ignore = 'c', length = 5");
  for (const int32_t key : {kKeyRight, kKeyDelete, kKeyLeft, kKeyLeft, kKeyDelete}) EXPECT_TRUE(edit.OnKeyDown(key, 0));
  edit.OnChar("X");
  EXPECT_EQ(edit.GetText(), "aXc");
  EXPECT_FALSE(edit.OnKeyDown('S', kModControl));

  TPlatform::StringToClipboard("ab\tcdef");
  EXPECT_TRUE(edit.OnKeyDown('V', kModControl));
  EXPECT_EQ(edit.GetText(), "abd");
}

TEST_F(Text, TheCaretBlinksAndIsTheOnlyMarkupOfAnEdit) {
  TTextEdit& edit = OpenEdit(R"(label = '<b>\\')");
  edit.OnKeyDown(kKeyLeft, 0);
  RunFrames(3, 200);
  EXPECT_EQ(Shown(edit), R"(\<b>\\)");

  Lua("SetFocus('e')");
  std::string phases;
  for (int i = 0; i < 8; ++i) {
    RunFrame(200);
    phases += Shown(edit) == R"(\<b><cursor>\\)" ? '|' : '.';
  }
  EXPECT_EQ(phases, "...|...|");
  edit.SetPassword(true);
  EXPECT_EQ(Shown(edit), "***<cursor>*");
}

TEST_F(Text, TabGoesRoundTheActiveEditsOfTheDialog) {
  OpenDialog(R"(SetStyle{w = 90, h = 20}, TextEdit{name = 'a'}, TextEdit{name = 'hidden'}, TextEdit{name = 'gone'},
                Window{TextEdit{name = 'b'}})");
  Lua("SetWindowVisible('hidden', false)  DestroyWindow('gone')  SetFocus('a')");
  RunFrame();
  for (const char* next : {"b", "a"}) {
    EXPECT_FALSE(Manager().GetFocus()->OnChar("\t"));
    EXPECT_EQ(Manager().GetFocus(), &Find(next));
  }
}

}  // namespace
}  // namespace FH50
