#include "engine/core/assets/loader.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/assets/assetmanager.h"

namespace FH50 {
namespace {

struct ScriptedAsset : TAsset {
  explicit ScriptedAsset(std::function<void()> work) : work(std::move(work)) {}

  bool DoLoad() override {
    work();
    return true;
  }

  std::function<void()> work;
};

class Loader : public testing::Test {
 protected:
  Loader() {
    manager->ServiceLoader();
    TLoader::SetRendererLink({&rendererMutex, [this] { return OnWaiting(); }});
  }
  ~Loader() override {
    manager.reset();
    TLoader::SetRendererLink({});
  }

  /// An asset that writes its letter to the journal as it loads.
  std::shared_ptr<TAsset> Asset(
      char letter, std::function<void()> work = [] {}) {
    return std::make_shared<ScriptedAsset>([this, letter, work] {
      EXPECT_TRUE(TLoader::Instance()->IsLoaderThread());
      work();
      journal += letter;
      loaded.Release();
    });
  }

  /// Returns once the loader is inside an asset, where it stays until `gate` is released.
  void Occupy() {
    Asset('_', [this] {
      entered.Release();
      gate.Acquire();
    })->RequestLoad(false);
    entered.Acquire();
  }

  /// Starts a waiting request on another thread, and returns once it is queued.
  std::jthread WaitElsewhere(const std::shared_ptr<TAsset>& asset) {
    std::jthread waiter([asset] { EXPECT_TRUE(asset->EnsureLoaded()); });
    waiting.Acquire();
    return waiter;
  }

  std::string JournalOf(int loads) {
    for (int i = 0; i < loads; ++i) loaded.Acquire();
    return journal;
  }

  bool OnWaiting() {
    thread_local bool announced = false;
    if (!std::exchange(announced, true)) waiting.Release();
    return deviceUnusable;
  }

  TMutex rendererMutex;
  std::atomic<bool> deviceUnusable = false;
  TQmSemaphore entered, gate, waiting, loaded;
  std::string journal;
  std::optional<TAssetManager> manager{std::in_place};
};

TEST_F(Loader, WaitingRequestsOvertakeTheQueueAndNoneIsDropped) {
  Occupy();
  const auto c = Asset('c');
  for (const auto& asset : {Asset('a'), Asset('b'), c, Asset('d')}) asset->RequestLoad(false);
  const std::jthread first = WaitElsewhere(c);
  const std::jthread second = WaitElsewhere(Asset('e'));
  gate.Release();
  EXPECT_EQ(JournalOf(6), "_ecabd");
}

TEST_F(Loader, AWaitingRequestLendsOutTheRenderersLock) {
  const TMutexLock outer(rendererMutex);
  const TMutexLock inner(rendererMutex);
  EXPECT_TRUE(Asset('a', [this] { const TMutexLock lock(rendererMutex); })->EnsureLoaded());
  EXPECT_EQ(rendererMutex.HoldCount(), 2);
}

TEST_F(Loader, WaitingIsGivenUpWhereItCouldNeverEnd) {
  const auto inner = Asset('i');
  EXPECT_TRUE(Asset('o', [&inner] { inner->Load(); })->EnsureLoaded());
  EXPECT_EQ(inner->GetLoadState(), TLoadState::kNotLoaded);

  Occupy();
  deviceUnusable = true;
  EXPECT_FALSE(Asset('a')->EnsureLoaded());
  deviceUnusable = false;
  gate.Release();

  TLoader::Instance()->Stop();
  EXPECT_FALSE(Asset('b')->EnsureLoaded());
}

TEST_F(Loader, AssetsFinishedOnHoldAreAllLoadedAgainWhenItEnds) {
  Occupy();
  Asset('a')->RequestLoad(false);
  Asset('b')->RequestLoad(false);
  TLoader::Instance()->Hold();
  gate.Release();
  EXPECT_EQ(JournalOf(3), "_ab");

  // Pausing waits for the asset in hand, and resuming ends the hold as a request does.
  TLoader::Instance()->Pause();
  TLoader::Instance()->Resume();
  gate.Release();
  EXPECT_EQ(JournalOf(3), "_ab_ab");
}

TEST_F(Loader, AWaiterOutlastsAHoldThatInterruptsItsAsset) {
  std::vector<bool> interruptions;
  const auto asset = Asset('a', [&interruptions] {
    if (interruptions.empty()) TLoader::Instance()->Hold();
    interruptions.push_back(TLoader::IsInterrupted());
  });
  EXPECT_TRUE(asset->EnsureLoaded());
  EXPECT_EQ(interruptions, (std::vector{true, false}));
}

TEST_F(Loader, NothingLoadsDuringAPauseAndShutdownDoesNotHangOnIt) {
  TLoader::Instance()->Pause();
  const auto asset = Asset('a');
  EXPECT_FALSE(asset->EnsureLoaded());
  TLoader::Instance()->Resume();
  EXPECT_EQ(JournalOf(1), "a");

  TLoader::Instance()->Pause();
  Asset('b')->RequestLoad(false);
  manager.reset();
  EXPECT_EQ(journal, "a");
}

TEST_F(Loader, NoRequestIsLostWhenThreadsRace) {
  const auto shared = std::make_shared<ScriptedAsset>([] {});
  const auto request = [&shared] {
    for (int i = 0; i < 300; ++i) {
      const auto own = std::make_shared<ScriptedAsset>([] {});
      own->RequestLoad(false);
      if (i % 50 == 0) TLoader::Instance()->Hold();
      shared->Load();
      ASSERT_TRUE(own->EnsureLoaded());
    }
  };
  const std::jthread other(request);
  request();
}

}  // namespace
}  // namespace FH50
