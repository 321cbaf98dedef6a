#include "framework/core/save/saveddata.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/base/contentlog.h"
#include "framework/core/save/savedkeys.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/texthash.h"

namespace {

constexpr char kChecksumEnd = ',';
constexpr char kKeyEnd = '=';
constexpr char kValueEnd = '\t';
constexpr int kFullVolume = 1000;

int32_t SavedDataChecksum(std::string_view body) { return static_cast<int32_t>(HashBytes(body)); }

/// Takes the text up to the delimiter, or all of it, off the front, and drops the delimiter.
std::string_view TakeField(std::string_view& text, char delimiter) {
  const std::string_view field = text.substr(0, text.find(delimiter));
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return field;
}

std::string Serialise(const mtISavedData::Entries& entries) {
  std::string body;
  for (const auto& [key, entry] : entries) body += key.Str() + kKeyEnd + entry.value.Str() + kValueEnd;
  return std::to_string(SavedDataChecksum(body)) + kChecksumEnd + body;
}

}  // namespace

TString ShownSize(int64_t bytes) {
  constexpr double kUnit = 1024;
  const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  double size = static_cast<double>(bytes);
  size_t unit = 0;
  for (; size >= kUnit && unit + 1 < std::size(units); ++unit) size /= kUnit;
  return unit == 0 ? FH50::Counted(bytes, "byte") : TStringFormat::Format("%.1f %s", size, units[unit]);
}

namespace {

bool Write(const TString& fileName, const TString& text, bool isOwnFile = false) {
  TString reason;
  const bool written = isOwnFile ? WriteOwnFile(text, fileName, &reason) : WriteWholeFile(text, fileName, &reason);
  // Every save of a scene tries again, and one that fails as the last one did adds nothing but a count.
  if (!written) {
    ReportRecurringFailure(TStringFormat::Format("Writing the saved data %s (%s)", fileName, reason),
                           TStringFormat::Format("ERROR: Cannot write the saved data %s: %s", fileName, reason));
  }
  return written;
}

}  // namespace

TString mtISavedData::GetString(const TString& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? TString() : found->second.value;
}

int mtISavedData::GetInt(const TString& key) const { return GetString(key).ToInt(); }

bool mtISavedData::GetBool(const TString& key) const { return GetString(key) == "1"; }

void mtISavedData::SetString(const TString& key, const TString& value) {
  if (key.View().find(kKeyEnd) != std::string_view::npos || key.View().find(kValueEnd) != std::string_view::npos) {
    LogFormat("ERROR: Cannot save the key \"%s\": it holds a tab or an equals sign", key);
    return;
  }
  std::string storable = value.Str();
  std::replace(storable.begin(), storable.end(), kValueEnd, ' ');

  const auto [place, added] = entries_.try_emplace(key);
  if (!added && place->second.value.View() == storable) return;
  place->second.value = storable;
  dirty_ = true;
}

void mtISavedData::SetInt(const TString& key, int value) { SetString(key, std::to_string(value)); }

void mtISavedData::AddInt(const TString& key, int amount) {
  SetInt(key, static_cast<int>(std::clamp<int64_t>(int64_t{GetInt(key)} + amount, INT32_MIN, INT32_MAX)));
}

void mtISavedData::SetBool(const TString& key, bool value) { SetString(key, value ? "1" : "0"); }

void mtISavedData::SetDefault(const TString& key, const TString& value) {
  entries_.emplace(key, mtCSavedDataEntry{value, true});
}

void mtISavedData::Remove(const TString& key) { dirty_ |= entries_.erase(key) > 0; }

void mtISavedData::RemoveNonDefaults() {
  dirty_ |= std::erase_if(entries_, [](const auto& entry) { return !entry.second.isDefault; }) > 0;
}

void mtISavedData::RemoveKeysContaining(const TString& text) {
  dirty_ |= std::erase_if(entries_, [&text](const auto& entry) { return entry.first.Contains(text); }) > 0;
}

void mtISavedData::Reset() {
  entries_.clear();
  SetDefaults();
  dirty_ = true;
}

void mtISavedData::Load(const TString& fileName) {
  Reset();
  loadState_ = ReadFile(fileName);
  if (loadState_ == SavedDataLoadState::kReadFailed) {
    unreadableFiles_.insert(fileName);
  } else {
    unreadableFiles_.erase(fileName);
  }
  if (loadState_ == SavedDataLoadState::kChecksumMismatch && KeepsDamagedFiles()) {
    damagedFiles_.insert(fileName);
  } else {
    damagedFiles_.erase(fileName);
  }
  if (loadState_ != SavedDataLoadState::kLoaded) return;
  loadingFile_ = fileName;
  limited_ = false;
  LimitValues();
  OnLoaded();
  dirty_ = limited_ || unwrittenFiles_.contains(fileName);
}

SavedDataLoadState mtISavedData::ReadFile(const TString& fileName) {
  TString text;
  if (const auto unwritten = unwrittenFiles_.find(fileName); unwritten != unwrittenFiles_.end()) {
    text = unwritten->second;
  } else if (!FileExists(fileName, true)) {
    return SavedDataLoadState::kMissing;
  } else if (const int64_t size = UserFileSize(fileName); size > kMostBytes) {
    LogFormat("ERROR: The saved data %s is damaged: it is %s long, far more than any saved data", fileName,
              ShownSize(size));
    return SavedDataLoadState::kChecksumMismatch;
  } else if (!ReadWholeFile(fileName, text)) {
    // The folder's listing may be older than the file's deletion, which leaves its name free.
    if (UserFileStamp(fileName).IsEmpty()) return SavedDataLoadState::kMissing;
    LogFormat("ERROR: Cannot read the saved data %s", fileName);
    return SavedDataLoadState::kReadFailed;
  }

  std::string_view body = text.View();
  const bool hasHeader = body.find(kChecksumEnd) != std::string_view::npos;
  const int32_t storedChecksum = TString(TakeField(body, kChecksumEnd)).ToInt();
  if (!hasHeader || storedChecksum != SavedDataChecksum(body)) {
    LogFormat("ERROR: The saved data %s is damaged: its checksum is wrong", fileName);
    return SavedDataLoadState::kChecksumMismatch;
  }
  ParseEntries(body);
  return SavedDataLoadState::kLoaded;
}

void mtISavedData::ParseEntries(std::string_view body) {
  while (!body.empty()) {
    const std::string_view key = TakeField(body, kKeyEnd);
    SetString(key, TakeField(body, kValueEnd));
  }
}

void mtISavedData::Limit(const TString& key, int lowest, int highest) {
  if (!Has(key)) return;
  const TString text = GetString(key);
  const int64_t value = std::strtoll(text.CStr(), nullptr, 10);
  const int limited = static_cast<int>(std::clamp<int64_t>(value, lowest, highest));
  if (limited == value) return;
  const TString taken = std::to_string(limited);
  SetLimited(key, taken, key + "=" + text, taken);
}

void mtISavedData::SetLimited(const TString& key, const TString& value, const TString& given, const TString& taken) {
  if (limitsLogged_.insert(loadingFile_ + "\t" + key).second) {
    LogFormat("ERROR: The saved data %s holds %s, which is out of range; it is taken as %s", loadingFile_, given,
              taken);
  }
  SetString(key, value);
  limited_ = true;
}

bool mtISavedData::LoadFailed() const {
  return loadState_ == SavedDataLoadState::kReadFailed || loadState_ == SavedDataLoadState::kChecksumMismatch;
}

bool mtISavedData::Save(const TString& fileName) {
  // A file that is kept from being written over is as unsaved as one whose write failed.
  const bool refused = dirty_ && !MayOverwrite(fileName);
  const bool writes = dirty_ && !refused;
  if (writes) unwrittenFiles_[fileName] = Serialise(entries_);
  std::erase_if(unwrittenFiles_, [](const auto& file) { return Write(file.first, file.second); });
  if (writes) dirty_ = unwrittenFiles_.contains(fileName);
  return unwrittenFiles_.empty() && !refused;
}

bool mtISavedData::MayOverwrite(const TString& fileName) {
  if (unreadableFiles_.contains(fileName) && FileExists(fileName, true)) {
    LogFormat("ERROR: Not saving over %s, which could not be read and may be intact", fileName);
    return false;
  }
  if (damagedFiles_.contains(fileName) && FileExists(fileName, true)) {
    LogFormat("ERROR: Not saving over %s, which is damaged and is kept as it is until it can be set aside", fileName);
    return false;
  }
  // Had it been unreadable or damaged, it has been deleted or set aside since, and its name is free for a new file.
  unreadableFiles_.erase(fileName);
  damagedFiles_.erase(fileName);
  return true;
}

void mtISavedData::SaveCopy(const TString& fileName) const { Write(fileName, Serialise(entries_), /*isOwnFile=*/true); }

bool mtISavedData::DeleteFile(const TString& fileName) {
  unwrittenFiles_.erase(fileName);
  if (DeleteUserFile(fileName) || !FileExists(fileName, true)) return true;
  LogFormat("ERROR: Cannot delete the saved data %s", fileName);
  return false;
}

void mtCProfileSavedData::SetDefaults() {
  mtISavedData::SetDefaults();
  SetDefault(ProfileKey::kName, "");
  SetDefault(ProfileKey::kSfxVolume, "750");
  SetDefault(ProfileKey::kMusicVolume, "750");
  SetDefault(ProfileKey::kFullScreen, "1");
  SetDefault(ProfileKey::kCustomCursor, "0");
  SetDefault(ProfileKey::kMuteAll, "0");
}

void mtCProfileSavedData::LimitValues() {
  mtISavedData::LimitValues();
  for (const char* volume : {ProfileKey::kSfxVolume, ProfileKey::kMusicVolume}) Limit(volume, 0, kFullVolume);
}

float GetProfileVolume(const mtISavedData& profile, const TString& key) {
  return static_cast<float>(profile.GetInt(key)) / kFullVolume;
}

void SetProfileVolume(mtISavedData& profile, const TString& key, float volume) {
  // The way to a float and back can lose a thousandth, so a volume that has not moved is left as it is.
  if (volume != GetProfileVolume(profile, key)) profile.SetInt(key, TruncateToInt(volume * kFullVolume));
}

void ApplyProfileVolumes(const mtISavedData& profile) {
  const auto volume = [&profile](const char* key) {
    return profile.GetBool(ProfileKey::kMuteAll) ? 0.0f : GetProfileVolume(profile, key);
  };
  gAudioManager->SetGroupVolume(volume(ProfileKey::kSfxVolume), SoundGroup::kEffects);
  gAudioManager->SetGroupVolume(volume(ProfileKey::kMusicVolume), SoundGroup::kMusic);
}
