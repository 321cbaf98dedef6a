#include "engine/core/windows/flash/flashhost.h"

#include <map>

#include "engine/core/base/settings/settings.h"
#include "engine/platform/app/platformdata.h"
#include "support/fakewindowsystem.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

struct FakeFlashPlayer : TFlashPlayer {
  struct Control : TFlashControl {
    explicit Control(FakeFlashPlayer& player) : player(player) { ++player.controls; }
    ~Control() override { --player.controls; }

    int GetMajorVersion() override { return player.version; }
    bool SetFlashVars(const TString& variables) override { return Store("FlashVars", variables); }
    bool SetLoop(bool loop) override { return Store("Loop", loop ? "1" : "0"); }
    bool SetMovie(const TString& path) override { return Store("Movie", path); }
    bool IsPlaying() override { return true; }
    void SetVariable(const TString& name, const TString& value) override { Store(name, value); }
    std::optional<TString> GetVariable(const TString& name) override {
      return player.values.contains(name) ? player.values[name] : "undefined";
    }
    bool Store(const TString& name, const TString& value) {
      player.values[name] = value;
      return true;
    }

    FakeFlashPlayer& player;
  };

  bool IsInstalled() override { return true; }
  std::unique_ptr<TFlashControl> CreateControl(const TRect& covered, bool) override {
    area = covered;
    return std::make_unique<Control>(*this);
  }

  int version = 6;
  int controls = 0;
  TRect area;
  std::map<TString, TString> values;
};

class FlashHost : public WindowFixture {
 protected:
  static bool IsCursorShown() { return TPlatform::Instance()->GetData()->showCursor; }

  FakeFlashPlayer player;
};

TEST_F(FlashHost, PlaysOverTheGameAndGivesEverythingBack) {
  WriteAsset("intro.swf", "FWS");
  TFlashHost host("intro.swf", player);
  ASSERT_TRUE(host.Create({.translate = true, .allowInput = true}));
  EXPECT_EQ(player.area, TRect(0, 0, 800, 600));
  EXPECT_EQ(player.values["FlashVars"], "a=x%20y&b=1%2B1");
  EXPECT_THAT(player.values["Movie"].Str(), testing::MatchesRegex("/.*/assets/intro.swf"));
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_TRUE(Manager().IsInputSuppressed());
  EXPECT_FALSE(IsCursorShown());
  host.SetVariable("score", "7");
  EXPECT_EQ(host.GetVariable("score", "none"), "7");
  EXPECT_EQ(host.GetVariable("absent", "none"), "none");

  host.Stop();
  EXPECT_EQ(player.controls, 0);
  EXPECT_FALSE(host.IsPlaying());
  EXPECT_FALSE(Manager().IsInputSuppressed());
  EXPECT_TRUE(IsCursorShown());
}

TEST_F(FlashHost, InFullScreenAWindowSmallerThanTheMovieIsMadeItsSize) {
  WriteAsset("intro.swf", "FWS");
  TFlashHost host("intro.swf", player);
  ASSERT_TRUE(host.Create({}));
  support::FakeWindow& window = *Desktop().window;
  window.fullScreenSize = host::Size{640, 480};
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_EQ(window.ClientSize(), (host::Size{640, 480})) << "not in full screen";

  TPlatform::Instance()->SetScreenMode(800, 600, true, false, 0);
  window.fullScreenSize = host::Size{800, 480};
  TPlatform::Instance()->GetData()->active = false;
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_EQ(window.ClientSize(), (host::Size{800, 480})) << "not active";
  TPlatform::Instance()->GetData()->active = true;
  EXPECT_TRUE(host.IsPlaying());
  EXPECT_EQ(window.ClientSize(), (host::Size{800, 600}));
  EXPECT_THAT(Log(), testing::HasSubstr("TFlashHost::IsPlaying: Resizing platform hwnd to 800x600 from 800x480"));
}

TEST_F(FlashHost, StartsOnlyWithAFitPlayerAndAFile) {
  WriteAsset("intro.swf", "FWS");
  const struct {
    const char* file;
    int version;
    bool translate;
    const char* minimumSetting;
    bool starts;
  } cases[] = {
      {"intro.swf", 4, false, "", true},  {"assets/intro.swf", 4, false, "", true}, {"absent.swf", 9, false, "", false},
      {"intro.swf", 5, true, "3", false}, {"intro.swf", 8, false, "9", false},
  };
  for (const auto& [file, version, translate, minimumSetting, starts] : cases) {
    player.version = version;
    SetSetting("flashmajorversion", minimumSetting);
    EXPECT_EQ(TFlashHost(file, player).Create({.translate = translate}), starts) << file << " " << version;
    EXPECT_EQ(player.controls, 0);
    EXPECT_TRUE(IsCursorShown());
  }
  EXPECT_FALSE(TFlashHost("intro.swf").Create({}));
  player.version = 9;
  SetSetting("dxbroken", "1");
  EXPECT_FALSE(TFlashHost("intro.swf", player).Create({}));
}

}  // namespace
}  // namespace FH50
