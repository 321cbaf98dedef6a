#include <array>
#include <string>

#include "framework/core/gui/widgets/animatedpanel.h"
#include "framework/core/gui/widgets/revealingtextbox.h"
#include "framework/core/gui/widgets/slider.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/sprites/colour.h"
#include "support/colours.h"
#include "support/corefixture.h"
#include "support/theoramovie.h"

namespace {

class Panels : public support::CoreTest {
 protected:
  void SetUp() override {
    WritePicture("bar.png", 10, 4, kBlue);
    WritePicture("knob.png", 20, 20, kRed);
    WritePicture("active.png", 20, 20, kGreen);
    WriteStrings({{"hello", "<b>Hë"}});
    ASSERT_TRUE(StartCore());
  }

  mtCSlider* OpenSlider() {
    LoadLayoutText(R"(Panel name=screen Slider name=slider width=200 imageBarLeft=bar.png imageBarMid=bar.png
                        imageBarRight=bar.png imageKnob=knob.png imageKnobActive=active.png } })");
    return FindWindow<mtCSlider>("slider");
  }
};

TEST_F(Panels, ASlidersValueFollowsTheDragAndItsActionRunsAtTheEnd) {
  float value = 0.5f;
  int actions = 0;
  mtCSlider* slider = OpenSlider();
  slider->SetAction([&] { ++actions; });
  slider->BindValue(&value);
  ClickAt({80, 0});
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(ScenePixel({0, 0}), kRed);
  EXPECT_EQ(ScenePixel({-108, 0}), kBlue);

  PressAt({5, 0});
  HoverAt({55, 90});
  EXPECT_EQ(value, 0.75f);
  EXPECT_EQ(ScenePixel({50, 0}), kGreen);
  HoverAt({-400, 0});
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(actions, 0);
  ReleaseAt({400, 0});
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(ScenePixel({100, 0}), kRed);
}

TEST_F(Panels, ASlidersActionMayCloseItsScreen) {
  OpenSlider()->SetAction([] { CloseWindowNamed("screen"); });
  Drag({0, 0}, {50, 0});
  EXPECT_EQ(FindWindow("screen"), nullptr);
}

TEST_F(Panels, AMoveablePanelStaysInTheScene) {
  WritePicture("card.png", 200, 100, kRed);
  const mtCWindow* panel = LoadLayoutText("MoveablePanel image=card.png hitMap=1 }");
  Drag({300, 300}, {350, 300});
  EXPECT_EQ(panel->GetPosition(), mtPoint(0, 0));

  PressAt({0, 0});
  HoverAt({500, -380});
  EXPECT_EQ(panel->GetPosition(), mtPoint(412, -334));
  ReleaseAt({490, -370});
  EXPECT_EQ(panel->GetPosition(), mtPoint(402, -324));
  EXPECT_EQ(gWindowManager->GetCapturedWindow(), nullptr);
}

TEST_F(Panels, ColoursReadAsRedGreenBlueAlphaAndWhatIsNoColourAsWhite) {
  const std::pair<const char*, std::array<float, 4>> cases[] = {
      {"ff000033", {1, 0, 0, 0.2f}}, {" 0x0000FFff!", {0, 0, 1, 1}}, {"ff00ff", {0, 1, 0, 1}},
      {"red", {1, 1, 1, 1}},         {"0000ffff 50%", {0, 0, 1, 1}}, {"", {1, 1, 1, 1}},
      {"ff0000ff00", {1, 1, 1, 1}}};
  for (const auto& [text, expected] : cases) {
    const auto colour = ParseColour(text);
    EXPECT_EQ((std::array{colour->GetR(), colour->GetG(), colour->GetB(), colour->GetA()}), expected) << text;
  }
}

TEST_F(Panels, ARevealingBoxShowsOneCharacterOrTagPerStep) {
  LoadLayoutText(
      "RevealingTextBox name=box text=hello msPerChar=50 delayedStart=true lineSize=16 width=99 height=20 }");
  auto* box = FindWindow<mtCRevealingTextBox>("box");
  box->Update(1000);
  EXPECT_EQ(box->GetTextSprite()->GetText(), "");
  EXPECT_EQ(box->GetText(), "<b>Hë");

  box->Start();
  const std::pair<int, const char*> steps[] = {{50, ""}, {1, "<b>"}, {100, "<b>Hë"}, {49, "<b>Hë"}};
  for (const auto& [elapsedMs, shown] : steps) {
    box->Update(elapsedMs);
    EXPECT_EQ(box->GetTextSprite()->GetText(), shown);
    EXPECT_FALSE(box->IsFinished());
  }
  box->Update(1);
  EXPECT_TRUE(box->IsFinished());

  box->SetTextFromTable("hello");
  EXPECT_FALSE(box->IsStarted());
  EXPECT_FALSE(box->IsFinished());
}

TEST_F(Panels, WindowsCanBeMadeFromCode) {
  mtCWindow& root = *GetRootWindow();
  const auto* box =
      gWindowManager->CreateTextBox("box", {0, 99}, {200, 20}, "", 16, TextAlignment::kCentre, "hello", root);
  gWindowManager->CreatePanel("panel", "knob.png", {-50, 0}, root, {.adjustCoordinates = true});
  gWindowManager->CreateButton("button", "knob.png", "active.png", {50, 0}, root);
  HoverAt({50, 0});
  EXPECT_EQ(box->GetText(), "<b>Hë");
  EXPECT_EQ(ScenePixel({-50, 0}), kRed);
  EXPECT_EQ(ScenePixel({50, 0}), kGreen);
}

TEST_F(Panels, AnAnimatedPanelPlaysOneAnimationAtATime) {
  WriteAnimation("large", 40, {kRed, kGreen}, 100, false);
  WriteAnimation("small", 10, {kBlue, kGreen}, 100, false);
  LoadLayoutText("AnimatedPanel name=face script=large.xml }");
  RunFrames(10);
  EXPECT_EQ(ScenePixel({15, 0}), kGreen);

  FindWindow<mtCAnimatedPanel>("face")->SetScript("small.xml");
  RunFrame();
  EXPECT_EQ(ScenePixel({0, 0}), kBlue);
  EXPECT_NE(ScenePixel({15, 0}), kGreen);
}

TEST_F(Panels, AMovieFillsItsPanelAndClosesItsScreenAtTheEnd) {
  WriteAsset("intro.ogv", support::EncodeMovie({.frameCount = 5}));
  LoadLayoutText("Panel name=MoviePanel MoviePanel movie=intro.ogv width=200 height=100 } }");
  const auto step = [] {
    gMovieList->Update(41);
    return FindWindow("MoviePanel") == nullptr;
  };
  step();
  RunFrame();
  EXPECT_GT(ScenePixel({90, 40}) & 0xFF, 0xF0u);
  EXPECT_LT(ScenePixel({110, 40}) & 0xFF, 0xF0u);
  EXPECT_TRUE(RunUntil(step, 20));
}

}  // namespace
