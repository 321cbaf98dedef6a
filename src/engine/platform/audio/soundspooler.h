#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/base/threads/mutex.h"
#include "engine/platform/audio/soundfader.h"
#include "host/audio/mixer.h"

namespace FH50 {

class TSoundDataSource;

/// Feeds one sound instance to the device. Its voice is a ring of two halves: while one plays, the other is refilled
/// from the data source. Any thread may call it.
class TSoundSpooler {
 public:
  /// The most channels that a source may have: the mixer refuses a voice with more than it mixes to.
  static constexpr int kMostChannels = host::Mixer::kChannels;

  /// `onEndOfData` is called from `Fill` when the last byte of a sound that does not loop has been read, which is well
  /// before it is heard. Where no voice can be had, that is logged and the spooler stays silent.
  TSoundSpooler(std::shared_ptr<TSoundDataSource> source, bool looping, std::function<void()> onEndOfData);
  ~TSoundSpooler();

  /// Rewinds the data. The voice starts at the next `Fill`.
  void Play(float fadeInSeconds);
  void Stop(float fadeSeconds);
  /// Abandons a fade.
  void Pause(bool paused);
  /// Also moves a fade on, and stops at the end of a fade-out. Level 1 is full volume and 0 is silence; between them
  /// the level is linear in decibels, from -50 dB up.
  void SetVolume(float volume);
  /// Refills the half that has become free, if one has. The caller holds the sound manager's lock, since all spoolers
  /// decode into one block.
  void Fill();

  /// Stopped, or played out up to the half that holds only silence.
  bool IsDone() const { return done_; }
  bool IsAtEndOfData() const { return endOfData_; }

 private:
  enum class Half { kNone, kFirst, kSecond };

  Half FreeHalf() const;
  bool Refill(Half half);
  uint32_t ReadBlock(std::span<uint8_t> block);
  void Finish();

  const std::shared_ptr<TSoundDataSource> source_;
  const bool looping_;
  const std::function<void()> onEndOfData_;

  TMutex lock_;
  std::unique_ptr<host::Voice> voice_;
  std::optional<TSoundFader> fader_;
  float volume_ = 1;
  uint32_t bytePosition_ = 0;
  Half lastFilledHalf_ = Half::kSecond;
  /// The half that got no data at all after the end.
  Half endHalf_ = Half::kNone;
  bool startPending_ = true;
  bool playing_ = false;
  std::atomic<bool> done_ = false;
  std::atomic<bool> endOfData_ = false;
};

}  // namespace FH50
