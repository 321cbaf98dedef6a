#include "host/audio/mixer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

namespace host {
namespace {

using testing::Each;
using testing::ElementsAre;

class MixerTest : public testing::Test {
 protected:
  std::unique_ptr<Voice> Playing(VoiceFormat format, const std::vector<int16_t>& samples) {
    std::unique_ptr<Voice> voice;
    EXPECT_EQ(mixer_.CreateVoice(format, voice), Result::kOk);
    voice->Write(0, {reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t)});
    voice->Play();
    return voice;
  }

  std::vector<int16_t> Pull(size_t frames) {
    std::vector<int16_t> samples(2 * frames, 1);
    mixer_.Mix(samples);
    return samples;
  }

  Mixer mixer_;
};

double Tone(double seconds) { return 20000 * std::sin(2 * std::numbers::pi * 220 * seconds); }

TEST_F(MixerTest, AToneKeepsItsPitchAtEveryRateAndVolume) {
  for (const int rate : {22050, 44100, 48000}) {
    for (const auto& [attenuation, gain] : {std::pair{0, 1.0}, {-1250, 0.23714}, {Voice::kSilence, 0.0}}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, attenuation " << attenuation);
      std::vector<int16_t> tone(rate);
      for (int i = 0; i < rate; ++i) tone[i] = static_cast<int16_t>(Tone(1.0 * i / rate));
      const auto voice = Playing({1, rate}, tone);
      voice->SetAttenuation(attenuation);

      const std::vector<int16_t> mixed = Pull(22050);
      for (size_t i = 0; i < mixed.size(); ++i)
        ASSERT_NEAR(mixed[i], gain * Tone(i / 2 / 44100.0), 13 * gain + 0.5) << i;
      EXPECT_EQ(voice->Cursors().write, static_cast<uint32_t>(rate));
    }
  }
}

TEST_F(MixerTest, VoicesAddUpAndClip) {
  const auto stereo = Playing({2, 44100}, {100, -200, 30000, -30000, -30000, 0});
  const auto mono = Playing({1, 44100}, {1, 10000, -10000});
  EXPECT_THAT(Pull(4), ElementsAre(101, -199, 32767, -20000, -32768, -10000, 0, 0));
}

TEST_F(MixerTest, AStopKeepsThePlaceAndTheRingLoops) {
  const auto voice = Playing({2, 44100}, {1, 2, 3, 4});
  Pull(1);
  voice->Stop();
  EXPECT_THAT(Pull(10), Each(0));
  voice->Play();
  EXPECT_THAT(Pull(1), ElementsAre(3, 4));
  EXPECT_THAT(Pull(Voice::kRingBytes / 4 - 2), Each(0));
  EXPECT_THAT(Pull(1), ElementsAre(1, 2));
}

TEST_F(MixerTest, RefusesWhatItCannotPlay) {
  std::unique_ptr<Voice> voice;
  for (const VoiceFormat format : {VoiceFormat{0, 44100}, {6, 44100}, {2, 0}}) {
    EXPECT_TRUE(Failed(mixer_.CreateVoice(format, voice)));
  }
  voice = Playing({1, 44100}, {500});
  const uint8_t bytes[4] = {};
  EXPECT_TRUE(Failed(voice->Write(Voice::kRingBytes - 2, bytes)));
  EXPECT_TRUE(Failed(voice->SetAttenuation(1)));
  EXPECT_TRUE(Failed(voice->SetAttenuation(Voice::kSilence - 1)));
  EXPECT_THAT(Pull(1), Each(500));
}

TEST(AudioSystem, TheRealOutputPullsItsVoicesWhichMayOutliveIt) {
  std::unique_ptr<Voice> voice;
  std::unique_ptr<AudioOutput> output;
  ASSERT_EQ(Use<AudioSystem>().Open(output), Result::kOk);
  ASSERT_EQ(output->CreateVoice({}, voice), Result::kOk);
  voice->Play();
  while (voice->Cursors().play == 0) std::this_thread::yield();
  output.reset();
  voice->Stop();

  setenv("SDL_AUDIODRIVER", "absent", 1);
  EXPECT_EQ(Use<AudioSystem>().Open(output), Result::kNoSoundDriver);
  EXPECT_FALSE(output);
}

}  // namespace
}  // namespace host
