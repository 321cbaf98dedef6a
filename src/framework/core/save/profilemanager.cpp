#include "framework/core/save/profilemanager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/files/file.h"
#include "framework/platform/files/filelist.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/system/threadmanager.h"
#include "framework/platform/text/markup.h"
#include "host/system/folderlock.h"
#include "host/system/signals.h"

namespace {

using TStringFormat::Format;

constexpr const char* kGlobalFileName = "globalValues.dat";
constexpr const char* kNewPlayerWindowName = "NewPlayerMenuWindow";
/// Part of every key of the player list, and of no other.
constexpr const char* kListKeyStem = "profile";
constexpr int kOpaquePercent = 100;

TString NameKey(int index) { return Format("profile%d", index); }
TString FileKey(int index) { return Format("profileFn%d", index); }
TString PlayerFileName(uint32_t number) { return Format("user%02x.dat", number); }

/// The first free name beside a damaged file, so that no earlier one is written over.
TString SetAsideName(const TString& fileName) {
  for (int number = 1;; ++number) {
    const TString name = fileName + (number == 1 ? TString(".damaged") : Format(".damaged%d", number));
    if (!FileExists(name, true)) return name;
  }
}

/// The name as the player finds it in the folder, which the game may spell in other capitals.
TString NameOnDisk(const TString& fileName) {
  for (const TString& name : ListUserFiles()) {
    if (name.Compare(fileName, TStringFlags::IgnoreCase) == 0) return name;
  }
  return fileName;
}

/// The names of the folder's files in lower case, listed once for a check of many names.
std::set<TString> LoweredUserFiles() {
  std::set<TString> names;
  for (const TString& name : ListUserFiles()) names.insert(name.Lowered());
  return names;
}

/// Whether the folder holds a file of this name in any capitals: as `present` from LoweredUserFiles says, or, for what
/// that leaves out, such as a pipe, as a look at the name itself does.
bool IsInFolder(const std::set<TString>& present, const TString& name) {
  return present.contains(name.Lowered()) ||
         host::LookAt((gPlatform->GetSaveFolder() + "/" + name).Str()).kind != host::Entry::Kind::kMissing;
}

/// Runs file work as a job, behind the saving message.
template <typename Work>
void StartJob(Work work) {
  const int id = gThreadManager->StartThread([work] {
    gPlatform->SetSaving(false);
    work();
    gPlatform->SetSaving(true);
  });
  if (mtIScreenFade* fade = FindScreenFade()) fade->ShowSaving(id);
}

}  // namespace

mtCProfileManager::~mtCProfileManager() {
  // A run that never got past the message leaves the list as it found it, so the next one can try the files again.
  if (!saveCorrupt_ || GetCurrentProfile() != kNoProfile) SaveCurrent();
}

void mtCProfileManager::Init() {
  profile_.Reset();
  damaged_.clear();
  cutShort_ = false;
  global_.Load(kGlobalFileName);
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
  if (global_.GetLoadState() == SavedDataLoadState::kLoaded) UnlistWhatIsNoPlayersFile();
  unreadable_.clear();
  unreadableTold_ = 0;
  // A file that cannot be read may be whole, and is no damage: the player is told why, and its players stay listed.
  if (global_.GetLoadState() == SavedDataLoadState::kReadFailed) NoteUnreadable(kGlobalFileName);
  VerifyProfiles();
  saveCorrupt_ = !damaged_.empty();
  corruptShown_ = false;
  const bool listedNobody = CountProfiles() == 0;
  if (!saveCorrupt_) ListStrayProfiles();
  if (cutShort_) {
    saveCorrupt_ = false;
    return;
  }

  // Without a list, the player whose file is there was most likely the last to play, so the first one is current.
  if (listedNobody && CountProfiles() > 0) SetCurrentProfile(0);
  const int last = saveCorrupt_ ? kNoProfile : GetCurrentProfile();
  if (last == kNoProfile) {
    SetCurrentProfile(kNoProfile);
    return;
  }
  LoadProfile(last);
  ApplyProfileVolumes(profile_);
}

/// Loads every listed file or, where no player is listed, every player file but those that the player was told of as
/// they are, and notes those that are damaged or cannot be read. Files without a list are no damage: the list is
/// written after a new player's file, and not at all while the folder is away.
void mtCProfileManager::VerifyProfiles() {
  std::vector<Listed> players = ReadList();
  if (players.empty()) {
    std::set<TString> toldOf;
    for (TString rest = global_.GetString(GlobalKey::kUnloadedFiles); rest.HasText();)
      toldOf.insert(TakeToken(rest, "\n"));
    for (const TString& fileName : ListPlayerFiles()) {
      if (!toldOf.contains(fileName + " " + UserFileStamp(fileName))) players.push_back({{}, fileName});
    }
  }
  const bool listed = CountProfiles() > 0;
  for (size_t index = 0; index < players.size(); ++index) {
    if (IsCutShort()) return;
    const Listed& player = players[index];
    profile_.Load(player.fileName);
    // A player listed under their file's name while it could not be read gets their own name back once it can.
    if (listed && player.name == player.fileName && profile_.GetLoadState() == SavedDataLoadState::kLoaded) {
      ListProfile(static_cast<int>(index), profile_.GetString(ProfileKey::kName), player.fileName);
    }
    if (profile_.GetLoadState() == SavedDataLoadState::kReadFailed) NoteUnreadable(player.fileName);
    if (profile_.GetLoadState() == SavedDataLoadState::kChecksumMismatch) NoteDamaged(player.fileName, player.name);
  }
}

/// Once a signal has asked the game to end, the start stops where it is, and nothing is saved over what it found.
bool mtCProfileManager::IsCutShort() {
  if (cutShort_ || !host::TerminationSignalCame()) return cutShort_;
  FH50::LogMessage("A signal asks the game to end, so the start stops checking the players' files; nothing is saved");
  cutShort_ = true;
  return true;
}

void mtCProfileManager::NoteDamaged(const TString& fileName, const TString& player) {
  const int64_t size = UserFileSize(fileName);
  damaged_.push_back({fileName, player, size > mtISavedData::kMostBytes ? size : -1, {}, {}});
}

void mtCProfileManager::NoteUnreadable(const TString& fileName) {
  Unreadable file{fileName, WhyUserFileIsUnreadable(fileName)};
  const host::ReadRefusal& refusal = file.refusal;
  const TString owner = refusal.owner.empty() ? TString() : Format(" (its owner is %s)", refusal.owner);
  using Cause = host::ReadRefusal::Cause;
  LogFormat("ERROR: The saved data %s cannot be read: %s%s; it is kept as it is, and nothing is saved over it",
            fileName,
            refusal.cause == Cause::kNone       ? TString("it opens now")
            : refusal.cause == Cause::kNotAFile ? TString("it is not a plain file")
            : refusal.cause == Cause::kLinkToNothing
                ? Format("it is a link to %s, which cannot be reached (%s)", refusal.target, refusal.error)
                : TString(refusal.error),
            owner);
  unreadable_.push_back(std::move(file));
}

/// The notice for a file that cannot be read: why, what the player can do, and what is not kept until then.
TString mtCProfileManager::UnreadableNotice(const Unreadable& file) const {
  using Cause = host::ReadRefusal::Cause;
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  TString why = text("unreadableForAWhile");
  TString fix = text("unreadableForAWhileFix");
  switch (file.refusal.cause) {
    case Cause::kAnotherUser:
      why = Format(text("unreadableOtherUsers"), EscapeMarkup(file.refusal.owner));
      fix = text("unreadableOtherUsersFix");
      break;
    case Cause::kPermissions:
      why = text("unreadablePermissions");
      fix = text("unreadablePermissionsFix");
      break;
    case Cause::kNotAFile:
      why = text("unreadableNotAFile");
      fix = text("unreadableNotAFileFix");
      break;
    case Cause::kLinkToNothing:
      why =
          Format(text("unreadableLinkToNothing"), EscapeMarkup(file.refusal.target), EscapeMarkup(file.refusal.error));
      fix = text("unreadableLinkToNothingFix");
      break;
    case Cause::kError:
      why = Format(text("unreadableError"), EscapeMarkup(file.refusal.error));
      fix = text("unreadableErrorFix");
      break;
    case Cause::kNone: break;
  }
  const char* label = file.fileName == kGlobalFileName ? "unreadableList" : "unreadableSave";
  return Format(text(label), EscapeMarkup(NameOnDisk(file.fileName)), GetShownSaveFolder(), why, fix);
}

const mtCProfileManager::Unreadable* mtCProfileManager::FindUnreadable(const TString& fileName) const {
  const auto found = std::find_if(unreadable_.begin(), unreadable_.end(), [&fileName](const Unreadable& file) {
    return file.fileName.Lowered() == fileName.Lowered();
  });
  return found == unreadable_.end() ? nullptr : &*found;
}

/// The high scores are in it too, so the rebuild after the message must not write over what is left of them.
void mtCProfileManager::SetAsideDamagedGlobalData() {
  if (global_.GetLoadState() != SavedDataLoadState::kChecksumMismatch) return;
  NoteDamaged(kGlobalFileName, {});
  Damaged& list = damaged_.back();
  list.shown = NameOnDisk(kGlobalFileName);
  const TString aside = SetAsideName(list.shown);
  if (!gPlatform->IsSaveFolderInUse() && SetAside(kGlobalFileName)) list.aside = aside;
}

/// A listed player whose file was never written, as when the game ended between the two, has nothing to load. They
/// leave the list; that is no damage, of which the player would be told. So does one listed with a file that is no
/// player's, which the game would save over with their progress: it may be the list itself, and their own file is
/// then listed again as one that the list lacks.
void mtCProfileManager::UnlistWhatIsNoPlayersFile() {
  const std::vector<Listed> players = ReadList();
  const int current = GetCurrentProfile();
  int keptCurrent = kNoProfile;
  std::vector<Listed> kept;
  const std::set<TString> present = LoweredUserFiles();
  std::map<TString, TString> owners;
  for (size_t index = 0; index < players.size(); ++index) {
    if (IsCutShort()) return;
    const Listed& player = players[index];
    constexpr int kNumberStart = 4;
    if (player.fileName.Lowered() != PlayerFileName(player.fileName.ToUnsigned(kNumberStart, 16))) {
      LogFormat(
          "ERROR: The player \"%s\" is listed with %s, which is %s; they leave the list, and a player file that the "
          "list lacks is listed again",
          player.name, player.fileName,
          IsSameUserFile(player.fileName, kGlobalFileName)
              ? "the list of players itself"
              : "no player's saved data, as those are named user00.dat, user01.dat and so on");
      continue;
    }
    if (!IsInFolder(present, player.fileName)) {
      LogFormat("ERROR: The player \"%s\" is listed with the saved data %s, which is missing; they leave the list",
                player.name, player.fileName);
      continue;
    }
    // A save as the later one would write over the earlier one's progress.
    const auto [owner, first] = owners.emplace(player.fileName.Lowered(), player.name);
    if (!first) {
      LogFormat(
          "ERROR: The list of players %s gives the player \"%s\" the saved data %s, which it gives \"%s\" before "
          "them; \"%s\" leaves the list, and the file stays \"%s\"'s",
          kGlobalFileName, player.name, player.fileName, owner->second, player.name, owner->second);
      continue;
    }
    if (static_cast<int>(index) == current) keptCurrent = static_cast<int>(kept.size());
    kept.push_back(player);
  }
  if (kept.size() == players.size()) return;
  WriteList(kept);
  SetCurrentProfile(keptCurrent);
}

std::vector<mtCProfileManager::Listed> mtCProfileManager::ReadList() const {
  std::vector<Listed> players;
  for (int index = 0; global_.Has(NameKey(index)); ++index) {
    players.push_back({GetProfileName(index), GetProfileFileName(index)});
  }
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

/// A sound file that the list lacks was unreadable during a rebuild, or was made while the list could not be saved.
void mtCProfileManager::ListStrayProfiles() {
  std::vector<Listed> players = ReadList();
  std::set<TString> listed;
  for (const Listed& player : players) listed.insert(player.fileName.Lowered());
  const size_t before = players.size();
  for (const TString& fileName : ListPlayerFiles()) {
    if (listed.contains(fileName) || IsCutShort()) continue;
    profile_.Load(fileName);
    if (profile_.GetLoadState() != SavedDataLoadState::kLoaded) continue;
    players.push_back({profile_.GetString(ProfileKey::kName), fileName});
    LogFormat("The player \"%s\" of the saved data %s was not listed; they are listed again", players.back().name,
              fileName);
  }
  if (players.size() != before) WriteList(players);
}

/// The player files that exist, in the order of their numbers, but for those of deleted players.
std::vector<TString> mtCProfileManager::ListPlayerFiles() const {
  constexpr int kNumberStart = 4;
  std::set<TString> deleted;
  for (TString rest = global_.GetString(GlobalKey::kDeletedFiles); rest.HasText();)
    deleted.insert(TakeToken(rest, "\n"));
  std::set<uint32_t> numbers;
  for (const TString& name : ListUserFiles()) {
    const uint32_t number = name.ToUnsigned(kNumberStart, 16);
    if (name.Lowered() == PlayerFileName(number) && !deleted.contains(name.Lowered())) numbers.insert(number);
  }
  std::vector<TString> names;
  for (const uint32_t number : numbers) names.push_back(PlayerFileName(number));
  return names;
}

/// A deleted player's file that outlived its deletion is tried again, and stays unlisted until it is gone. A file that
/// the list names is a player's, whatever else the list says, as when an older list comes back from a backup: it is
/// never deleted, and leaves the pending deletions.
void mtCProfileManager::RetryDeletions() {
  TString rest = global_.GetString(GlobalKey::kDeletedFiles);
  if (rest.IsEmpty()) return;
  // The disk may find a file by a name in other capitals, by a path that goes round about, or through a link, so the
  // list is searched by the file that each name leads to.
  // A plain name that the folder lacks in any capitals is missing, and needs no search of the folder of its own.
  const std::set<TString> present = LoweredUserFiles();
  const auto identify = [&present](const TString& name) {
    const bool plain = !name.Contains("/") && !name.Contains("\\");
    return plain && !IsInFolder(present, name) ? UserFileIdentity{name.Lowered(), {}} : IdentifyUserFile(name);
  };
  std::set<TString> listed;
  for (const Listed& player : ReadList()) {
    if (IsCutShort()) return;
    const UserFileIdentity identity = identify(player.fileName);
    listed.insert(identity.plainName);
    if (identity.onDisk.HasText()) listed.insert(identity.onDisk);
  }
  TString remaining;
  while (rest.HasText()) {
    const TString fileName = TakeToken(rest, "\n");
    if (fileName.IsEmpty()) continue;
    if (IsCutShort()) {
      remaining += fileName + "\n";
      continue;
    }
    const UserFileIdentity identity = identify(fileName);
    if (identity.onDisk.IsEmpty() && !IsInFolder(present, identity.plainName)) {
      // Gone already: nothing is left to delete.
    } else if (listed.contains(identity.plainName) || listed.contains(identity.onDisk)) {
      LogFormat(
          "ERROR: The saved data %s is listed as a player's and also as one to delete; it is kept, as the player's",
          fileName);
    } else if (!profile_.DeleteFile(fileName)) {
      remaining += fileName + "\n";
    }
  }
  SetFileList(GlobalKey::kDeletedFiles, remaining);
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

TString mtCProfileManager::FindFreeFileName() const {
  std::set<TString> taken;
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
}

bool mtCProfileManager::CreateProfileAsync(TString name, bool casualMode, bool maleCharacter) {
  if (FindProfileByName(name)) return false;
  StartJob([this, name, casualMode, maleCharacter] { CreateProfileJob(name, casualMode, maleCharacter); });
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
  StartJob([this, fileName] { DeleteJob(fileName); });
}

void mtCProfileManager::DeleteJob(const TString& fileName) {
  if (!profile_.DeleteFile(fileName)) {
    SetFileList(GlobalKey::kDeletedFiles, global_.GetString(GlobalKey::kDeletedFiles) + fileName + "\n");
  }
  // The player now loaded may still wait for a save that failed, and the result counts them too.
  const bool globalSaved = global_.Save(kGlobalFileName);
  NoteSave(SaveProfileData(), globalSaved);
}

void mtCProfileManager::SaveAsync(bool needConsent) {
  if (needConsent && !gPlatform->AllowsAutoSave()) return;
  if (global_.IsDirty() || profile_.IsDirty()) StartJob([this] { SaveCurrent(); });
}

void mtCProfileManager::SaveCurrent() {
  if (cutShort_) return;
  const bool globalSaved = global_.Save(kGlobalFileName);
  NoteSave(SaveProfileData(), globalSaved);
}

bool mtCProfileManager::SaveProfileData() {
  const int current = GetCurrentProfile();
  return current == kNoProfile || profile_.Save(GetProfileFileName(current));
}

void mtCProfileManager::NoteSave(bool playerSaved, bool listSaved) {
  if (problem_ != SaveProblem::kFolderInUse && !(playerSaved && listSaved) && gPlatform->IsSaveFolderInUse()) {
    // Another copy took the folder since the start, which the platform has said, and this one never writes there again.
    problem_ = SaveProblem::kFolderInUse;
    noticeDue_ = true;
    lastSaveSucceeded_ = false;
    return;
  }
  NoteListSave(listSaved);
  // The players' own files keep their progress: a list that is not saved is built again from them at the next start.
  lastSaveSucceeded_ = playerSaved;
  if (playerSaved) {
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

void mtCProfileManager::NoteListSave(bool saved) {
  // Where another copy has the folder, nothing at all is saved, which the player was told of.
  if (saved || problem_ == SaveProblem::kFolderInUse || std::exchange(listFailureSaid_, true)) {
    listFailureSaid_ &= !saved;
    return;
  }
  const TString complaint = Format(
      "The list of players and high scores cannot be saved in %s/%s; the players' own files are saved, and the list "
      "is built again from them at the next start.",
      gPlatform->GetSaveFolder(), NameOnDisk(kGlobalFileName));
  std::fprintf(stderr, "%s\n", complaint.CStr());
  LogFormat("ERROR: %s", complaint);
  // A list that could not be read at the start was told of then.
  listNoticeDue_ = problem_ == SaveProblem::kNone && !FindUnreadable(kGlobalFileName);
}

bool mtCProfileManager::IsProgressKept() const {
  const bool usable = problem_ == SaveProblem::kNone || problem_ == SaveProblem::kWriteFailed;
  return usable && lastSaveSucceeded_.value_or(true);
}

TString mtCProfileManager::GetShownSaveFolder() const {
  // A path that is longer would crowd out the sentence around it.
  constexpr int kMostShown = 72;
  constexpr int kKeptAtEachEnd = kMostShown / 2 - 1;
  TString folder = gPlatform->GetSaveFolder();
  if (folder.Length() > kMostShown) {
    folder = folder.Substring(0, kKeptAtEachEnd) + "..." + folder.Substring(folder.Length() - kKeptAtEachEnd);
  }
  return EscapeMarkup(folder);
}

void mtCProfileManager::TellSaveProblem() {
  const bool writes = problem_ == SaveProblem::kNone || problem_ == SaveProblem::kWriteFailed;
  const bool noLocksDue = !noLocksTold_ && writes && gPlatform->IsSaveFolderUnlockable();
  const bool unreadableDue = unreadableTold_ < unreadable_.size();
  if ((!noticeDue_ && !noLocksDue && !unreadableDue && !listNoticeDue_) || !gWindowManager ||
      FindWindow(kInfoBoxWindowName)) {
    return;
  }
  const TString folder = GetShownSaveFolder();
  const auto text = [&folder](const char* label) { return Format(gStringTable->GetString(label), folder); };
  TString message;
  const Unreadable* currentUnreadable =
      GetCurrentProfile() == kNoProfile ? nullptr : FindUnreadable(GetProfileFileName(GetCurrentProfile()));
  if (!noticeDue_ && noLocksDue) {
    noLocksTold_ = true;
    message = text("saveFolderUnlockable");
  } else if (!noticeDue_ && unreadableDue) {
    message = UnreadableNotice(unreadable_[unreadableTold_++]);
  } else if (!noticeDue_) {
    listNoticeDue_ = false;
    message = text("listNotSaved");
  } else if (problem_ == SaveProblem::kWriteFailed && currentUnreadable) {
    // The save was refused so as not to write over a file that may be whole; the player hears why.
    noticeDue_ = false;
    toldAt_ = profile_.GetCurrentLocation();
    message = UnreadableNotice(*currentUnreadable);
  } else {
    noticeDue_ = false;
    toldAt_ = profile_.GetCurrentLocation();
    const TString inUse = gPlatform->IsSaveFolderLockBlocked() ? LockBlockedNotice() : text("saveFolderInUse");
    const char* failed = fullSinceTheStart_ ? "saveFolderFull" : "savefailed";
    message = problem_ == SaveProblem::kWriteFailed   ? text(failed)
              : problem_ == SaveProblem::kFolderInUse ? inUse
              : folder.HasText()                      ? NoFolderNotice()
                                                      : gStringTable->GetString("nohomefolder");
  }
  // It may come in the middle of a fade, and the scene that follows must not bury it.
  constexpr int kAboveScreensLayer = 1;
  if (mtCWindow* box = ShowInfoBox({}, message)) box->SetLayer(kAboveScreensLayer);
}

/// A folder that another user owns is most likely left by a run of the game as that user, which the player can undo.
TString mtCProfileManager::NoFolderNotice() const {
  const host::Entry folder = host::LookAt(gPlatform->GetSaveFolder().Str());
  if (folder.kind != host::Entry::Kind::kFolder || !folder.isAnotherUsers) {
    return Format(gStringTable->GetString("nosavefolder"), GetShownSaveFolder());
  }
  return Format(gStringTable->GetString("nosavefolderOtherUsers"), GetShownSaveFolder(), EscapeMarkup(folder.owner));
}

/// Says what stands in the place of the lock's file now, and what the player can do about it.
TString mtCProfileManager::LockBlockedNotice() const {
  using Kind = host::Entry::Kind;
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  const host::Entry entry = host::LookAt((gPlatform->GetSaveFolder() + "/" + host::FolderLock::kFileName).Str());
  TString what = text("lockCannotBeOpened");
  switch (entry.kind) {
    case Kind::kLink: what = text("lockIsALink"); break;
    case Kind::kFolder: what = text("lockIsAFolder"); break;
    case Kind::kOther: what = text("lockIsNotAFile"); break;
    case Kind::kFile:
      if (entry.isAnotherUsers) what = Format(text("lockIsAnotherUsers"), EscapeMarkup(entry.owner));
      break;
    case Kind::kMissing: break;
  }
  return Format(text("saveFolderLockBlocked"), GetShownSaveFolder(), host::FolderLock::kFileName, what,
                host::FolderLock::kFileName);
}

bool mtCProfileManager::ShowSaveCorrupt() {
  if (!saveCorrupt_) return false;
  if (!corruptShown_) {
    corruptShown_ = true;
    const mtCWindow* box = ShowInfoBox({}, DamageNotice());
    if (box && box->GetBackdrop()) box->GetBackdrop()->SetAlphaPercent(kOpaquePercent);
    return true;
  }
  if (FindWindow(kInfoBoxWindowName)) return true;

  saveCorrupt_ = false;
  corruptShown_ = false;
  StartJob([this] { RebuildJob(); });
  return false;
}

void mtCProfileManager::RebuildJob() {
  RebuildProfileList();
  SaveCurrent();
}

void mtCProfileManager::RebuildProfileList() {
  // What the list says of each file's player: nothing, where it was damaged.
  std::map<TString, TString> names;
  for (const Listed& player : ReadList()) names.emplace(player.fileName.Lowered(), player.name);
  global_.RemoveKeysContaining(kListKeyStem);
  SetCurrentProfile(kNoProfile);

  std::vector<Listed> players;
  std::optional<int> firstLoaded;
  for (const TString& fileName : ListPlayerFiles()) {
    const auto named = names.find(fileName);
    const TString name = named == names.end() ? TString() : named->second;
    profile_.Load(fileName);
    const SavedDataLoadState state = profile_.GetLoadState();
    if (state == SavedDataLoadState::kLoaded) {
      if (!firstLoaded) firstLoaded = static_cast<int>(players.size());
      players.push_back({profile_.GetString(ProfileKey::kName), fileName});
    } else if (state == SavedDataLoadState::kChecksumMismatch) {
      // A damaged file is kept under another name, which no player is given, for whatever can be made of it. One
      // that cannot be renamed stays as it is, and so does its player, of whom the next start tells again.
      if (!SetAside(fileName)) {
        players.push_back({name.HasText() ? name : fileName, fileName});
      } else if (name.HasText()) {
        StartAfresh(name, fileName);
        if (!firstLoaded) firstLoaded = static_cast<int>(players.size());
        players.push_back({name, fileName});
      }
    } else {
      // A file that merely cannot be read may be intact: it stays on the disk, and its player stays listed, under the
      // file's name where no list names them, until the file can be read again and gives theirs.
      if (name.IsEmpty()) {
        LogFormat(
            "ERROR: The saved data %s cannot be read, and no list names its player; they are listed as \"%s\" until "
            "it can be read",
            fileName, fileName);
      }
      players.push_back({name.HasText() ? name : fileName, fileName});
    }
  }
  WriteList(players);
  // Every file that is there is listed now, so none is left out of a later start's check.
  global_.Remove(GlobalKey::kUnloadedFiles);

  if (players.empty()) return;
  LoadProfile(firstLoaded.value_or(0));
  ApplyProfileVolumes(profile_);
}

bool mtCProfileManager::SetAside(const TString& fileName) {
  const TString shown = NameOnDisk(fileName);
  const TString aside = SetAsideName(shown);
  if (RenameUserFile(fileName, aside)) {
    LogFormat("The damaged saved data %s is kept as %s", shown, aside);
    return true;
  }
  LogFormat("ERROR: Cannot set the damaged saved data %s aside as %s", shown, aside);
  return false;
}

/// The player whose file was damaged keeps their name and their place in the list, and nothing else.
void mtCProfileManager::StartAfresh(const TString& name, const TString& fileName) {
  profile_.Reset();
  profile_.SetString(ProfileKey::kName, name);
  if (profile_.Save(fileName)) LogFormat("The player \"%s\" starts afresh in %s", name, fileName);
}

/// Names each damaged file, its player, what it is kept as and what is lost. A long list names the first few only.
TString mtCProfileManager::DamageNotice() const {
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  constexpr size_t kMostNamed = 4;
  TString lines;
  for (size_t index = 0; index < damaged_.size() && index < kMostNamed; ++index) {
    const Damaged& file = damaged_[index];
    const TString cause =
        file.size >= 0 ? Format(text("damagedBySize"), ShownSize(file.size)) : text("damagedByChecksum");
    const TString shown = EscapeMarkup(file.shown.HasText() ? file.shown : NameOnDisk(file.fileName));
    TString line;
    if (file.fileName == kGlobalFileName) {
      line = file.aside.HasText() ? Format(text("damagedList"), shown, cause, EscapeMarkup(file.aside))
                                  : Format(text("damagedListKept"), shown, cause);
    } else if (gPlatform->IsSaveFolderInUse()) {
      // Another copy has the folder, so this one renames nothing there.
      const TString player = EscapeMarkup(file.player);
      line = file.player.HasText() ? Format(text("damagedSaveLeft"), shown, player, cause, player)
                                   : Format(text("damagedUnlistedSaveLeft"), shown, cause);
    } else if (file.player.HasText()) {
      const TString player = EscapeMarkup(file.player);
      line = Format(text("damagedSave"), shown, player, cause, EscapeMarkup(SetAsideName(shown)), player);
    } else {
      line = Format(text("damagedUnlistedSave"), shown, cause, EscapeMarkup(SetAsideName(shown)));
    }
    lines += "<br>" + line;
  }
  if (damaged_.size() > kMostNamed) lines += "<br>" + Format(text("damagedMore"), damaged_.size() - kMostNamed);
  return Format(text("savecorrupt"), GetShownSaveFolder(), lines);
}

void mtCProfileManager::ListProfile(int index, const TString& name, const TString& fileName) {
  global_.SetString(NameKey(index), name);
  global_.SetString(FileKey(index), fileName);
}

void mtCProfileManager::SetCurrentProfile(int index) { global_.SetInt(GlobalKey::kLastProfile, index); }
