#include "engine/platform/audio/soundspooler.h"

#include <algorithm>
#include <array>

#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/sound/sounddatasource.h"
#include "engine/platform/audio/soundmanagerdata.h"
#include "host/audio/audiosystem.h"

namespace FH50 {
namespace {

constexpr uint32_t kHalfBytes = host::Voice::kRingBytes / 2;

constexpr const char* kUnit = "soundinstancedata";
constexpr int kCreateVoiceSite = 128;
constexpr int kWriteSite = 389;
constexpr int kVolumeSite = 487;

std::array<uint8_t, kHalfBytes> decodeBlock;

int AttenuationOf(float level) {
  constexpr float kAudibleRange = 5000;
  return level == 0 ? host::Voice::kSilence : TruncateToInt(-(1 - level) * kAudibleRange);
}

}  // namespace

TSoundSpooler::TSoundSpooler(std::shared_ptr<TSoundDataSource> source, bool looping, std::function<void()> onEndOfData)
    : source_(std::move(source)), looping_(looping), onEndOfData_(std::move(onEndOfData)) {
  host::AudioOutput* device = GetSoundDevice();
  if (!device) {
    LogMessage("Warning: No DirectSound handle found. No sound device on system?");
    return;
  }
  const host::VoiceFormat format{source_->GetChannels(), source_->GetSampleRate()};
  CheckSoundCall(device->CreateVoice(format, voice_), kUnit, kCreateVoiceSite);
}

TSoundSpooler::~TSoundSpooler() = default;

void TSoundSpooler::Play(float fadeInSeconds) {
  const TMutexLock lock(lock_);
  fader_.reset();
  if (fadeInSeconds > 0) fader_.emplace(TSoundFader::Direction::kIn, fadeInSeconds);
  SetVolume(volume_);

  bytePosition_ = 0;
  endOfData_ = source_->GetSize() == 0;
  if (!voice_) return;
  voice_->Stop();
  startPending_ = true;
  playing_ = true;
}

void TSoundSpooler::Stop(float fadeSeconds) {
  const TMutexLock lock(lock_);
  if (playing_ && fadeSeconds > 0) {
    fader_.emplace(TSoundFader::Direction::kOut, fadeSeconds);
  } else {
    Finish();
  }
}

void TSoundSpooler::Pause(bool paused) {
  const TMutexLock lock(lock_);
  fader_.reset();
  if (!voice_ || done_) return;
  playing_ = !paused;
  if (paused) {
    voice_->Stop();
  } else if (!startPending_) {
    voice_->Play();
  }
}

void TSoundSpooler::SetVolume(float volume) {
  const TMutexLock lock(lock_);
  volume_ = volume;
  const float factor = fader_ ? fader_->Evaluate() : 1;
  if (fader_ && fader_->HasEnded()) {
    if (fader_->IsFadeOut()) Finish();
    fader_.reset();
  }
  if (voice_) CheckSoundCall(voice_->SetAttenuation(AttenuationOf(volume * factor)), kUnit, kVolumeSite);
}

void TSoundSpooler::Fill() {
  const TMutexLock lock(lock_);
  if (!playing_) return;

  const Half half = FreeHalf();
  if (half != Half::kNone && half != lastFilledHalf_) {
    // Once the half before the silent one is free again, everything has been heard.
    if (endHalf_ != Half::kNone) return Finish();
    if (!Refill(half)) return;
  }
  if (startPending_) voice_->Play();
  startPending_ = false;
}

TSoundSpooler::Half TSoundSpooler::FreeHalf() const {
  if (startPending_) return Half::kFirst;
  const host::VoiceCursors cursors = voice_->Cursors();
  if (cursors.write < kHalfBytes) return Half::kSecond;
  return cursors.play > kHalfBytes ? Half::kFirst : Half::kNone;
}

bool TSoundSpooler::Refill(Half half) {
  lastFilledHalf_ = half;
  const uint32_t written = ReadBlock(decodeBlock);
  if (written == 0 && endOfData_) endHalf_ = half;
  std::fill(decodeBlock.begin() + written, decodeBlock.end(), 0);
  return CheckSoundCall(voice_->Write(half == Half::kFirst ? 0 : kHalfBytes, decodeBlock), kUnit, kWriteSite);
}

uint32_t TSoundSpooler::ReadBlock(std::span<uint8_t> block) {
  uint32_t written = 0;
  while (written < block.size() && !endOfData_) {
    const uint64_t left = source_->GetSize() - bytePosition_;
    const size_t wanted = std::min<uint64_t>(block.size() - written, left);
    const uint32_t delivered = source_->Read(block.subspan(written, wanted), bytePosition_);
    written += delivered;
    bytePosition_ += delivered;
    // A short read means damaged data, which counts as the end.
    if (delivered == wanted && delivered < left) break;

    const bool passWasEmpty = bytePosition_ == 0;
    bytePosition_ = 0;
    if (!looping_) {
      endOfData_ = true;
      onEndOfData_();
    } else if (passWasEmpty) {
      break;
    }
  }
  return written;
}

void TSoundSpooler::Finish() {
  fader_.reset();
  if (voice_) voice_->Stop();
  playing_ = false;
  done_ = true;
}

}  // namespace FH50
