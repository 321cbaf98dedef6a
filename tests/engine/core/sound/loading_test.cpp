#include <gmock/gmock.h>

#include "engine/core/base/settings/settings.h"
#include "engine/core/sound/soundfixture.h"

namespace FH50 {
namespace {

using SoundLoading = SoundFixture;
using testing::HasSubstr;

TEST_F(SoundLoading, ANameGivesFileAndGroup) {
  WriteAsset("audio/theme.ogg", support::EncodeOgg(0.5, 1, 22050));
  const std::pair<const char*, int> cases[] = {
      {"audio/theme", 0},
      {"audio/theme?group=1&inmemory", 1},
      {"audio/theme.ogg?inmemory?group=2", 2},
      {"audio/theme.ogg?group=", 0},
      {"audio/theme.ogg?groupp=3", 0},
      {"Audio/Theme.OGG?group=-2", -2},
  };
  for (const auto& [name, group] : cases) {
    SCOPED_TRACE(name);
    const auto sound = TSound::Get(name);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetName().Lowered(), "audio/theme.ogg");
    EXPECT_EQ(sound->GetGroup(), group);
    EXPECT_EQ(sound->GetLength(), 0.5f);
    EXPECT_EQ(TSound::Get(name), sound);
  }
}

TEST_F(SoundLoading, WhatIsNoSoundGivesNull) {
  const auto other = std::make_shared<TAsset>();
  assets_.AddAsset("picture", other, false);
  for (const char* name : {"", "?group=1", "missing", "picture"}) EXPECT_FALSE(TSound::Get(name)) << name;
  EXPECT_EQ(Log(), "");

  WriteAsset("text.ogg", "not a sound");
  WriteAsset("empty.ogg", "");
  for (const char* name : {"text", "text?inmemory", "empty", "empty?inmemory"}) {
    const auto sound = TSound::Get(name);
    EXPECT_FALSE(sound->Play());
    EXPECT_EQ(sound->GetLength(), 0);
  }
  EXPECT_THAT(Log(), testing::ContainsRegex(
                         "OGG file could not be opened\r\n[^\n]*TSound Loader: No valid sound file found: text.ogg"));
}

TEST_F(SoundLoading, OnlyShortSoundsInMemoryAreDecodedAtOnceAndAllReadAlike) {
  WriteAsset("short.ogg", support::EncodeOgg(0.8, 2));
  WriteAsset("long.wav.ogg", support::EncodeOgg(2, 2));
  const struct {
    const char* name;
    bool stream;
    const char* keepUncompressed;
    bool decoded;
    uint32_t size;
  } cases[] = {
      {"short.ogg", true, "1", false, 141120},
      {"short", false, "0", true, 141120},
      {"long.wav", false, "0", false, 352800},
      {"long.wav", false, "1", true, 352800},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    SetSetting("keepogguncompressed", each.keepUncompressed);
    const auto source = TSoundDataSourceBuilder::CreateSource(each.name, each.stream);
    ASSERT_TRUE(source);
    EXPECT_EQ(dynamic_cast<TMemDataSource*>(source.get()) != nullptr, each.decoded);
    ASSERT_EQ(source->GetSize(), each.size);

    const Samples whole = Decode(*source, 0, each.size + 400);
    ASSERT_EQ(whole.size(), each.size / 2);
    EXPECT_EQ(Decode(*source, 4000, 1000), Samples(whole.begin() + 2000, whole.begin() + 2500));
    EXPECT_THAT(Decode(*source, each.size + 4, 1000), testing::IsEmpty());
    EXPECT_EQ(Decode(*source, 0, each.size), whole);
  }
}

TEST_F(SoundLoading, DamagedDataEndsWhereItCanNoLongerBeDecoded) {
  std::string bytes = support::EncodeOgg(1.5, 2);
  bytes[bytes.size() * 3 / 4] ^= 0xFF;
  WriteAsset("damaged.ogg", bytes);
  const float length = TSound::Get("damaged?inmemory")->GetLength();
  EXPECT_GT(length, 0);
  EXPECT_LT(length, 1.5);

  const auto streamed = TSound::Get("damaged")->Play();
  Listen(3100);
  EXPECT_TRUE(streamed->IsDonePlaying());
}

TEST_F(SoundLoading, WithoutAVoiceASoundIsSilentUntilStopped) {
  const auto expectSilent = [this](const std::shared_ptr<TSound>& sound, const char* logged) {
    const auto instance = sound->Play();
    EXPECT_THAT(Listen(7000), testing::Each(0));
    EXPECT_FALSE(instance->IsDonePlaying());
    instance->Stop(1);
    EXPECT_TRUE(instance->IsDonePlaying());
    EXPECT_THAT(Log(), HasSubstr(logged));
  };
  const auto sound = NewSound("beep", 0.1);
  audio_.voiceResult = host::Result::kOutOfMemory;
  expectSilent(sound, "(0x8007000e), File soundinstancedata, Line 128");

  audio_.hasDevice = false;
  StartManager();
  EXPECT_THAT(Log(), HasSubstr("(0x88780078), File soundmanagerdata, Line 40"));
  expectSilent(sound, "Warning: No DirectSound handle found. No sound device on system?");
}

}  // namespace
}  // namespace FH50
