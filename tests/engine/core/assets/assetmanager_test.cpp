#include "engine/core/assets/assetmanager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/core/assets/assetname.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

TEST(AssetNames, OptionsAreASortedSet) {
  EXPECT_EQ(StripAssetOptions("a.png?x?y"), "a.png");
  EXPECT_EQ(AddAssetOptions("t.png<p>?b?a,", "c,a"), "t.png<p>?a,b,c");
  EXPECT_EQ(AddAssetOptions("a?b,,c", ""), "a?,b,c");
  EXPECT_EQ(AddAssetOptions("a?", ""), "a");
  EXPECT_EQ(SubtractAssetOptions("t.png?slow,alpha,proxyload", "slow,proxyload"), "t.png?alpha");
  EXPECT_EQ(SubtractAssetOptions("t.png?slow", "slow"), "t.png");
  EXPECT_EQ(GetFolderOfName("a/b/c.xml"), "a/b/");
  EXPECT_EQ(GetFolderOfName("c.xml"), "");
}

struct NamedAsset : TAsset {
  explicit NamedAsset(TString name) : name(std::move(name)) {}

  bool DoLoad() override {
    ++loads;
    return !name.Contains("broken");
  }
  void ReleaseDeviceResources() override { hooks += '-'; }
  void RestoreDeviceResources() override { hooks += '+'; }
  std::shared_ptr<TAsset> GetPart(const TString& selector) override {
    return std::make_shared<NamedAsset>(selector + " of " + name);
  }

  TString name;
  int loads = 0;
  std::string hooks;
};

class Assets : public support::FileFixture {
 protected:
  Assets() {
    manager.RegisterCreator({"xml", "png", "p3d"},
                            [](const TString& name) { return std::make_shared<NamedAsset>(name); });
    for (const char* name : {"bg.xml", "bg.png", "a.png", "broken.png", "fox.p3d", "old.mesh"}) WriteAsset(name, "x");
  }

  std::shared_ptr<NamedAsset> Load(const TString& name, bool loadNow = true, bool quiet = false) {
    return std::static_pointer_cast<NamedAsset>(manager.LoadAsset(name, loadNow, quiet));
  }

  TAssetManager manager;
};

TEST_F(Assets, TheCreatorGetsTheResolvedNameWithItsOptions) {
  for (const auto& [name, created] : {std::pair{"bg", "bg.xml"},
                                      {"a?alpha,v1.2", "a.png?alpha,v1.2"},
                                      {"fox<tail>?slow", "<tail> of fox.p3d?slow"},
                                      {"fox<tail>?slow", "<tail> of fox.p3d?slow"},
                                      {"A.PNG", "A.PNG"}}) {
    EXPECT_EQ(Load(name)->name, created);
  }
}

TEST_F(Assets, OnlyAMissingFileIsLogged) {
  EXPECT_FALSE(Load("old") || Load("hushed", true, true));
  EXPECT_EQ(Log(), "");
  EXPECT_FALSE(Load("gone?alpha"));
  EXPECT_THAT(Log(), testing::HasSubstr("Failed to find assetName gone?alpha with any standard extension (jpg/"));
}

TEST_F(Assets, AreSharedUnderTheirShortNamesWhileTheyLive) {
  std::shared_ptr<NamedAsset> asset = Load("a.png?alpha", false);
  EXPECT_EQ(asset->GetLoadState(), TLoadState::kNotLoaded);
  EXPECT_EQ(Load("a.png"), asset);
  EXPECT_EQ(Load("a"), asset);
  EXPECT_EQ(asset->loads, 1);
  asset->Load();
  EXPECT_EQ(asset->loads, 2);

  manager.AddAsset("sheet.png[3]", asset, true);
  EXPECT_EQ(manager.FindAsset("sheet"), nullptr);
  EXPECT_EQ(manager.RemoveAsset("sheet.png[3]"), 1);
  manager.ReleaseAll();
  manager.RestoreAll();
  EXPECT_EQ(asset->hooks, "---+++");

  // A load in the background: until the loader is serviced, it keeps what it has finished. A waiting load would not
  // do, as it services the loader while it waits, before or after the asset finishes.
  // The wait is bounded, at about a minute, so that a loader that never finishes fails the test
  // rather than holds it.
  asset->RequestLoad(false);
  constexpr int kMostWaits = 60'000;
  for (int wait = 0; wait < kMostWaits && asset->GetLoadState() == TLoadState::kNotLoaded; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_NE(asset->GetLoadState(), TLoadState::kNotLoaded) << "the loader did not finish the load";
  EXPECT_EQ(asset->loads, 3);
  asset.reset();
  EXPECT_NE(manager.FindAsset("a"), nullptr) << "the loader keeps what it has finished";
  manager.ServiceLoader();
  EXPECT_EQ(manager.FindAsset("a"), nullptr);
  manager.ReleaseAll();
  EXPECT_EQ(manager.RemoveAsset("a"), 0);
}

TEST_F(Assets, AFailedOneStaysRegisteredAndIsNotTriedAgain) {
  const std::shared_ptr<NamedAsset> asset = Load("broken");
  EXPECT_EQ(asset->GetLoadState(), TLoadState::kFailed);
  EXPECT_EQ(Load("broken"), asset);
  EXPECT_EQ(asset->loads, 1);
}

}  // namespace
}  // namespace FH50
