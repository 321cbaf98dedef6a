#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "engine/core/base/settings/settings.h"
#include "engine/core/sound/soundcallback.h"
#include "engine/core/sound/soundfixture.h"

namespace FH50 {
namespace {

using SoundPlaying = SoundFixture;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr size_t kSamplesPerSecond = 88200;

/// The gain at which a stretch of `original` was heard. It fails the test if something else was heard.
double GainOf(const Samples& heard, const Samples& original, double fromSeconds = 0) {
  const int16_t* expected = &original.at(std::lround(fromSeconds * kSamplesPerSecond));
  double product = 0, energy = 0, worst = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    product += heard[i] * expected[i];
    energy += expected[i] * expected[i];
  }
  for (size_t i = 0; i < heard.size(); ++i)
    worst = std::max(worst, std::abs(heard[i] - expected[i] * product / energy));
  EXPECT_LT(worst, 1);
  return product / energy;
}

double GainAtLevel(double level) { return std::pow(10, -(1 - level) * 50 / 20); }

class Receiver final : public TSoundCallBack {
 public:
  explicit Receiver(std::vector<bool>& calls) : calls_(calls) {}

  void OnSoundEvent(const std::shared_ptr<TSoundInstance>&, bool atEnd) override {
    EXPECT_EQ(std::this_thread::get_id(), thread_);
    calls_.push_back(atEnd);
  }

 private:
  std::vector<bool>& calls_;
  std::thread::id thread_ = std::this_thread::get_id();
};

TEST_F(SoundPlaying, ALoopPlaysItsSamplesWithoutAGap) {
  // Shorter than a half of the ring, exactly a half, and longer than the ring.
  for (const double seconds : {0.05, 65536 / 44100.0, 3.3}) {
    const auto sound = NewSound("loop" + std::to_string(seconds), seconds);
    const Samples original = Decode(*sound);
    const auto instance = sound->Play(true);
    const Samples heard = Listen(8000);
    for (size_t i = 0; i < heard.size(); ++i)
      ASSERT_EQ(heard[i], original[i % original.size()]) << seconds << " s, " << i;
    instance->Stop();
  }
}

TEST_F(SoundPlaying, InstancesShareASourceAndEachPlaysOnce) {
  const auto sound = NewSound("speech", 3.2);
  const Samples original = Decode(*sound);
  sound->Play();
  Samples heard = Listen(1000);
  const std::weak_ptr<TSoundInstance> second = sound->Play();
  for (const int16_t sample : Listen(7000)) heard.push_back(sample);

  const auto at = [&original](size_t i) { return i < original.size() ? original[i] : 0; };
  for (size_t i = 0; i < heard.size(); ++i) {
    ASSERT_EQ(heard[i], std::clamp(at(i) + at(i - kSamplesPerSecond), -32768, 32767)) << i;
  }
  EXPECT_TRUE(second.expired());
}

TEST_F(SoundPlaying, ASoundIsDoneWhenItsSilentHalfIsReached) {
  WriteAsset("click.ogg", support::EncodeOgg(0.5, 1, 22050));
  const auto instance = TSound::Get("click")->Play();
  Listen(5900);
  EXPECT_FALSE(instance->IsDonePlaying());
  Listen(100);
  EXPECT_TRUE(instance->IsDonePlaying());
}

TEST_F(SoundPlaying, VolumesMultiplyAndApplyAtOnce) {
  const auto sound = NewSound("music", 1, "?group=7");
  const Samples original = Decode(*sound);
  manager_->SetGroupVolume(7, 0.5f);
  manager_->SetGroupVolume(TSoundManager::kAllGroups, 0);
  sound->Play();
  EXPECT_NEAR(GainOf(Listen(100), original), GainAtLevel(0.5), 1e-4);

  manager_->SetMasterVolume(0.5f);
  EXPECT_NEAR(GainOf(audio_.Pull(4410), original, 0.1), GainAtLevel(0.25), 1e-4);
  EXPECT_THAT((std::array{manager_->GetGroupVolume(7), manager_->GetGroupVolume(8), manager_->GetGroupVolume(-1),
                          manager_->ComputeGroupVolume(-1)}),
              ElementsAre(0.25f, 0.5f, 0.5f, 0));

  manager_->SetGroupVolume(7, 0);
  EXPECT_THAT(audio_.Pull(4410), Each(0));
}

TEST_F(SoundPlaying, StoppingAGroupLeavesTheOthers) {
  const auto kept = NewSound("kept", 1, "?group=1");
  const auto stopped = NewSound("stopped", 1, "?group=2")->Play();
  kept->Play();
  Listen(100);
  manager_->StopGroup(2);
  EXPECT_TRUE(stopped->IsDonePlaying());
  EXPECT_EQ(GainOf(Listen(100), Decode(*kept), 0.1), 1);
  manager_->StopGroup(TSoundManager::kAllGroups);
  EXPECT_THAT(Listen(100), Each(0));
}

TEST_F(SoundPlaying, FadesAreLinearInLevelAndSkipNothing) {
  const auto sound = NewSound("music", 4);
  const Samples original = Decode(*sound);
  const auto instance = sound->Play(false, 0.5f);
  for (int tick = 0; tick < 300; ++tick) {
    if (tick == 100) instance->Stop(2);
    const double seconds = tick / 100.0;
    const double level = seconds < 1 ? std::min(2 * seconds, 1.0) : 1 - (seconds - 1) / 2;
    ASSERT_NEAR(GainOf(Listen(kTickMs), original, seconds), tick == 0 ? 0 : GainAtLevel(level), 0.002) << seconds;
  }
  EXPECT_FALSE(instance->IsDonePlaying());
  EXPECT_THAT(Listen(20), Each(0));
  EXPECT_TRUE(instance->IsDonePlaying());
}

TEST_F(SoundPlaying, APauseLosesNothingAndRevivesNothing) {
  const auto sound = NewSound("speech", 1);
  const Samples original = Decode(*sound);
  manager_->SetPaused(true);
  const auto instance = sound->Play();
  EXPECT_THAT(Listen(100), Each(0));
  manager_->SetPaused(false);
  EXPECT_THAT(audio_.Pull(500), Each(0));
  EXPECT_EQ(GainOf(Listen(200), original), 1);

  manager_->SetPaused(true);
  EXPECT_THAT(Listen(5000), Each(0));
  manager_->SetPaused(false);
  EXPECT_EQ(GainOf(Listen(200), original, 0.2), 1);

  Listen(2000);
  ASSERT_TRUE(instance->IsDonePlaying());
  instance->SetPaused(true);
  instance->SetPaused(false);
  EXPECT_THAT(audio_.Pull(200000), Each(0));

  const auto fading = sound->Play();
  fading->Stop(10);
  manager_->SetPaused(true);
  EXPECT_TRUE(fading->IsDonePlaying());
}

TEST_F(SoundPlaying, TheEndIsToldOnAnEvenMoveStepWhenItHasBeenHeard) {
  std::vector<bool> calls;
  Receiver receiver(calls);
  NewSound("speech", 0.5)->Play()->SetCallBack(&receiver);
  Listen(490);
  manager_->SetPaused(true);
  Listen(1000);
  manager_->DispatchCallBacks();
  manager_->SetPaused(false);
  Listen(10);
  TSoundManager::OnMoveStep();
  EXPECT_THAT(calls, IsEmpty());
  TSoundManager::OnMoveStep();
  EXPECT_THAT(calls, ElementsAre(true));
  Listen(4000);
  manager_->DispatchCallBacks();
  EXPECT_THAT(calls, ElementsAre(true));
}

TEST_F(SoundPlaying, ALateReceiverIsToldAndADestroyedOneIsNot) {
  const auto sound = NewSound("speech", 0.5);
  std::vector<bool> destroyedCalls;
  std::vector<bool> lateCalls;
  Receiver late(lateCalls);
  auto destroyed = std::make_unique<Receiver>(destroyedCalls);

  sound->Play()->SetCallBack(destroyed.get());
  const auto instance = sound->Play();
  Listen(100);
  sound->Play()->SetCallBack(destroyed.get());
  destroyed.reset();
  instance->SetCallBack(&late);
  manager_->DispatchCallBacks();
  EXPECT_THAT(lateCalls, IsEmpty());

  Listen(600);
  manager_->DispatchCallBacks();
  EXPECT_THAT(lateCalls, ElementsAre(true));
  EXPECT_THAT(destroyedCalls, IsEmpty());
}

TEST_F(SoundPlaying, OwnerlessSoundsAreStoppedOnlyWhenTheSettingSaysSo) {
  const auto kept = NewSound("kept", 1)->Play(true);
  SetSetting("warnondeadsound", "1");
  const auto loop = NewSound("loop", 1)->Play(true);
  const auto effect = NewSound("effect", 1)->Play();
  // The loader lets go of finished assets in its own time.
  while (loop->GetSoundRef() || effect->GetSoundRef()) assets_.ServiceLoader();
  Listen(10);
  EXPECT_THAT((std::array{kept->IsDonePlaying(), loop->IsDonePlaying(), effect->IsDonePlaying()}),
              ElementsAre(false, true, false));
  EXPECT_THAT(Log(), testing::HasSubstr(":loop.ogg]::IsDonePlaying() notices no owner - calls Kill."));
}

TEST_F(SoundPlaying, TheSoundThreadStreamsWhileTheMainThreadWorks) {
  threadKeptOut_.reset();
  std::vector<bool> calls;
  Receiver receiver(calls);
  const auto sound = NewSound("speech", 2);
  const auto instance = sound->Play();
  instance->SetCallBack(&receiver);
  while (!instance->IsDonePlaying() || calls.empty()) {
    manager_->SetPaused(true);
    manager_->SetPaused(false);
    manager_->SetMasterVolume(0.5f);
    sound->Play()->Stop();
    audio_.Pull(kFramesPerTick);
    clock_.Advance(kTickMs);
    TSoundManager::OnMoveStep();
  }
  EXPECT_THAT(calls, ElementsAre(true));
}

}  // namespace
}  // namespace FH50
