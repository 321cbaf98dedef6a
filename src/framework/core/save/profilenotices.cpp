// What the player is told of the data folder and of the files in it.

#include <algorithm>
#include <set>
#include <string>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/playerfiles.h"
#include "framework/core/save/profilemanager.h"
#include "framework/core/save/savejob.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/markup.h"
#include "host/system/folderlock.h"

namespace {

using TStringFormat::Format;

constexpr int kOpaquePercent = 100;
/// How many of `count` files a notice names before it counts the rest: a few, and never all but one, for "1 more" would
/// take the line that could name it.
size_t NamedBeforeTheRest(size_t count) {
  constexpr size_t kMostNamed = 4;
  return count <= kMostNamed + 1 ? count : kMostNamed;
}
/// Lets a line break after it, where it shows nothing.
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kNoBreakSpace = 0xA0;

/// A path as a notice shows it: whole, with markup escaped, and broken, where it must be, only after a folder
/// separator, never at a blank of a folder's name.
TString ShownPath(const TString& path) {
  TString shown;
  const TString escaped = EscapeMarkup(path);
  for (int index = 0; index < escaped.Length(); ++index) {
    const char32_t character = escaped.CharAt(index);
    shown += character == U' ' ? kNoBreakSpace : character;
    // The root's own separator starts the path, and a line that ended with it alone would name no folder.
    if (character == U'/' && index > 0) shown += kZeroWidthSpace;
  }
  return shown;
}

}  // namespace

TString mtCProfileManager::GetShownSaveFolder() const { return ShownPath(gPlatform->GetSaveFolder()); }

void mtCProfileManager::ForgetTheGoneListedAgain() {
  if (gone_.empty()) return;
  // One look at the list for them all, as a start may find thousands gone among tens of thousands listed.
  std::set<std::string> listed;
  for (const Listed& player : ReadList()) listed.insert(player.name.Str());
  std::erase_if(gone_, [&listed](const Listed& player) { return listed.contains(player.name.Str()); });
}

void mtCProfileManager::TellSaveProblem() {
  // A damaged file met during play is told as the start tells one, once no other notice is open.
  if (damageMetInPlay_ && gWindowManager && (corruptShown_ || !FindWindow(kInfoBoxWindowName))) {
    damageMetInPlay_ = ShowSaveCorrupt();
    return;
  }
  const bool writes = problem_ == SaveProblem::kNone || problem_ == SaveProblem::kWriteFailed;
  const bool noLocksDue = !noLocksTold_ && writes && gPlatform->IsSaveFolderUnlockable();
  const bool unreadableDue = unreadableTold_ < unreadable_.size();
  const bool otherCapitalsDue = !otherCapitalsTold_ && !otherCapitals_.empty();
  if (!goneTold_) ForgetTheGoneListedAgain();
  const bool goneDue = !goneTold_ && !gone_.empty();
  // It says that the player's progress is saved, so it waits while that is untrue.
  const bool listDue = listNoticeDue_ && lastSaveSucceeded_.value_or(true);
  const bool startNoticeDue = noLocksDue || unreadableDue || goneDue || otherCapitalsDue || listDue;
  if ((!noticeDue_ && !startNoticeDue) || !gWindowManager || FindWindow(kInfoBoxWindowName)) {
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
  } else if (!noticeDue_ && otherCapitalsDue) {
    otherCapitalsTold_ = true;
    message = OtherCapitalsNotice();
  } else if (!noticeDue_ && goneDue) {
    goneTold_ = true;
    message = GoneNotice();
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
      why = Format(text("unreadableLinkToNothing"), ShownPath(file.refusal.target), EscapeMarkup(file.refusal.error));
      fix = text("unreadableLinkToNothingFix");
      break;
    case Cause::kError:
      why = Format(text("unreadableError"), EscapeMarkup(file.refusal.error));
      fix = text("unreadableErrorFix");
      break;
    case Cause::kNone: break;
  }
  const TString shown = EscapeMarkup(mtCPlayerFiles::Look().SpeltOnDisk(file.fileName));
  if (file.fileName.Lowered() == kPlayerListFileName) {
    return Format(text("unreadableList"), shown, GetShownSaveFolder(), why, fix);
  }
  if (file.player.IsEmpty()) return Format(text("unreadableSave"), shown, GetShownSaveFolder(), why, fix);
  const TString player = NameInNotice(file.player);
  return Format(text("unreadableNamedSave"), shown, player, GetShownSaveFolder(), why, fix, player);
}

/// Names each player file that the game passes over for another of its name in other capitals, says that it is left as
/// it is, and how its player can be listed. A long list names the first few only, and the log names them all.
TString mtCProfileManager::OtherCapitalsNotice() const {
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  const size_t named = NamedBeforeTheRest(otherCapitals_.size());
  TString lines;
  for (size_t index = 0; index < named; ++index) {
    const Passed& file = otherCapitals_[index];
    const TString readInstead = EscapeMarkup(file.readInstead);
    const TString shown = EscapeMarkup(file.fileName);
    lines += "<br>" +
             (file.freeName.IsEmpty()
                  ? Format(text("otherCapitalsList"), shown, readInstead, readInstead, readInstead)
                  : Format(text("otherCapitalsSave"), shown, readInstead, readInstead, EscapeMarkup(file.freeName)));
  }
  if (named < otherCapitals_.size()) lines += "<br>" + Format(text("otherCapitalsMore"), otherCapitals_.size() - named);
  return Format(text("otherCapitals"), GetShownSaveFolder(), lines);
}

/// Names each listed player whose file was missing at the start, or whose file's name is no player file's, and who
/// left the list. A long list names the first few
/// only, and the log names them all.
TString mtCProfileManager::GoneNotice() const {
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  const size_t named = NamedBeforeTheRest(gone_.size());
  TString lines;
  for (size_t index = 0; index < named; ++index) {
    const TString player = EscapeMarkup(gone_[index].name);
    const char* line = gone_[index].noPlayersFile ? "playerNoPlayersFile" : "playerGone";
    lines += "<br>" + Format(text(line), EscapeMarkup(gone_[index].fileName), player, player);
  }
  if (named < gone_.size()) lines += "<br>" + Format(text("playersGoneMore"), gone_.size() - named);
  const bool noneMissing =
      std::all_of(gone_.begin(), gone_.end(), [](const Gone& player) { return player.noPlayersFile; });
  return Format(text(noneMissing ? "playersNoPlayersFiles" : "playersGone"), GetShownSaveFolder(), lines);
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
    // The files are set aside first, so that the message says what became of them.
    if (rebuildDue_) StartSaveJob([this] { RebuildJob(); });
    const mtCWindow* box = ShowInfoBox({}, DamageNotice());
    if (box && box->GetBackdrop()) box->GetBackdrop()->SetAlphaPercent(kOpaquePercent);
    return true;
  }
  if (FindWindow(kInfoBoxWindowName)) return true;

  saveCorrupt_ = false;
  corruptShown_ = false;
  ForgetWhatWasTold();
  return false;
}

/// The player has seen the message. A player whose fresh file could not be saved stays in the record, so that the next
/// start makes it, and tells again.
void mtCProfileManager::ForgetWhatWasTold() {
  std::vector<mtCUntoldDamage::Entry> stillDue;
  // What an earlier message of this run left due is not among the files that this one told of.
  for (const mtCUntoldDamage::Entry& entry : untold_.GetEntries()) {
    const bool toldNow = std::any_of(damaged_.begin(), damaged_.end(),
                                     [&entry](const Damaged& file) { return file.aside == entry.aside; });
    if (!toldNow) stillDue.push_back(entry);
  }
  for (const Damaged& file : damaged_) {
    if (file.player.HasText() && file.aside.HasText() && !file.startedAfresh) {
      stillDue.push_back({file.shown, file.aside, file.player});
    }
  }
  untold_.Replace(stillDue);
  // A file damaged later in the run is told of in a message of its own.
  damaged_.clear();
}

/// Names each damaged file, its player, what became of it and what is lost. A long list names the first few only.
TString mtCProfileManager::DamageNotice() const {
  TString lines;
  const size_t named = NamedBeforeTheRest(damaged_.size());
  for (size_t index = 0; index < named; ++index) lines += "<br>" + DamageLine(damaged_[index]);
  if (named < damaged_.size()) {
    lines += "<br>" + Format(gStringTable->GetString("damagedMore"), damaged_.size() - named);
  }
  return Format(gStringTable->GetString("savecorrupt"), GetShownSaveFolder(), lines);
}

/// Says only what has happened: the rename was tried before, and the fresh file saved or not.
TString mtCProfileManager::DamageLine(const Damaged& file) const {
  const auto text = [](const char* label) { return gStringTable->GetString(label); };
  const TString cause =
      file.size >= 0 ? Format(text("damagedBySize"), ShownSize(file.size)) : text("damagedByChecksum");
  const TString shown = EscapeMarkup(file.shown.HasText() ? file.shown : file.fileName);
  const TString aside = EscapeMarkup(file.aside);
  const TString player = NameInNotice(file.player);
  const bool listed = file.player.HasText();
  if (file.fileName == kPlayerListFileName) {
    if (file.earlier) return Format(text("damagedListEarlier"), shown, aside);
    return file.aside.HasText() ? Format(text("damagedList"), shown, cause, aside)
                                : Format(text("damagedListKept"), shown, cause);
  }
  if (file.earlier && !listed) return Format(text("damagedUnlistedSaveEarlier"), shown, aside);
  if (file.earlier) {
    return Format(text(file.startedAfresh ? "damagedSaveEarlier" : "damagedSaveEarlierNotRestarted"), shown, player,
                  aside, player);
  }
  if (file.aside.IsEmpty() && gPlatform->IsSaveFolderInUse()) {
    // Another copy has the folder, so this one renames nothing there.
    return listed ? Format(text("damagedSaveLeft"), shown, player, cause, player)
                  : Format(text("damagedUnlistedSaveLeft"), shown, cause);
  }
  if (file.aside.IsEmpty()) {
    return listed ? Format(text("damagedSaveStays"), shown, player, cause, player)
                  : Format(text("damagedUnlistedSaveStays"), shown, cause);
  }
  if (!listed) return Format(text("damagedUnlistedSave"), shown, cause, aside);
  return Format(text(file.startedAfresh ? "damagedSave" : "damagedSaveNotRestarted"), shown, player, cause, aside,
                player);
}
