#include "engine/core/script/luatable.h"
#include "engine/core/windows/windowstyle.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
using testing::Not;

// Writes what happens to it into a journal.
class Probe : public TWindow {
 public:
  static Probe& AddTo(TWindow& parent, const char* name, std::string& journal) {
    auto probe = std::make_unique<Probe>(journal);
    Probe& added = *probe;
    probe->SetName(name);
    parent.AddChild(std::move(probe), true);
    return added;
  }

  explicit Probe(std::string& journal) : journal_(journal) {}
  ~Probe() override { Note("destroyed"); }

  bool OnMessage(const TMessage& message) override {
    Note(message.name.Str());
    return message.name == GetName();
  }
  bool OnMouseLeave() override { return Note("left"); }
  void OnModalPopped() override { Note("popped"); }
  bool Animate() override { return Note("animated"); }

 private:
  bool Note(const std::string& event) {
    journal_ += GetName().Str() + ":" + event + " ";
    return true;
  }

  std::string& journal_;
};

// A base class, so that the journal outlives the engine and its windows.
struct Journal {
  std::string TakeJournal() { return std::exchange(journal, {}); }

  std::string journal;
};

class Windows : public Journal, public WindowFixture {};

TEST_F(Windows, LayoutResolvesPositionsAndSizes) {
  const std::pair<const char*, TRect> cases[] = {
      {"x = 5, y = 6, w = 7, h = 8", {5, 6, 12, 14}},
      {"x = kCenter, y = kCenter - 10, w = 200, h = 100", {300, 240, 500, 340}},
      {"x = kCenter, w = 200, align = kHAlignRight", {300, 0, 500, 0}},
      {"x = kMax - 10, y = 100, w = 50, h = 21, align = kHAlignRight + kVAlignCenter", {740, 90, 790, 111}},
      {"x = 30, y = kMax - 100, w = kMax - 20, h = kMax", {30, 500, 780, 600}},
      {"x = kCenter, y = kCenter + 5, w = kMax - 40, h = kMax - 40", {20, 30, 780, 580}},
      {"x = kCenter - 5, w = kMax - 40", {20, 0, 770, 0}},
      {"x = 100, y = kMax, w = -30, h = -40", {70, 560, 100, 600}},
      {"x = kCenter, y = kMax, align = kVAlignBottom, fit = true, Window{x = 10, w = 90, h = 50}",
       {350, 550, 450, 600}},
      {"w = 300, fit = true, Window{w = 100, h = 5}", {0, 0, 300, 5}},
  };
  for (const auto& [description, rect] : cases) {
    OpenDialog(std::string("Window{name = 'w', ") + description + "}");
    EXPECT_EQ(Find("w").GetRect(), rect) << description;
  }
}

TEST_F(Windows, ExtremeCoordinatesAreHarmless) {
  OpenDialog("Window{x = -1e99, y = 1e99, w = -1e99, h = 0/0, align = 10, Window{name = 'w', x = -2e9, w = 2e9}}");
  Lua("SetPosition('w', 1e99, -1e99)");
  EXPECT_TRUE(RunFrame());
}

TEST_F(Windows, ScreenRectanglesFollowTheAncestors) {
  OpenDialog("Window{x = 100, y = 50, w = 60, h = 60, Window{name = 'w', x = 40, y = -10, w = 50, h = 30}}");
  const TWindow& window = Find("w");
  EXPECT_EQ(window.GetScreenRect(), TRect(140, 40, 190, 70));
  EXPECT_EQ(window.GetVisibleScreenRect(), TRect(140, 50, 160, 70));
  EXPECT_EQ(window.LocalToParent(window.ScreenToLocal({141, 42})), (TPoint{41, -8}));
}

TEST_F(Windows, StylesFallBackAlongTheChain) {
  Lua("SetDefaultStyle{on = true, near = -3.9, parent = {near = 1, far = 'text', parent = 'no table'}}"
      "description = {on = false, word = 'true', zero = 0, parent = {own = 1}}");
  const auto description = Script().GetGlobalTable("description");
  const TWindowStyle style(*description);
  EXPECT_FALSE(style.GetBool("on", true));
  EXPECT_FALSE(style.GetBool("zero", true));
  EXPECT_TRUE(style.GetBool("near"));
  EXPECT_EQ(style.GetInt("near", 0), -3);
  EXPECT_EQ(style.GetString("far"), "text");
  EXPECT_EQ(style.GetInt("own", 7), 7);
  EXPECT_FALSE(style.GetTable("far"));
  EXPECT_FALSE(style.GetBool("word", true));
  EXPECT_THAT(Log(), HasSubstr("PopBool used on lua string true"));

  Lua("gCurrentDefaultStyle.parent = gCurrentDefaultStyle");
  EXPECT_EQ(style.GetInt("absent", 7), 7);
}

TEST_F(Windows, OnlyChangeableFlagsChange) {
  TModalWindow& dialog = OpenDialog("");
  dialog.SetFlag(TWindow::kEnabled, false);
  EXPECT_THAT(Log(), Not(HasSubstr("unchangeable")));
  const uint32_t fixed = dialog.GetFlags() & ~TWindow::kChangeableFlags;
  dialog.SetFlags(0);
  EXPECT_EQ(dialog.GetFlags(), fixed);
  EXPECT_TRUE(dialog.HasFlag(TWindow::kModal));
  EXPECT_THAT(Log(), HasSubstr(":dialog] will ignore your attempt to change these unchangeable flags"));
}

TEST_F(Windows, FindChildPrefersTheNewestAndKeepsToItsDepth) {
  TModalWindow& dialog = OpenDialog("Window{name = 'twin', x = 1}, Window{Window{name = 'twin', x = 2}}");
  EXPECT_EQ(dialog.FindChild("twin")->GetRect().left, 2);
  EXPECT_EQ(dialog.FindChild("twin", 1)->GetRect().left, 1);
  EXPECT_FALSE(dialog.FindChild("twin", 0));
}

TEST_F(Windows, LaterChildrenAreDrawnOnTopAndClippedToTheirParent) {
  OpenDialog(
      R"(Window{x = 100, y = 100, w = 25, h = 10, Bitmap{image = 'red'}, Bitmap{name = 'top', image = 'green', x = 10}})");
  RunFrame();
  EXPECT_EQ(Pixel(105, 105), kRed);
  EXPECT_EQ(Pixel(115, 105), kGreen);
  EXPECT_EQ(Pixel(127, 105), kBlack);

  EXPECT_EQ(Eval("SetWindowVisible('top', false), SetWindowVisible('absent', true)"), "true false");
  RunFrame();
  EXPECT_EQ(Pixel(115, 105), kRed);
  EXPECT_EQ(Pixel(122, 105), kBlack);
}

TEST_F(Windows, AModalWindowIsOpaqueWhileSomethingCoversIt) {
  TModalWindow& dialog =
      OpenDialog("Window{name = 'panel', w = kMax, h = kMax, Bitmap{name = 'b', image = 'red', scale = 60}}");
  EXPECT_TRUE(dialog.HasFlag(TWindow::kOpaque));
  Find("b").MoveTo(1, 0);
  EXPECT_FALSE(dialog.HasFlag(TWindow::kOpaque));
  Find("b").MoveTo(0, 0);
  EXPECT_TRUE(dialog.HasFlag(TWindow::kOpaque));
  Lua("DestroyWindow('panel')");
  EXPECT_FALSE(dialog.HasFlag(TWindow::kOpaque));
}

TEST_F(Windows, DrawingStartsAtTheHighestWindowThatHidesTheScreen) {
  struct Counter : TWindow {
    void Draw() override { ++draws; }
    int draws = 0;
  };
  Script().DefineWindowType<Counter>("Counter");
  OpenDialog("Counter{name = 'counter', w = 1, h = 1}");
  const auto drawnInAFrame = [&, counter = static_cast<Counter*>(&Find("counter"))] {
    RunFrame();
    return std::exchange(counter->draws, 0);
  };
  OpenDialog("Bitmap{name = 'b', image = 'red'}");
  EXPECT_EQ(drawnInAFrame(), 1);
  Lua("SetTopModalOnly(true)");
  EXPECT_EQ(drawnInAFrame(), 0);
  Lua("SetTopModalOnly(false)  SetBitmap('b', 'green', 60)");
  EXPECT_EQ(drawnInAFrame(), 0);
  EXPECT_EQ(Pixel(400, 300), kGreen);
}

TEST_F(Windows, MessagesClimbToTheModalWindowThenTryItsFocusWindowAndTheScript) {
  TModalWindow& dialog = OpenDialog("");
  Probe& outer = Probe::AddTo(dialog, "outer", journal);
  Probe& inner = Probe::AddTo(outer, "inner", journal);
  dialog.SetFocusWindow(&Probe::AddTo(dialog, "focus", journal));
  EXPECT_EQ(Manager().GetFocus(), &Find("focus"));

  for (const char* name : {"outer", "focus", "script"}) {
    Manager().PostMessage(std::make_unique<TMessage>(MessageType::kGeneric, name, &inner));
  }
  EXPECT_EQ(TakeMessages(), "0:script");
  EXPECT_EQ(TakeJournal(),
            "inner:outer outer:outer inner:focus outer:focus focus:focus inner:script outer:script focus:script ");
}

TEST_F(Windows, AScriptCanPostToTheDialogBelow) {
  TModalWindow& below = OpenDialog("");
  below.SetFocusWindow(&Probe::AddTo(below, "below", journal));
  Lua("PushModal('above')  PostMessage(CreateNamedMessage(0, 'top'))  PostMessageToParent(CreateNamedMessage(0, "
      "'below'))");
  EXPECT_EQ(TakeMessages(), "0:top");
  EXPECT_EQ(TakeJournal(), "below:below ");
}

TEST_F(Windows, DestructionWaitsForTheTimedUpdateAndUntargetsMessages) {
  Probe& doomed = Probe::AddTo(OpenDialog(""), "doomed", journal);
  Probe& child = Probe::AddTo(doomed, "child", journal);
  Manager().SetFocus(&child);
  Manager().PostMessage(std::make_unique<TMessage>(MessageType::kGeneric, "late", &child));
  Manager().SafeDestroyWindow(doomed);
  Manager().SafeDestroyWindow(doomed);
  EXPECT_THAT(Log(), HasSubstr("Calling SafeDestroyWindow twice on the same window"));
  EXPECT_EQ(TakeJournal(), "");

  const TMessage kept(MessageType::kGeneric, "", &child);
  EXPECT_EQ(TakeMessages(), "0:late");
  EXPECT_EQ(TakeJournal(), "doomed:destroyed child:destroyed ");
  EXPECT_FALSE(Manager().GetFocus());
  EXPECT_FALSE(kept.target.Get());
}

TEST_F(Windows, TrackingWindowsAreLeftWhenTheyBecomeInactiveOrCovered) {
  Probe& outer = Probe::AddTo(OpenDialog(""), "outer", journal);
  Probe& inner = Probe::AddTo(outer, "inner", journal);
  inner.SetMouseTracking(true);
  outer.SetFlag(TWindow::kEnabled, false);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(TakeJournal(), "inner:left ");
  Lua("PushModal('above')");
  EXPECT_EQ(TakeJournal(), "inner:left ");
}

TEST_F(Windows, PoppingTakesEverythingAboveButNeverTheRootScreen) {
  TModalWindow& dialog = OpenDialog("");
  const std::string id = dialog.GetIdText().Str();
  Probe::AddTo(Probe::AddTo(dialog, "outer", journal), "inner", journal);
  Lua("above = PushModal('above')  PopModal('nobody')");
  EXPECT_EQ(Eval("GetWindowDepth()"), "3");

  Manager().DoPopModal(id);
  EXPECT_EQ(Manager().GetFocus(), Manager().GetRootScreen());
  EXPECT_EQ(TakeJournal(), "inner:popped outer:popped ");
  RunFrame();
  EXPECT_EQ(TakeMessages(), "6:" + Eval("above") + " 6:" + id);

  Lua("PushModal('again')  PopModal('_screen_')");
  RunFrame();
  EXPECT_EQ(Manager().GetTopModal(), &Find("_screen_"));
}

TEST_F(Windows, AnimationsStopWhileTheirDialogIsCovered) {
  Probe& probe = Probe::AddTo(OpenDialog(""), "p", journal);
  probe.StartAnim(100, TTimerMode::kFromNow);
  RunFrame(60);
  Lua("PushModal('above')");
  RunFrame(500);
  Lua("PopModal('above')");
  RunFrame(30);
  EXPECT_EQ(TakeJournal(), "");
  RunFrame(10);
  EXPECT_EQ(TakeJournal(), "p:animated ");

  Lua("DestroyWindow('p')");
  RunFrames(20);
  EXPECT_EQ(TakeJournal(), "p:destroyed ");
  EXPECT_FALSE(TWindow().GetAnim());
}

TEST_F(Windows, SomeMessagesOpenAnAddressOrQuit) {
  OpenDialog("");
  Post(MessageType::kButtonPress, "http=");
  Post(MessageType::kButtonPress, "http=https://example.org/");
  EXPECT_EQ(TakeMessages(), "");
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].back(), "https://example.org/");

  Post(MessageType::kQuitNow);
  EXPECT_FALSE(RunFrames(3));
}

TEST(HotKeys, HaveOneSpelling) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ctrl-Shift-x", "shift-ctrl-X"},
      {"alt-Control-F4", "ctrl-alt-f4"},
      {"@a", "@A"},
      {"@Enter", "@enter"},
      {"@", "@"},
      {"ctrl--", "ctrl--"},
  };
  for (const auto& [given, normal] : cases) EXPECT_EQ(TModalWindow::NormalizeHotKey(given), normal);
}

}  // namespace
}  // namespace FH50
