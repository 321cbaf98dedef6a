#include "framework/platform/audio/audiomanagerqm.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/sound/sound.h"
#include "engine/core/sound/soundinstance.h"
#include "engine/core/sound/soundmanager.h"

namespace {

/// In force until a player's own volumes are applied.
constexpr float kInitialVolume = 0.75f;

FH50::TSoundManager& Engine() { return *FH50::TSoundManager::Instance(); }

}  // namespace

bool mtCAudioManagerQM::SPlayingSound::IsIn(SoundGroup group) const {
  return instance->GetGroup() == static_cast<int>(group);
}

bool mtCAudioManagerQM::SPlayingSound::HasEnded() const { return notifier.notified || instance->IsDonePlaying(); }

mtCAudioManagerQM::mtCAudioManagerQM() {
  SetGroupVolume(kInitialVolume, SoundGroup::kEffects);
  SetGroupVolume(kInitialVolume, SoundGroup::kMusic);
}

void mtCAudioManagerQM::PlaySound(const mtCResourceFileName& name, bool loop, bool streamed, SoundGroup group) {
  // An ended record would stand in front of a new one of the same name. Music counts even when it has ended.
  playing_.remove_if(
      [](const SPlayingSound& record) { return record.IsIn(SoundGroup::kEffects) && record.HasEnded(); });

  if (group == SoundGroup::kVoice) {
    voiceName_ = name.GetName();
    group = SoundGroup::kEffects;
  }
  const std::shared_ptr<FH50::TSound> sound = FetchSound(name.GetName(), streamed, group);
  std::shared_ptr<FH50::TSoundInstance> instance = sound ? sound->Play(loop) : nullptr;
  if (!instance) return;

  SPlayingSound& record = playing_.emplace_back();
  record.name = name.GetName();
  record.fileName = sound->GetName();
  record.instance = std::move(instance);
  if (!loop) record.instance->SetCallBack(&record.notifier);
}

void mtCAudioManagerQM::PlayMusic(const mtCResourceFileName& name) {
  for (auto record = playing_.begin(); record != playing_.end();) {
    const bool isMusic = record->IsIn(SoundGroup::kMusic);
    if (isMusic && record->name == name.GetName()) return;
    record = isMusic ? RemoveSound(record) : std::next(record);
  }
  PlaySound(name, true, true, SoundGroup::kMusic);
}

TString mtCAudioManagerQM::GetMusicName() const {
  for (const SPlayingSound& record : playing_) {
    if (record.IsIn(SoundGroup::kMusic)) return record.name;
  }
  return {};
}

void mtCAudioManagerQM::StopSound(const mtCResourceFileName& name) {
  const auto record = FindRecord(name);
  if (record == playing_.end()) return;
  if (!record->instance->IsDonePlaying()) record->instance->Stop();
  playing_.erase(record);
}

void mtCAudioManagerQM::StopVoice() {
  if (voiceName_.HasText()) StopSound(std::exchange(voiceName_, {}));
}

void mtCAudioManagerQM::StopAll(bool keepMusic) {
  if (keepMusic) {
    for (auto record = playing_.begin(); record != playing_.end();) {
      record = record->IsIn(SoundGroup::kEffects) ? RemoveSound(record) : std::next(record);
    }
    Engine().StopGroup(static_cast<int>(SoundGroup::kEffects));
  } else {
    Engine().StopGroup(FH50::TSoundManager::kAllGroups);
    playing_.clear();
    soundCache_.clear();
  }
}

bool mtCAudioManagerQM::IsPlaying(const mtCResourceFileName& name) const {
  const auto record = FindRecord(name);
  return record != playing_.end() && !record->HasEnded();
}

void mtCAudioManagerQM::SetGroupVolume(float volume, SoundGroup group) {
  Engine().SetGroupVolume(static_cast<int>(group), volume);
}

void mtCAudioManagerQM::SetMasterVolume(float volume) { Engine().SetMasterVolume(volume); }

std::shared_ptr<FH50::TSound> mtCAudioManagerQM::FetchSound(const TString& name, bool streamed, SoundGroup group) {
  const auto cached = soundCache_.find(name);
  if (cached != soundCache_.end()) return cached->second;

  std::shared_ptr<FH50::TSound> sound =
      FH50::TSound::Get(TStringFormat::Format("%s?group=%d%s", name, group, streamed ? "" : ",inmemory"));
  if (sound) {
    soundCache_.emplace(name, sound);
  } else if (name.HasText()) {
    LogFormat("ERROR: the sound %s is missing", name);
  }
  return sound;
}

mtCAudioManagerQM::Records::const_iterator mtCAudioManagerQM::FindRecord(const mtCResourceFileName& name) const {
  return std::find_if(playing_.begin(), playing_.end(),
                      [&](const SPlayingSound& record) { return record.fileName.Contains(name.GetName()); });
}

mtCAudioManagerQM::Records::iterator mtCAudioManagerQM::RemoveSound(Records::iterator record) {
  soundCache_.erase(record->name);
  record->instance->Stop();
  return playing_.erase(record);
}

void CreateAudioManager() { gAudioManager.Create<mtCAudioManagerQM>(); }
