#include "framework/core/save/profilemanager.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/playerfiles.h"
#include "framework/core/save/savejob.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/platform.h"
#include "host/system/signals.h"

namespace {

using TStringFormat::Format;

constexpr const char* kNewPlayerWindowName = "NewPlayerMenuWindow";

TString NameKey(int index) { return Format("profile%d", index); }
TString FileKey(int index) { return Format("profileFn%d", index); }

}  // namespace

mtCProfileManager::~mtCProfileManager() {
  // A run that never rebuilt the list leaves it as it found it, so the next one can try the files again.
  if (!rebuildDue_ || GetCurrentProfile() != kNoProfile) SaveCurrent();
}

void mtCProfileManager::Init() {
  profile_.Reset();
  damaged_.clear();
  cutShort_ = false;
  global_.Load(kPlayerListFileName);
  gone_.clear();
  goneTold_ = false;
  untold_.Load(PlayersByFile());
  const std::vector<mtCUntoldDamage::Entry> earlier = untold_.GetEntries();
  SetAsideDamagedGlobalData();
  RetryDeletions();
  if (problem_ == SaveProblem::kNone) {
    // A disk without room for another file may have room at the next save, which then keeps the progress.
    problem_ = gPlatform->IsSaveFolderInUse()  ? SaveProblem::kFolderInUse
               : gPlatform->IsSaveFolderFull() ? SaveProblem::kWriteFailed
               : !gPlatform->CanSave()         ? SaveProblem::kNoFolder
                                               : SaveProblem::kNone;
    noticeDue_ = problem_ != SaveProblem::kNone;
    if (problem_ == SaveProblem::kWriteFailed) {
      lastSaveSucceeded_ = false;
      failureSaid_ = true;
      fullSinceTheStart_ = true;
    }
  }
  TellAgainWhatWasSetAside(earlier);
  if (global_.GetLoadState() == SavedDataLoadState::kLoaded) UnlistWhatIsNoPlayersFile();
  unreadable_.clear();
  unreadableTold_ = 0;
  otherCapitals_.clear();
  otherCapitalsTold_ = false;
  // A file that cannot be read may be whole, and is no damage: the player is told why, and its players stay listed.
  if (global_.GetLoadState() == SavedDataLoadState::kReadFailed) NoteUnreadable(kPlayerListFileName);
  VerifyProfiles();
  if (!cutShort_) NameFilesInOtherCapitals();
  saveCorrupt_ = !damaged_.empty();
  rebuildDue_ = std::any_of(damaged_.begin(), damaged_.end(), [](const Damaged& file) { return !file.earlier; });
  corruptShown_ = false;
  const bool listedNobody = CountProfiles() == 0;
  if (!rebuildDue_) ListStrayProfiles();
  if (cutShort_) {
    saveCorrupt_ = false;
    rebuildDue_ = false;
    return;
  }

  // Without a list, the player whose file is there was most likely the last to play, so the first one whose file can
  // be read is current; where none can be, the players are offered.
  for (int index = 0; listedNobody && index < CountProfiles(); ++index) {
    if (FindUnreadable(GetProfileFileName(index))) continue;
    SetCurrentProfile(index);
    break;
  }
  // The rebuild keeps the player who was playing current, where their file loads or they start afresh.
  playingBeforeRebuild_ =
      rebuildDue_ && GetCurrentProfile() != kNoProfile ? GetProfileFileName(GetCurrentProfile()).Lowered() : TString();
  const int last = rebuildDue_ ? kNoProfile : GetCurrentProfile();
  if (last == kNoProfile) {
    SetCurrentProfile(kNoProfile);
    return;
  }
  LoadProfile(last);
  ApplyProfileVolumes(profile_);
}

/// Once a signal has asked the game to end, the start stops where it is, and nothing is saved over what it found.
bool mtCProfileManager::IsCutShort() {
  if (cutShort_ || !host::TerminationSignalCame()) return cutShort_;
  FH50::LogMessage("A signal asks the game to end, so the start stops checking the players' files; nothing is saved");
  cutShort_ = true;
  return true;
}

std::vector<mtCProfileManager::Listed> mtCProfileManager::ReadList() const {
  std::vector<Listed> players;
  for (int index = 0; global_.Has(NameKey(index)); ++index) {
    players.push_back({GetProfileName(index), GetProfileFileName(index)});
  }
  return players;
}

std::map<TString, TString> mtCProfileManager::PlayersByFile() const {
  std::map<TString, TString> players;
  for (const Listed& player : ReadList()) players.emplace(player.fileName.Lowered(), player.name);
  return players;
}

void mtCProfileManager::WriteList(const std::vector<Listed>& players) {
  const int before = CountProfiles();
  const int after = static_cast<int>(players.size());
  for (int index = 0; index < after; ++index) ListProfile(index, players[index].name, players[index].fileName);
  for (int index = after; index < before; ++index) {
    global_.Remove(NameKey(index));
    global_.Remove(FileKey(index));
  }
}

/// The later players move down one place, and the current one stays current.
void mtCProfileManager::UnlistProfile(int index) {
  const int current = GetCurrentProfile();
  const int remaining = CountProfiles() - 1;
  for (int later = index; later < remaining; ++later) {
    ListProfile(later, GetProfileName(later + 1), GetProfileFileName(later + 1));
  }
  global_.Remove(NameKey(remaining));
  global_.Remove(FileKey(remaining));
  if (current >= index) SetCurrentProfile(current == index ? kNoProfile : current - 1);
}

void mtCProfileManager::SetFileList(const char* key, const TString& list) {
  if (list.HasText()) {
    global_.SetString(key, list);
  } else {
    global_.Remove(key);
  }
}

int mtCProfileManager::CountProfiles() const {
  int count = 0;
  while (global_.Has(NameKey(count))) ++count;
  return count;
}

int mtCProfileManager::GetCurrentProfile() const {
  const int index = global_.GetInt(GlobalKey::kLastProfile);
  return global_.Has(GlobalKey::kLastProfile) && global_.Has(NameKey(index)) ? index : kNoProfile;
}

TString mtCProfileManager::GetProfileName(int index) const { return global_.GetString(NameKey(index)); }

TString mtCProfileManager::GetProfileFileName(int index) const { return global_.GetString(FileKey(index)); }

bool mtCProfileManager::FindProfileByName(const TString& name) const {
  for (int index = CountProfiles() - 1; index >= 0; --index) {
    if (GetProfileName(index) == name) return true;
  }
  return false;
}

TString mtCProfileManager::FindFreeFileName(const std::set<TString>& alsoTaken) const {
  std::set<TString> taken = alsoTaken;
  for (const Listed& player : ReadList()) taken.insert(player.fileName.Lowered());
  for (TString rest = global_.GetString(GlobalKey::kDeletedFiles); rest.HasText();) taken.insert(TakeToken(rest, "\n"));
  for (uint32_t number = 0;; ++number) {
    const TString name = PlayerFileName(number);
    if (!FileExists(name, true) && !taken.contains(name)) return name;
  }
}

bool mtCProfileManager::HasCurrentLocation() const { return profile_.GetCurrentLocation().HasText(); }

void mtCProfileManager::LoadProfile(int index) {
  profile_.Load(GetProfileFileName(index));
  SetCurrentProfile(index);
  if (profile_.GetLoadState() == SavedDataLoadState::kChecksumMismatch) SetAsideWhenChosen(index);
  // A file deleted since the start leaves its player listed, who plays on afresh under their name.
  if (profile_.GetLoadState() == SavedDataLoadState::kMissing)
    profile_.SetString(ProfileKey::kName, GetProfileName(index));
}

bool mtCProfileManager::CreateProfileAsync(TString name, bool casualMode, bool maleCharacter) {
  if (FindProfileByName(name)) return false;
  StartSaveJob([this, name, casualMode, maleCharacter] { CreateProfileJob(name, casualMode, maleCharacter); });
  return true;
}

void mtCProfileManager::CreateProfileJob(const TString& name, bool casualMode, bool maleCharacter) {
  NoteSave(SaveProfileData(), true);
  profile_.RemoveNonDefaults();
  profile_.SetString(ProfileKey::kName, name);
  profile_.SetBool(ProfileKey::kCasualMode, casualMode);
  profile_.SetBool(ProfileKey::kMaleCharacter, maleCharacter);
  profile_.DrawPlayerId();

  // The player's file is written before the list that names them, so that a game that ends in between leaves a file
  // that the next start lists, and never a listed player without one.
  const int index = CountProfiles();
  const TString fileName = FindFreeFileName();
  NoteSave(profile_.Save(fileName), true);
  ListProfile(index, name, fileName);
  SetCurrentProfile(index);
  SaveCurrent();

  if (auto* screen = FindWindow<mtIProfileCreationListener>(kNewPlayerWindowName)) screen->OnProfileCreated();
}

void mtCProfileManager::DeleteProfile() {
  const int deleted = GetCurrentProfile();
  if (deleted == kNoProfile) return;
  const TString fileName = GetProfileFileName(deleted);

  UnlistProfile(deleted);
  const int remaining = CountProfiles();
  if (remaining == 0) {
    profile_.Reset();
    SetCurrentProfile(kNoProfile);
  } else {
    LoadProfile(std::min(deleted, remaining - 1));
  }
  StartSaveJob([this, fileName] { DeleteJob(fileName); });
}

void mtCProfileManager::DeleteJob(const TString& fileName) {
  // A deletion that waits names the file as the disk spells it, so that a later try removes no other file.
  const TString onDisk = mtCPlayerFiles::Look().SpeltOnDisk(fileName);
  if (!profile_.DeleteFile(fileName)) {
    SetFileList(GlobalKey::kDeletedFiles, global_.GetString(GlobalKey::kDeletedFiles) + onDisk + "\n");
  }
  // The player now loaded may still wait for a save that failed, and the result counts them too.
  const bool globalSaved = global_.Save(kPlayerListFileName);
  NoteSave(SaveProfileData(), globalSaved);
}

void mtCProfileManager::SaveAsync(bool needConsent) {
  if (needConsent && !gPlatform->AllowsAutoSave()) return;
  if (global_.IsDirty() || profile_.IsDirty()) StartSaveJob([this] { SaveCurrent(); });
}

void mtCProfileManager::SaveCurrent() {
  if (cutShort_) return;
  const bool globalSaved = global_.Save(kPlayerListFileName);
  NoteSave(SaveProfileData(), globalSaved);
}

std::optional<bool> mtCProfileManager::SaveProfileData() {
  const int current = GetCurrentProfile();
  if (current == kNoProfile) return std::nullopt;
  return profile_.Save(GetProfileFileName(current));
}

void mtCProfileManager::NoteSave(std::optional<bool> playerSaved, bool listSaved) {
  // With no player current, only the list was written, and whether it was says whether saves succeed.
  const bool saved = playerSaved.value_or(listSaved);
  if (problem_ != SaveProblem::kFolderInUse && !(saved && listSaved) && gPlatform->IsSaveFolderInUse()) {
    // Another copy took the folder since the start, which the platform has said, and this one never writes there again.
    problem_ = SaveProblem::kFolderInUse;
    noticeDue_ = true;
    lastSaveSucceeded_ = false;
    return;
  }
  NoteListSave(listSaved, playerSaved);
  // The players' own files keep their progress: a list that is not saved is built again from them at the next start.
  lastSaveSucceeded_ = saved;
  if (saved) {
    failureSaid_ = false;
    fullSinceTheStart_ = false;
    toldAt_.reset();
    return;
  }
  if (problem_ == SaveProblem::kNone) problem_ = SaveProblem::kWriteFailed;
  if (problem_ != SaveProblem::kWriteFailed) return;
  if (!std::exchange(failureSaid_, true)) {
    // Said at once, as a data folder that fails at the start is; the notice on screen waits for a moment to show it.
    const TString complaint =
        Format("Progress cannot be saved in %s: it is not kept until a save succeeds.", gPlatform->GetSaveFolder());
    std::fprintf(stderr, "%s\n", complaint.CStr());
    LogFormat("ERROR: %s", complaint);
  }
  // Every save of a scene may fail, and the player hears of it once there; the notice that is still open says it.
  const bool noticeOpen = toldAt_ && gWindowManager && FindWindow(kInfoBoxWindowName);
  if (!noticeOpen && toldAt_ != profile_.GetCurrentLocation()) noticeDue_ = true;
}

void mtCProfileManager::NoteListSave(bool saved, std::optional<bool> playerSaved) {
  // Where another copy has the folder, nothing at all is saved, which the player was told of.
  if (saved || problem_ == SaveProblem::kFolderInUse || std::exchange(listFailureSaid_, true)) {
    listFailureSaid_ &= !saved;
    return;
  }
  const TString listFile = mtCPlayerFiles::Look().SpeltOnDisk(kPlayerListFileName);
  // Only a save of the current player's file that succeeded says that the players' own files are saved.
  const TString complaint =
      !playerSaved ? Format(
                         "The list of players and high scores cannot be saved in %s/%s; it is built again from the "
                         "players' own files at the next start.",
                         gPlatform->GetSaveFolder(), listFile)
      : *playerSaved ? Format(
                           "The list of players and high scores cannot be saved in %s/%s; the players' own files are "
                           "saved, and the list is built again from them at the next start.",
                           gPlatform->GetSaveFolder(), listFile)
                     : Format(
                           "The list of players and high scores cannot be saved in %s/%s, nor can the current "
                           "player's progress; the list is built again from the players' own files at the next start.",
                           gPlatform->GetSaveFolder(), listFile);
  std::fprintf(stderr, "%s\n", complaint.CStr());
  LogFormat("ERROR: %s", complaint);
  // A list that could not be read at the start was told of then.
  listNoticeDue_ = problem_ == SaveProblem::kNone && !FindUnreadable(kPlayerListFileName);
}

bool mtCProfileManager::IsProgressKept() const {
  const bool usable = problem_ == SaveProblem::kNone || problem_ == SaveProblem::kWriteFailed;
  return usable && lastSaveSucceeded_.value_or(true);
}

void mtCProfileManager::ListProfile(int index, const TString& name, const TString& fileName) {
  global_.SetString(NameKey(index), name);
  global_.SetString(FileKey(index), fileName);
}

void mtCProfileManager::SetCurrentProfile(int index) { global_.SetInt(GlobalKey::kLastProfile, index); }
