#pragma once

#include <memory>
#include <vector>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/sound/oggdatasource.h"
#include "engine/core/sound/sound.h"
#include "engine/core/sound/soundinstance.h"
#include "engine/core/sound/soundmanager.h"
#include "support/filefixture.h"
#include "support/offlineaudio.h"
#include "support/oggwriter.h"
#include "support/steppedclock.h"

namespace FH50 {

using Samples = std::vector<int16_t>;

/// The sound manager over the real mixer. Its thread is kept out, so that only `Listen` makes anything happen.
class SoundFixture : public support::FileFixture {
 protected:
  static constexpr uint32_t kTickMs = 10;
  static constexpr size_t kFramesPerTick = 441;

  SoundFixture() {
    RegisterOggDataSource();
    StartManager();
  }

  ~SoundFixture() override { threadKeptOut_.reset(); }

  void StartManager() {
    threadKeptOut_.reset();
    manager_.reset();
    manager_ = std::make_unique<TSoundManager>();
    threadKeptOut_ = std::make_unique<TMutexLock>(manager_->GetLock());
  }

  /// Makes a sound of 44,100 Hz stereo, which the mixer passes on unchanged.
  std::shared_ptr<TSound> NewSound(const std::string& name, double seconds, const std::string& options = "") {
    WriteAsset(name + ".ogg", support::EncodeOgg(seconds, 2));
    return TSound::Get(name + options, true);
  }

  /// Lets time pass with the manager ticking, and returns what was heard.
  Samples Listen(uint32_t milliseconds) {
    Samples heard;
    for (uint32_t passed = 0; passed < milliseconds; passed += kTickMs) {
      manager_->Update();
      const Samples samples = audio_.Pull(kFramesPerTick);
      heard.insert(heard.end(), samples.begin(), samples.end());
      clock_.Advance(kTickMs);
    }
    return heard;
  }

  static Samples Decode(TSoundDataSource& source, uint32_t position, size_t bytes) {
    Samples samples(bytes / sizeof(int16_t));
    samples.resize(source.Read({reinterpret_cast<uint8_t*>(samples.data()), bytes}, position) / sizeof(int16_t));
    return samples;
  }

  static Samples Decode(const TSound& sound) {
    const auto source = TOggDataSource::Open(sound.GetName(), true);
    return Decode(*source, 0, source->GetSize());
  }

  support::SteppedClock clock_;
  support::OfflineAudio audio_;
  TAssetManager assets_;
  std::unique_ptr<TSoundManager> manager_;
  std::unique_ptr<TMutexLock> threadKeptOut_;
};

}  // namespace FH50
