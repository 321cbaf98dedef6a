// Where the platform layer reaches up into the windows.

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/checkbox.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/system/platform.h"
#include "support/corefixture.h"

namespace {

class PlatformHooks : public support::CoreTest {
 protected:
  void SetUp() override {
    WriteAsset("gui/infoBox/infoBox.txt", "Panel name=InfoBoxWindow TextBox name=InfoBoxMessage } }");
    WriteStrings({{"displayerror", "The display refused."}});
    ASSERT_TRUE(StartCore());
    RunFrame();
  }
};

TEST_F(PlatformHooks, ASwitchThatDidNotHappenShowsOneMessage) {
  gDisplayController->OnFullScreenChanged(true);
  gDisplayController->OnFullScreenChanged(true);
  EXPECT_EQ(FindWindow<mtCTextBox>("InfoBoxMessage")->GetText(), "The display refused.");
  CloseWindowNamed(kInfoBoxWindowName);
  EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr);
}

TEST_F(PlatformHooks, TheOptionsCheckBoxFollowsTheFullScreenKey) {
  bool ticked = false;
  LoadLayoutText("Panel CheckBox name=OptionsToggleFullScreen } }");
  FindWindow<mtCCheckBox>("OptionsToggleFullScreen")->BindValue(&ticked);
  for (const bool fullScreen : {true, false}) {
    PressKey(host::Key::kEnter, {.alt = true});
    RunFrames(2);
    EXPECT_EQ(ticked, fullScreen);
  }
  EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr);
}

TEST_F(PlatformHooks, OpeningTheBrowserReleasesTheCapture) {
  ASSERT_TRUE(gWindowManager->TryCapture(LoadLayoutText("Panel }")));
  gPlatform->OpenURL("https://example.org/park");
  EXPECT_EQ(gWindowManager->GetCapturedWindow(), nullptr);
}

}  // namespace
