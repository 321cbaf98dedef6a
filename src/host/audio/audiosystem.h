#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/system/result.h"
#include "host/system/service.h"

namespace host {

/// Signed 16-bit little-endian samples, the channels interleaved.
struct VoiceFormat {
  /// 1 or 2.
  int channels = 2;
  int sampleRate = 44100;
};

/// Byte offsets into a voice's ring.
struct VoiceCursors {
  uint32_t play = 0;
  /// The first byte that the mixer has not consumed.
  uint32_t write = 0;
};

/// A ring of samples, silent at first, that plays round and round. Any thread may call it, and it may outlive its
/// output.
class Voice {
 public:
  static constexpr uint32_t kRingBytes = 524288;
  static constexpr int kSilence = -10000;

  virtual ~Voice() = default;

  virtual void Play() = 0;
  /// Keeps the cursors, so that `Play` goes on from there.
  virtual void Stop() = 0;
  virtual VoiceCursors Cursors() const = 0;
  /// Refuses bytes that pass the end of the ring.
  virtual Result Write(uint32_t offset, std::span<const uint8_t> bytes) = 0;
  /// In hundredths of a decibel, from `kSilence` to 0 (the default); anything else is refused.
  virtual Result SetAttenuation(int attenuation) = 0;
};

/// An open sound device, which mixes its voices to 16-bit stereo at 44,100 Hz.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual Result CreateVoice(const VoiceFormat& format, std::unique_ptr<Voice>& voice) = 0;
};

/// Which sound driver the program goes through, and the first device that it offers. What is not known is empty.
struct AudioDescription {
  std::string driver;
  std::string device;
};

/// The machine's sound hardware. Reach it with `Use<AudioSystem>()`.
class AudioSystem {
 public:
  static AudioSystem& Native();
  virtual ~AudioSystem() = default;

  /// Opens the default device; `kNoSoundDriver` when there is none.
  virtual Result Open(std::unique_ptr<AudioOutput>& output) = 0;
  virtual AudioDescription Describe() = 0;
};

}  // namespace host
