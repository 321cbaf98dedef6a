#include "host/audio/audiosystem.h"

#include <SDL.h>

#include "host/audio/mixer.h"
#include "host/system/sdlsubsystem.h"

namespace host {
namespace {

/// About 23 ms.
constexpr int kFramesPerBlock = 1024;

class SdlOutput final : public AudioOutput {
 public:
  SdlOutput() {
    if (!audio_) return;
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kFramesPerBlock;
    wanted.callback = Pull;
    wanted.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (IsOpen()) SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlOutput() override {
    if (IsOpen()) SDL_CloseAudioDevice(device_);
  }

  bool IsOpen() const { return device_ != 0; }

  Result CreateVoice(const VoiceFormat& format, std::unique_ptr<Voice>& voice) override {
    return mixer_.CreateVoice(format, voice);
  }

 private:
  static void Pull(void* mixer, Uint8* bytes, int count) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<int16_t*>(bytes), count / sizeof(int16_t)});
  }

  SdlSubsystem audio_{SDL_INIT_AUDIO};
  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
};

class SdlAudioSystem final : public AudioSystem {
 public:
  Result Open(std::unique_ptr<AudioOutput>& output) override {
    auto opened = std::make_unique<SdlOutput>();
    if (!opened->IsOpen()) return Result::kNoSoundDriver;
    output = std::move(opened);
    return Result::kOk;
  }

  AudioDescription Describe() override {
    const SdlSubsystem audio(SDL_INIT_AUDIO);
    if (!audio) return {};
    const char* driver = SDL_GetCurrentAudioDriver();
    const char* device = SDL_GetNumAudioDevices(/*iscapture=*/0) > 0 ? SDL_GetAudioDeviceName(0, 0) : nullptr;
    return {driver ? driver : "", device ? device : ""};
  }
};

}  // namespace

AudioSystem& AudioSystem::Native() {
  static SdlAudioSystem system;
  return system;
}

}  // namespace host
