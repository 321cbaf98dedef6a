#include "engine/core/windows/widgets/button.h"

#include <algorithm>

#include "engine/core/sound/soundmanager.h"
#include "engine/platform/app/engineevent.h"
#include "support/oggwriter.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

class Button : public WindowFixture {
 protected:
  static constexpr TPoint kInside{1, 1};

  static void ClickOn(const char* name) {
    TButton& button = Find<TButton>(name);
    button.OnMouseDown(kInside);
    button.OnMouseUp(kInside);
  }

  uint32_t Shown() {
    RunFrame();
    return Pixel(5, 5);
  }
};

TEST_F(Button, APushButtonShowsItsStateAndIsClickedOnlyInside) {
  OpenDialog("Button{name = 'b', graphics = {'red', 'green', 'blue'}, Window{name = 'always'}}");
  TButton& button = Find<TButton>("b");
  EXPECT_EQ(button.GetRect(), TRect(0, 0, 20, 10));
  EXPECT_EQ(Shown(), kRed);
  EXPECT_TRUE(button.OnMouseMove(kInside));
  EXPECT_EQ(Shown(), kBlue);
  button.OnMouseDown(kInside);
  EXPECT_EQ(Shown(), kGreen);
  EXPECT_TRUE(Find("always").IsActive());

  button.OnMouseUp({20, 5});
  EXPECT_EQ(Shown(), kRed);
  EXPECT_EQ(TakeMessages(), "");
  ClickOn("b");
  EXPECT_EQ(TakeMessages(), "3:b");
  EXPECT_EQ(button.GetState(), TButton::State::kRollover);
}

TEST_F(Button, AToggleChangesAfterItsActionHasRun) {
  OpenDialog(R"(Button{name = ']] b', type = kToggle, on = true, w = 9, h = 9,
                       command = function() seen = GetButtonToggleState(GetButtonName()) end})");
  Spawn("WaitForMessage(1000)");
  TButton& button = Find<TButton>("]] b");
  EXPECT_EQ(button.GetLayer(), 1);
  button.OnMouseMove(kInside);
  EXPECT_EQ(button.GetLayer(), 3);
  button.OnMouseDown(kInside);
  EXPECT_EQ(button.GetLayer(), 0);
  button.OnMouseUp(kInside);
  EXPECT_EQ(button.GetLayer(), 2);
  EXPECT_EQ(Eval("seen, GetButtonToggleState(']] b')"), "true false");
}

TEST_F(Button, RadioButtonsSwitchOnlyTheirOwnGroup) {
  OpenDialog(R"(SetStyle{type = kRadio, w = 9, h = 9}, Button{name = 'loose', on = true},
                BeginGroup(), Button{name = 'a1', on = true}, Button{name = 'a2'},
                BeginGroup(), Button{name = 'b1', on = true}, Button{name = 'b2'})");
  const auto switchedOn = [] {
    std::string names;
    for (const char* name : {"loose", "a1", "a2", "b1", "b2"}) names += Find<TButton>(name).IsOn() ? name : "-";
    return names;
  };
  EXPECT_EQ(switchedOn(), "loosea1-b1-");
  ClickOn("a2");
  Lua("SetButtonToggleState('b2', true)  SetButtonToggleState('loose', true)");
  EXPECT_EQ(switchedOn(), "loose-a2-b2");
}

TEST_F(Button, SoundsPlayOnRolloverAndOnTheClickOfAnActiveButton) {
  WriteAsset("tick.ogg", support::EncodeOgg(0.05));
  OpenDialog(
      "SetStyle{w = 9, h = 9}, Button{name = 'over', rolloversound = 'tick'}, Button{name = 'b', sound = 'tick'}");
  const auto heard = [&] {
    TSoundManager::Instance()->Update();
    const std::vector<int16_t> samples = audio.Pull(4096);
    return *std::max_element(samples.begin(), samples.end()) > 1000;
  };
  Find("b").OnMouseMove(kInside);
  Find("b").SetFlag(TWindow::kEnabled, false);
  ClickOn("b");
  EXPECT_FALSE(heard());
  Find("over").OnMouseMove(kInside);
  EXPECT_TRUE(heard());
  EXPECT_FALSE(heard());
  Find("b").SetFlag(TWindow::kEnabled, true);
  ClickOn("b");
  EXPECT_TRUE(heard());
}

TEST_F(Button, DarkMaskPixelsAreOutside) {
  AddPicture("mask", 2, 1, {0xFF131313, 0xFF140000});
  OpenDialog("Button{name = 'b', mask = 'mask', w = 100, h = 10}");
  EXPECT_FALSE(Find("b").OnMouseMove({49, 9}));
  EXPECT_TRUE(Find("b").OnMouseMove({50, 9}));
}

TEST_F(Button, ACloseButtonEndsItsDialogWithItsName) {
  WriteAsset("ask.lua", "MakeDialog{Button{name = 'ok', close = true, w = 9, h = 9}}");
  Spawn("result = DoModal('ask.lua')");
  ClickOn("ok");
  RunFrame();
  EXPECT_EQ(Eval("GetWindowDepth(), gLastMessage.type, gLastMessage.name"), "1 3 ok");
  RunFrame();
  EXPECT_EQ(Eval("result"), "ok");
}

TEST_F(Button, ThePressOfAButtonThatRemovedItsDialogReachesOnlyAParent) {
  Spawn("while true do local m = WaitForMessage()  if m and m.type == kButtonPress then pressed = m.name end end");
  for (const std::string toParent : {"false", "true"}) {
    OpenDialog("Button{name = 'b', sendToParent = " + toParent + "}");
    Lua("SetCommand('b', function() SetCommand('b', print)  PopModal('dialog') end)");
    EXPECT_TRUE(Find<TButton>("b").Press());
    RunFrame();
    EXPECT_EQ(Eval("pressed == 'b'"), toParent);
  }
}

TEST_F(Button, KeysPressButtons) {
  TModalWindow& dialog = OpenDialog("Button{name = 'ok', default = true}, Window{Button{name = 'no', cancel = true}}");
  EXPECT_FALSE(dialog.OnChar("x"));
  EXPECT_TRUE(dialog.OnChar("\r"));
  EXPECT_TRUE(dialog.OnChar("\x1b"));
  EXPECT_EQ(TakeMessages(), "3:ok 3:no");
  Lua("SetWindowVisible('ok', false)");
  dialog.OnChar("\r");
  EXPECT_EQ(TakeMessages(), "2:");

  Lua("RegisterHotkey('Ctrl-s', 'ok')  RegisterHotkey('@Enter', 'no')  RegisterHotkey('F2', 'absent')");
  EXPECT_FALSE(dialog.OnKeyDown('S', 0));
  EXPECT_TRUE(dialog.OnKeyDown('S', kModControl));
  EXPECT_TRUE(dialog.OnKeyDown(kKeyEnter, kModShift));
  EXPECT_TRUE(dialog.OnKeyDown(kKeyF1 + 1, 0));
  EXPECT_EQ(TakeMessages(), "3:ok 3:no");
  EXPECT_THAT(Log(), testing::HasSubstr("Hot key button not found. Button:'absent'"));
  Lua("RegisterHotkey('ctrl-S', '')");
  EXPECT_FALSE(dialog.OnKeyDown('S', kModControl));
}

TEST_F(Button, ScriptsSortChildrenIntoLayers) {
  OpenDialog(R"(Button{name = 'b', Window{name = 'all'}, SelectLayer(1), SelectLayer(4), SelectLayer(-2),
                       Window{name = 'pressed'}})");
  TButton& button = Find<TButton>("b");
  EXPECT_FALSE(Find("pressed").IsActive());
  Lua("DestroyWindow('all')");
  RunFrame();
  button.SetState(TButton::State::kPressed);
  EXPECT_TRUE(Find("pressed").IsActive());
}

}  // namespace
}  // namespace FH50
