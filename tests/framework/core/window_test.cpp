#include <string>

#include "framework/core/gui/windowanimation.h"
#include "framework/platform/sprites/emptysprite.h"
#include "screendoubles.h"
#include "support/corefixture.h"

namespace {

class Windows : public support::CoreTest {
 protected:
  void SetUp() override {
    WriteAsset("dialog.txt", "Panel name=dialog Panel name=inside } }");
    ASSERT_TRUE(StartCore());
  }

  ScriptedWindow* AddTraced(const std::string& name, mtCWindow* parent = GetRootWindow()) {
    ScriptedWindow* window = ScriptedWindow::Add(name, parent);
    window->onTap = [this, name] { trace += name; };
    return window;
  }

  std::string TraceTap() {
    trace.clear();
    GetRootWindow()->DispatchTap({}, 1, 1);
    return trace;
  }

  /// Runs `work` from inside the next update of the tree.
  void DuringUpdate(const std::function<void()>& work) {
    ScriptedWindow* runner = ScriptedWindow::Add("runner");
    runner->onUpdate = work;
    RunFrame();
    gWindowManager->CloseWindow(runner);
  }

  std::string trace;
};

TEST_F(Windows, InputGoesFromTheTopmostChildDownToABlockingWindow) {
  mtCWindow* a = AddTraced("a");
  mtCWindow* b = AddTraced("b");
  AddTraced("c", b);
  AddTraced("d", b);
  EXPECT_EQ(TraceTap(), "dcba");

  a->SetLayer(1);
  EXPECT_EQ(TraceTap(), "adcb");
  EXPECT_EQ(GetRootWindow()->GetSprite()->GetChildren().back(), a->GetSprite().get());

  FindWindow("c")->SetInputBlocking(true);
  EXPECT_EQ(TraceTap(), "adc");
  EXPECT_EQ(gWindowManager->GetTopModalWindow(), FindWindow("c"));

  b->SetVisible(false);
  EXPECT_EQ(TraceTap(), "a");
  EXPECT_FALSE(FindWindow("c")->DispatchTap({}, 1, 1));
}

TEST_F(Windows, AHandlerMayDeleteItsOwnScreenAndThoseBelow) {
  AddTraced("a");
  AddTraced("b");
  const mtCWindowRef screen(AddTraced("c"));
  AddTraced("d", screen.Get());
  ScriptedWindow::Add("e", screen.Get())->onTap = [] {
    CloseWindowNamed("c");
    CloseWindowNamed("b");
  };
  EXPECT_EQ(TraceTap(), "a");
  EXPECT_FALSE(screen);
}

TEST_F(Windows, AnUpdateMayAddAndReorderWindows) {
  ScriptedWindow* first = ScriptedWindow::Add("first");
  ScriptedWindow::Add("second")->onUpdate = [this] { trace += "2"; };
  first->onUpdate = [&] {
    trace += "1";
    first->SetLayer(5);
    for (int count = 0; count < 20; ++count) ScriptedWindow::Add("more");
  };
  RunFrame();
  EXPECT_EQ(trace, "12");
}

TEST_F(Windows, LoadsAndClosesDuringAnUpdateTakeEffectAtItsEnd) {
  mtCWindow* parent = ScriptedWindow::Add("parent");
  ScriptedWindow::Add("old");
  DuringUpdate([&] {
    mtCWindow* dialog = LoadLayout("dialog.txt", true, parent);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_NE(FindWindow("inside"), nullptr);
    EXPECT_EQ(gWindowManager->GetTopModalWindow(), dialog);
    CloseWindowNamed("old");
    EXPECT_NE(FindWindow("old"), nullptr);
  });
  EXPECT_EQ(FindWindow("dialog")->GetParent(), parent);
  EXPECT_EQ(FindWindow("old"), nullptr);
}

TEST_F(Windows, AQueuedWindowDiesWithItsParentToBe) {
  mtCWindow* parent = ScriptedWindow::Add("parent", ScriptedWindow::Add("grandparent"));
  mtCWindowRef<> dialog;
  mtCWindowRef<> nested;
  DuringUpdate([&] {
    dialog = LoadLayout("dialog.txt", true, parent);
    nested = LoadLayout("dialog.txt", true, FindWindow("inside"));
    CloseWindowNamed("grandparent");
  });
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(nested);
}

TEST_F(Windows, ACloseCanWaitForTheScreenToGoDark) {
  gWindowManager->CloseWindow(ScriptedWindow::Add("menu"), true);
  EXPECT_EQ(FindWindow("menu"), nullptr) << "without a fade there is nothing to wait for";

  ManualFade* fade = ManualFade::Add();
  gWindowManager->CloseWindow(ScriptedWindow::Add("menu"), true);
  RunFrames(3);
  EXPECT_NE(FindWindow("menu"), nullptr);
  fade->dark = true;
  RunFrame();
  EXPECT_EQ(FindWindow("menu"), nullptr);
}

TEST_F(Windows, AnimationsRunForOneSecond) {
  mtCWindow* window = ScriptedWindow::Add("reward");
  window->SetPosition({7, 0});
  window->AnimateScale(0.0f)->AddKey(1.0f);
  window->AnimatePosition(-768.0f)->AddKey(0.0f);
  EXPECT_EQ(window->GetPosition(), mtPoint(7, -768));
  EXPECT_EQ(window->AnimateScale(5.0f), nullptr);

  window->UpdateTree(250);
  EXPECT_FLOAT_EQ(window->GetSprite()->GetScale(), 0.25f);
  EXPECT_EQ(window->GetPosition(), mtPoint(7, -576));

  window->UpdateTree(900);
  EXPECT_FLOAT_EQ(window->GetSprite()->GetScale(), 1.0f);
  EXPECT_EQ(window->GetPosition(), mtPoint(7, 0));
  EXPECT_NE(window->AnimateScale(5.0f), nullptr);
}

TEST(KeyframeTrack, InterpolatesAndRepeats) {
  mtCKeyframeTrack track;
  EXPECT_EQ(track.Evaluate(5), 0.0f);
  track.AddKey(0, 2.0f);
  EXPECT_EQ(track.Evaluate(5), 2.0f);
  track.AddKey(100, 4.0f);
  track.AddKey(300, 0.0f);
  const std::pair<uint32_t, float> cases[] = {{50, 3.0f}, {100, 4.0f}, {250, 1.0f}, {300, 2.0f}, {350, 3.0f}};
  for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(track.Evaluate(time), value) << time;
}

}  // namespace
