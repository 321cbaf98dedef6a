#include "framework/core/save/hogsaveddata.h"

#include <limits>

#include "framework/core/random.h"

void mtCHOGProfileSavedData::SetDefaults() {
  mtCProfileSavedData::SetDefaults();
  SetDefault(ProfileKey::kCasualMode, "1");
  SetDefault(ProfileKey::kMaleCharacter, "0");
  SetDefault(ProfileKey::kTutorialSkipped, "0");
  SetString(ProfileKey::kAchievements, "");
  RenewSessionValues();
}

void mtCHOGProfileSavedData::RenewSessionValues() {
  DrawPlayerId();
  SetInt(ProfileKey::kHintTime, std::numeric_limits<int32_t>::max());
}

void mtCHOGProfileSavedData::DrawPlayerId() {
  SetInt(ProfileKey::kPlayerIdHash, static_cast<int32_t>(GameRandomGenerator::Draw()));
}

void mtCHOGProfileSavedData::LimitValues() {
  mtCProfileSavedData::LimitValues();
  for (const char* count : {ProfileKey::kHints, ProfileKey::kHintTime, ProfileKey::kVirtualCurrency}) {
    Limit(count, 0, std::numeric_limits<int32_t>::max());
  }
  // The score may go below 0, since a find can be set to cost points.
  Limit(ProfileKey::kTotalScore, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void mtCHOGProfileSavedData::OnLoaded() { previousLocation_ = GetCurrentLocation(); }

void mtCHOGProfileSavedData::SetCurrentLocation(const TString& name) {
  previousLocation_ = GetCurrentLocation();
  SetString(ProfileKey::kCurrentLocation, name);
}

void mtCHOGProfileSavedData::RestorePreviousLocation() {
  if (GetCurrentLocation() == kMapLocation) SetString(ProfileKey::kCurrentLocation, previousLocation_);
}

bool mtCHOGProfileSavedData::IsMapLevel(const TString& name) const {
  return GetString(ProfileKey::kMapLevels).Find(name) != TString::kNotFound;
}

void mtCHOGProfileSavedData::AddMapLevel(const TString& name) {
  if (!IsMapLevel(name)) SetString(ProfileKey::kMapLevels, GetString(ProfileKey::kMapLevels) + name);
}

void mtCHOGProfileSavedData::AddAchievement(const TString& name) {
  const TString earned = GetString(ProfileKey::kAchievements);
  if (!earned.Contains(name)) SetString(ProfileKey::kAchievements, earned + name + "\n");
}

TString mtCHOGProfileSavedData::GetSceneMedal(const TString& /*sceneName*/) const { return "gold"; }
