// The start's checks of the players' files, and the rebuild of the list after a damaged one.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/playerfiles.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/platform.h"

namespace {

using TStringFormat::Format;

/// Part of every key of the player list, and of no other.
constexpr const char* kListKeyStem = "profile";

}  // namespace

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
    if (profile_.GetLoadState() == SavedDataLoadState::kReadFailed) {
      NoteUnreadable(player.fileName, player.name == player.fileName ? TString() : player.name);
    }
    if (profile_.GetLoadState() == SavedDataLoadState::kChecksumMismatch) NoteDamaged(player.fileName, player.name);
  }
}

void mtCProfileManager::NoteDamaged(const TString& fileName, const TString& player) {
  const int64_t size = UserFileSize(fileName);
  damaged_.push_back({fileName, player, size > mtISavedData::kMostBytes ? size : -1});
}

void mtCProfileManager::NoteUnreadable(const TString& fileName, const TString& player) {
  Unreadable file{fileName, WhyUserFileIsUnreadable(fileName), player};
  const host::ReadRefusal& refusal = file.refusal;
  const TString owner = refusal.owner.empty() ? TString() : Format(" (its owner is %s)", refusal.owner);
  using Cause = host::ReadRefusal::Cause;
  LogFormat("ERROR: The saved data %s cannot be read: %s%s; it is kept as it is, and nothing is saved over it",
            mtCPlayerFiles::Look().SpeltOnDisk(fileName),
            refusal.cause == Cause::kNone       ? TString("it opens now")
            : refusal.cause == Cause::kNotAFile ? TString("it is not a plain file")
            : refusal.cause == Cause::kLinkToNothing
                ? Format("it is a link to %s, which cannot be reached (%s)", refusal.target, refusal.error)
                : TString(refusal.error),
            owner);
  unreadable_.push_back(std::move(file));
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
  NoteDamaged(kPlayerListFileName, {});
  Damaged& list = damaged_.back();
  list.shown = mtCPlayerFiles::Look().SpeltOnDisk(kPlayerListFileName);
  if (!gPlatform->IsSaveFolderInUse()) SetAside(list);
}

/// What an earlier start set aside and never told is told again. A listed player whose file is set aside stays listed,
/// whatever the record holds: the file beside their file's name is what the disk shows of it, as when a start that set
/// it aside ended before it saved their fresh one. They start afresh now, once that is recorded to be told.
void mtCProfileManager::TellAgainWhatWasSetAside(const std::vector<mtCUntoldDamage::Entry>& earlier) {
  std::set<TString> recorded;
  for (const mtCUntoldDamage::Entry& entry : earlier) {
    if (IsCutShort()) return;
    recorded.insert(entry.fileName.Lowered());
    TellAgain(entry, /*mayStartAfresh=*/true);
  }
  const mtCPlayerFiles files = mtCPlayerFiles::Look();
  for (const Listed& player : ReadList()) {
    if (IsCutShort()) return;
    if (recorded.contains(player.fileName.Lowered()) || !IsPlayerFileName(player.fileName) ||
        files.HasInAnyCapitals(player.fileName)) {
      continue;
    }
    const TString aside = files.LatestSetAside(player.fileName.Lowered());
    if (aside.IsEmpty()) continue;
    recorded.insert(player.fileName.Lowered());
    LogFormat("The saved data %s of the player \"%s\" is missing, and %s is kept beside its name; they stay listed",
              player.fileName, player.name, aside);
    const mtCUntoldDamage::Entry entry{player.fileName.Lowered(), aside, player.name};
    TellAgain(entry, /*mayStartAfresh=*/untold_.Add(entry));
  }
}

void mtCProfileManager::TellAgain(const mtCUntoldDamage::Entry& entry, bool mayStartAfresh) {
  const mtCPlayerFiles files = mtCPlayerFiles::Look();
  const bool isList = entry.fileName.Lowered() == kPlayerListFileName;
  Damaged told{isList ? TString(kPlayerListFileName) : entry.fileName, entry.player, -1, entry.fileName, entry.aside};
  told.earlier = true;
  // The game spells a player's fresh file as it spells its names, and a file in other capitals may be another's.
  told.startedAfresh = isList ? files.HasInAnyCapitals(entry.fileName) : files.HasExactly(entry.fileName.Lowered());
  if (!isList && !told.startedAfresh && entry.player.HasText() && problem_ == SaveProblem::kNone && mayStartAfresh) {
    const std::optional<TString> fresh = StartAfresh(entry.player, entry.fileName.Lowered());
    told.startedAfresh = fresh.has_value();
    if (fresh) MoveToFreshFile(entry.player, entry.fileName, *fresh);
  }
  damaged_.push_back(std::move(told));
}

/// The listed player of that name and old file is listed with their fresh one.
void mtCProfileManager::MoveToFreshFile(const TString& name, const TString& oldFile, const TString& freshFile) {
  const std::vector<Listed> players = ReadList();
  for (size_t index = 0; index < players.size(); ++index) {
    if (players[index].name == name && players[index].fileName.Lowered() == oldFile.Lowered()) {
      ListProfile(static_cast<int>(index), name, freshFile);
    }
  }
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
  const mtCPlayerFiles files = mtCPlayerFiles::Look();
  std::map<TString, TString> owners;
  for (size_t index = 0; index < players.size(); ++index) {
    if (IsCutShort()) return;
    const Listed& player = players[index];
    if (!IsPlayerFileName(player.fileName)) {
      // Listed again from their own file, the player who was playing stays current.
      if (static_cast<int>(index) == current) unlistedCurrent_ = player.name;
      LogFormat(
          "ERROR: The player \"%s\" is listed with %s, which is %s; they leave the list, and a player file that the "
          "list lacks is listed again",
          player.name, player.fileName,
          IsSameUserFile(player.fileName, kPlayerListFileName)
              ? "the list of players itself"
              : "no player's saved data, as those are named user00.dat, user01.dat and so on");
      gone_.push_back({{player.name, player.fileName}, /*noPlayersFile=*/true});
      continue;
    }
    if (!files.HasInAnyCapitals(player.fileName)) {
      // Their file set aside is what is left of them, and they start afresh once that can be saved.
      if (files.LatestSetAside(player.fileName.Lowered()).HasText()) {
        if (static_cast<int>(index) == current) keptCurrent = static_cast<int>(kept.size());
        kept.push_back(player);
        continue;
      }
      LogFormat("ERROR: The player \"%s\" is listed with the saved data %s, which is missing; they leave the list",
                player.name, player.fileName);
      gone_.push_back({{player.name, player.fileName}});
      continue;
    }
    if (IsAnotherPlayersFile(files, player)) {
      gone_.push_back({{player.name, player.fileName}});
      continue;
    }
    // A save as the later one would write over the earlier one's progress.
    const auto [owner, first] = owners.emplace(player.fileName.Lowered(), player.name);
    if (!first) {
      LogFormat(
          "ERROR: The list of players %s gives the player \"%s\" the saved data %s, which it gives \"%s\" before "
          "them; \"%s\" leaves the list, and the file stays \"%s\"'s",
          files.SpeltOnDisk(kPlayerListFileName), player.name, player.fileName, owner->second, player.name,
          owner->second);
      continue;
    }
    if (static_cast<int>(index) == current) keptCurrent = static_cast<int>(kept.size());
    kept.push_back(player);
  }
  if (kept.size() == players.size()) return;
  WriteList(kept);
  SetCurrentProfile(keptCurrent);
}

/// A sound file that the list lacks was unreadable during a rebuild, or was made while the list could not be saved.
void mtCProfileManager::ListStrayProfiles() {
  std::vector<Listed> players = ReadList();
  std::set<TString> listed;
  for (const Listed& player : players) listed.insert(player.fileName.Lowered());
  const size_t before = players.size();
  int current = kNoProfile;
  for (const TString& fileName : ListPlayerFiles()) {
    if (listed.contains(fileName) || IsCutShort()) continue;
    profile_.Load(fileName);
    if (profile_.GetLoadState() == SavedDataLoadState::kLoaded) {
      players.push_back({profile_.GetString(ProfileKey::kName), fileName});
      LogFormat("The player \"%s\" of the saved data %s was not listed; they are listed again", players.back().name,
                fileName);
      if (players.back().name == unlistedCurrent_ && GetCurrentProfile() == kNoProfile) {
        current = static_cast<int>(players.size()) - 1;
      }
    } else if (profile_.GetLoadState() == SavedDataLoadState::kReadFailed) {
      // It may be intact, and its player is listed by its name until it can be read and gives theirs.
      if (!FindUnreadable(fileName)) NoteUnreadable(fileName);
      players.push_back({fileName, fileName});
      LogFormat(
          "The saved data %s, which no list names, cannot be read; its player is listed as \"%s\" until it can be",
          fileName, fileName);
    }
  }
  if (players.size() != before) WriteList(players);
  unlistedCurrent_ = TString();
  if (current != kNoProfile) SetCurrentProfile(current);
}

/// The file that the game reads for a listed name, where only one in other capitals is there, may be another
/// player's: then it is theirs, and the listed player, whose own file is missing, leaves the list.
bool mtCProfileManager::IsAnotherPlayersFile(const mtCPlayerFiles& files, const Listed& player) {
  const TString onDisk = files.SpeltOnDisk(player.fileName);
  if (onDisk == player.fileName) return false;
  profile_.Load(player.fileName);
  const TString owner = profile_.GetString(ProfileKey::kName);
  profile_.Reset();
  if (owner.IsEmpty() || owner == player.name) return false;
  LogFormat(
      "ERROR: The player \"%s\" is listed with the saved data %s, which is missing; %s, which differs from it only in "
      "capitals, is \"%s\"'s, and stays theirs; \"%s\" leaves the list",
      player.name, player.fileName, onDisk, owner, player.name);
  return true;
}

/// A player file that the game never reads, beside one that differs from its name only in capitals, is named in the
/// log, unless it is among those `logged` already, and in a notice, each with an unused name that would list its
/// player.
void mtCProfileManager::NameFilesInOtherCapitals(const std::vector<Passed>& logged) {
  std::set<TString> suggested;
  for (const mtCPlayerFiles::Passed& other : mtCPlayerFiles::Look().OtherCapitals()) {
    const bool isList = other.fileName.Lowered() == kPlayerListFileName;
    const TString freeName = isList ? TString() : FindFreeFileName(suggested);
    suggested.insert(freeName);
    otherCapitals_.push_back({other.fileName, other.readInstead, freeName});
    const bool loggedBefore = std::any_of(logged.begin(), logged.end(), [&other](const Passed& file) {
      return file.fileName == other.fileName && file.readInstead == other.readInstead;
    });
    if (loggedBefore) continue;
    if (isList) {
      LogFormat(
          "ERROR: The list of players %s differs from %s only in capitals, and the game reads only %s by that name; %s "
          "is left as it is, with its players and high scores",
          other.fileName, other.readInstead, other.readInstead, other.fileName);
      continue;
    }
    LogFormat(
        "ERROR: The saved data %s differs from the player file %s only in capitals, and the game reads only %s by that "
        "name; %s is left as it is and is not listed: give it an unused name, such as %s, to list its player",
        other.fileName, other.readInstead, other.readInstead, other.fileName, freeName);
  }
}

/// The player files that exist, in the order of their numbers, but for those of deleted players.
std::vector<TString> mtCProfileManager::ListPlayerFiles() const {
  std::set<TString> deleted;
  for (TString rest = global_.GetString(GlobalKey::kDeletedFiles); rest.HasText();)
    deleted.insert(TakeToken(rest, "\n"));
  return mtCPlayerFiles::Look().PlayerFiles(deleted);
}

/// A deleted player's file that outlived its deletion is tried again, and stays unlisted until it is gone. A file that
/// the list names is a player's, whatever else the list says, as when an older list comes back from a backup: it is
/// never deleted, and leaves the pending deletions. A deletion removes the file of the name as the disk spelt it, and
/// never one whose name differs from it only in capitals, which may be another player's.
void mtCProfileManager::RetryDeletions() {
  TString rest = global_.GetString(GlobalKey::kDeletedFiles);
  if (rest.IsEmpty()) return;
  // The disk may find a file by a name in other capitals, by a path that goes round about, or through a link, so the
  // list is searched by the file that each name leads to.
  // A plain name that the folder lacks in any capitals is missing, and needs no search of the folder of its own.
  const mtCPlayerFiles files = mtCPlayerFiles::Look();
  const auto isPlain = [](const TString& name) { return !name.Contains("/") && !name.Contains("\\"); };
  const auto identify = [&files, &isPlain](const TString& name) {
    return isPlain(name) && !files.HasInAnyCapitals(name) ? UserFileIdentity{name.Lowered(), {}}
                                                          : IdentifyUserFile(name);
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
    if (identity.onDisk.IsEmpty() && !files.HasInAnyCapitals(identity.plainName)) {
      // Gone already: nothing is left to delete.
    } else if (listed.contains(identity.plainName) || listed.contains(identity.onDisk)) {
      LogFormat(
          "ERROR: The saved data %s is listed as a player's and also as one to delete; it is kept, as the player's",
          fileName);
    } else if (isPlain(fileName) && !files.HasExactly(fileName)) {
      LogFormat(
          "ERROR: The saved data %s, which was to be deleted, is gone; %s, whose name differs from it only in "
          "capitals, is another file, and is kept",
          fileName, files.SpeltOnDisk(fileName));
    } else if (isPlain(fileName) ? !DeleteExactly(fileName) : !profile_.DeleteFile(fileName)) {
      LogFormat("ERROR: Cannot delete the saved data %s; the game tries again at the next start", fileName);
      remaining += fileName + "\n";
    }
  }
  SetFileList(GlobalKey::kDeletedFiles, remaining);
}

void mtCProfileManager::RebuildJob() {
  RebuildProfileList();
  rebuildDue_ = false;
  ListWhatIsReadNowInsteadOfWhatWasSetAside();
  SaveCurrent();
}

/// A file that differs only in capitals from one that was set aside is the one that the game reads for its name now:
/// its player is listed, and it is no longer one that the game passes over.
void mtCProfileManager::ListWhatIsReadNowInsteadOfWhatWasSetAside() {
  const std::vector<Passed> passed = std::exchange(otherCapitals_, {});
  NameFilesInOtherCapitals(/*logged=*/passed);
  if (otherCapitals_.size() == passed.size()) return;
  const int current = GetCurrentProfile();
  ListStrayProfiles();
  // The check of the stray files loads each of them.
  if (current != kNoProfile) LoadProfile(current);
}

void mtCProfileManager::RebuildProfileList() {
  // What the list says of each file's player: nothing, where it was damaged.
  std::map<TString, TString> names;
  for (const Listed& player : ReadList()) names.emplace(player.fileName.Lowered(), player.name);
  global_.RemoveKeysContaining(kListKeyStem);
  SetCurrentProfile(kNoProfile);

  std::vector<Listed> players;
  std::optional<int> firstLoaded;
  std::optional<int> playing;
  for (const TString& fileName : ListPlayerFiles()) {
    const auto named = names.find(fileName);
    const TString name = named == names.end() ? TString() : named->second;
    const size_t listedBefore = players.size();
    profile_.Load(fileName);
    const SavedDataLoadState state = profile_.GetLoadState();
    if (state == SavedDataLoadState::kLoaded) {
      if (!firstLoaded) firstLoaded = static_cast<int>(players.size());
      players.push_back({profile_.GetString(ProfileKey::kName), fileName});
    } else if (state == SavedDataLoadState::kChecksumMismatch) {
      // A damaged file is kept under another name, which no player is given, for whatever can be made of it. One
      // that cannot be renamed stays as it is, and so does its player, of whom the next start tells again.
      Damaged& file = FindDamaged(fileName, name);
      if (!SetAside(file)) {
        players.push_back({name.HasText() ? name : fileName, fileName});
      } else if (name.HasText()) {
        const std::optional<TString> fresh = StartAfresh(name, fileName);
        file.startedAfresh = fresh.has_value();
        if (!firstLoaded && file.startedAfresh) firstLoaded = static_cast<int>(players.size());
        players.push_back({name, fresh.value_or(fileName)});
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
    // The player who was playing stays current whatever became of their file, as long as they are listed: one whose
    // damaged file cannot be set aside is still theirs, and no save writes over it.
    if (fileName == playingBeforeRebuild_ && players.size() > listedBefore) playing = static_cast<int>(listedBefore);
  }
  WriteList(players);
  // Every file that is there is listed now, so none is left out of a later start's check.
  global_.Remove(GlobalKey::kUnloadedFiles);

  if (players.empty()) return;
  LoadProfile(playing.value_or(firstLoaded.value_or(0)));
  ApplyProfileVolumes(profile_);
}

/// The record of what the player has not yet been told holds the file before its rename is tried, so that a start that
/// ends right after it still has the player told, and a file that the record cannot hold stays where it is.
bool mtCProfileManager::SetAside(Damaged& file) {
  file.shown = mtCPlayerFiles::Look().SpeltOnDisk(file.fileName);
  // Another copy that has the folder is left to write there alone.
  if (gPlatform->IsSaveFolderInUse()) return false;
  // The engine gives a file that it renames the game's own spelling, which is all in small letters.
  const TString aside = SetAsideName(file.shown.Lowered());
  // What is set aside must be told of again should this start end before the player has read it.
  if (!untold_.Add({file.shown, aside, file.player})) {
    LogFormat(
        "ERROR: The damaged saved data %s is not set aside, as no record can be kept to tell of it; the game tries "
        "again at the next start",
        file.shown);
    return false;
  }
  if (RenameUserFile(file.fileName, aside)) {
    LogFormat("The damaged saved data %s is kept as %s", file.shown, aside);
    file.aside = aside;
    return true;
  }
  untold_.Remove(aside);
  LogFormat("ERROR: Cannot set the damaged saved data %s aside as %s", file.shown, aside);
  return false;
}

/// A file damaged since the start is met by the start's rule when its player is chosen: it is set aside, the player
/// starts afresh, and the message of the start tells of it; one that cannot be set aside stays as it is, and no save
/// writes over it.
void mtCProfileManager::SetAsideWhenChosen(int index) {
  const TString name = GetProfileName(index);
  const TString fileName = GetProfileFileName(index);
  Damaged& file = FindDamaged(fileName, name);
  if (SetAside(file)) {
    const std::optional<TString> fresh = StartAfresh(name, fileName);
    file.startedAfresh = fresh.has_value();
    if (fresh) ListProfile(index, name, *fresh);
  }
  // A message that is due or open already, as while the list is rebuilt, tells of the files of this start.
  if (!saveCorrupt_) {
    saveCorrupt_ = true;
    corruptShown_ = false;
    damageMetInPlay_ = true;
  }
}

/// The start's note of a damaged file, or a new one for a file that was damaged since.
mtCProfileManager::Damaged& mtCProfileManager::FindDamaged(const TString& fileName, const TString& player) {
  const auto found = std::find_if(damaged_.begin(), damaged_.end(), [&fileName](const Damaged& file) {
    return !file.earlier && file.fileName.Lowered() == fileName.Lowered();
  });
  if (found != damaged_.end()) return *found;
  NoteDamaged(fileName, player);
  return damaged_.back();
}

/// The player whose file was damaged keeps their name and their place in the list, and nothing else. Their fresh file
/// takes the old name, unless another file whose name differs from it only in capitals is there, which the game would
/// now read and write for that name: then it takes an unused name, and the other file is left as it is. The name of
/// the fresh file; nothing when it cannot be saved.
std::optional<TString> mtCProfileManager::StartAfresh(const TString& name, const TString& fileName) {
  const mtCPlayerFiles files = mtCPlayerFiles::Look();
  const TString freshName =
      !files.HasExactly(fileName) && files.HasInAnyCapitals(fileName) ? FindFreeFileName() : fileName;
  profile_.Reset();
  profile_.SetString(ProfileKey::kName, name);
  if (!profile_.Save(freshName)) return std::nullopt;
  LogFormat("The player \"%s\" starts afresh in %s", name, freshName);
  return freshName;
}
