#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/sound/soundmanager.h"
#include "framework/platform/audio/audiomanager.h"
#include "support/oggwriter.h"
#include "support/platformfixture.h"

namespace {

class Audio : public support::PlatformTest {
 protected:
  void SetUp() override {
    const std::string tone = support::EncodeOgg(0.25);
    for (const char* name : {"audio/Tune.ogg", "audio/other.ogg", "audio/click.ogg", "audio/line.ogg"}) {
      WriteAsset(name, tone);
    }
    ASSERT_TRUE(StartPlatform());
  }

  /// Does the sound thread's work first, so that nothing depends on when that thread runs.
  std::vector<int16_t> Listen() {
    FH50::TSoundManager::Instance()->Update();
    return audio.Pull(1024);
  }

  bool IsAudible() {
    const std::vector<int16_t> samples = Listen();
    return std::any_of(samples.begin(), samples.end(), [](int16_t sample) { return sample != 0; });
  }
};

TEST_F(Audio, ThereIsOneTrackWhichDoesNotRestart) {
  gAudioManager->PlayMusic("audio/Tune.ogg");
  gAudioManager->PlayEffect("audio/click.ogg");
  gAudioManager->PlayMusic("audio/other.ogg");
  EXPECT_EQ(gAudioManager->GetMusicName(), "audio/other.ogg");
  EXPECT_FALSE(gAudioManager->IsPlaying("Tune"));
  EXPECT_TRUE(gAudioManager->IsPlaying("click"));

  // A track that was started anew would play the same samples again.
  gAudioManager->StopAll(false);
  gAudioManager->PlayMusic("audio/Tune.ogg");
  const std::vector<int16_t> opening = Listen();
  gAudioManager->PlayMusic("audio/Tune.ogg");
  EXPECT_NE(Listen(), opening);
  gAudioManager->StopSound("Tune");
  EXPECT_FALSE(IsAudible());
}

TEST_F(Audio, StoppingEverythingMayKeepTheMusic) {
  gAudioManager->PlayMusic("audio/Tune.ogg");
  gAudioManager->PlaySound("audio/other.ogg", true, true, SoundGroup::kEffects);
  gAudioManager->PlaySound("audio/line.ogg", false, true, SoundGroup::kVoice);
  gAudioManager->StopAll(true);
  EXPECT_FALSE(gAudioManager->IsPlaying("other") || gAudioManager->IsPlaying("line"));
  EXPECT_TRUE(IsAudible());

  gAudioManager->StopAll(false);
  EXPECT_EQ(gAudioManager->GetMusicName(), "");
  EXPECT_FALSE(IsAudible());
}

TEST_F(Audio, EachPlayIsAnInstanceOfItsOwn) {
  gAudioManager->PlayEffect("audio/missing.ogg");
  EXPECT_FALSE(gAudioManager->IsPlaying("missing"));

  gAudioManager->PlayEffect("audio/click.ogg");
  gAudioManager->PlaySound("audio/click.ogg", false, true, SoundGroup::kMusic);
  EXPECT_EQ(gAudioManager->GetMusicName(), "") << "a cached name keeps its first group";
  gAudioManager->StopSound("audio/click.ogg");
  EXPECT_TRUE(IsAudible());
  gAudioManager->StopSound("audio/click.ogg");
  EXPECT_FALSE(IsAudible());
}

TEST_F(Audio, ARepeatedLineCanBeStopped) {
  gAudioManager->PlaySound("audio/line.ogg", false, true, SoundGroup::kVoice);
  ASSERT_TRUE(RunUntil([&] { return !IsAudible() && !gAudioManager->IsPlaying("line"); }, 40));

  gAudioManager->PlaySound("audio/line.ogg", false, true, SoundGroup::kVoice);
  EXPECT_TRUE(gAudioManager->IsPlaying("line"));
  gAudioManager->StopVoice();
  EXPECT_FALSE(IsAudible());

  gAudioManager->PlayEffect("audio/line.ogg");
  gAudioManager->StopVoice();
  EXPECT_TRUE(IsAudible());
}

TEST_F(Audio, GroupsStartAtThreeQuartersAndFollowTheirVolumes) {
  CreateAudioManager();
  const FH50::TSoundManager& engine = *FH50::TSoundManager::Instance();
  EXPECT_EQ(engine.GetGroupVolume(0), 0.75f);
  EXPECT_EQ(engine.GetGroupVolume(1), 0.75f);

  gAudioManager->SetGroupVolume(0.5f, SoundGroup::kMusic);
  gAudioManager->SetMasterVolume(0.5f);
  EXPECT_EQ(engine.GetGroupVolume(0), 0.375f);
  EXPECT_EQ(engine.GetGroupVolume(1), 0.25f);
}

}  // namespace
