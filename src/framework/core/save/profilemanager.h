#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "framework/core/save/untolddamage.h"
#include "framework/platform/service.h"
#include "framework/platform/types.h"
#include "host/system/disk.h"

class mtCHOGProfileSavedData;
class mtCPlayerFiles;
class mtISavedData;
enum class SavedDataLoadState;

/// What the screen "NewPlayerMenuWindow" is told once its player exists.
class mtIProfileCreationListener {
 public:
  virtual ~mtIProfileCreationListener() = default;

  /// It runs inside CreateProfileAsync, and may close the screen.
  virtual void OnProfileCreated() = 0;
};

/// Keeps the list of players in the global data, and each player's data in a file "user00.dat", "user01.dat"...
/// A file keeps its name when the list shifts. File work runs as a job of the thread manager, behind the screen
/// fade's saving message; on this platform a job is finished when the call that starts it returns.
class mtCProfileManager {
 public:
  static constexpr int kNoProfile = -1;

  /// Both stores must outlive the manager.
  mtCProfileManager(mtISavedData& global, mtCHOGProfileSavedData& profile) : global_(global), profile_(profile) {}
  mtCProfileManager(const mtCProfileManager&) = delete;
  mtCProfileManager& operator=(const mtCProfileManager&) = delete;
  /// Saves what has changed.
  ~mtCProfileManager();

  /// Loads the list, checks every player's file and makes the last player current again. Sound player files that
  /// the list lacks are added to it. Its work grows with the number of players and no faster, and it stops, saving
  /// nothing from then on, when a signal asks the game to end.
  void Init();

  int CountProfiles() const;
  /// kNoProfile when no player is current.
  int GetCurrentProfile() const;
  TString GetProfileName(int index) const;
  TString GetProfileFileName(int index) const;
  /// Whether a player has exactly this name.
  bool FindProfileByName(const TString& name) const;
  /// The first file name that is neither listed nor on disk, nor one of `alsoTaken`.
  TString FindFreeFileName(const std::set<TString>& alsoTaken = {}) const;
  /// Whether the current player has a game to continue.
  bool HasCurrentLocation() const;

  /// Loads a listed player's file into the profile data and makes that player current. It saves nothing first.
  void LoadProfile(int index);
  /// Adds a player, who inherits the current one's settings, and makes them current. False when the name is taken.
  bool CreateProfileAsync(TString name, bool casualMode, bool maleCharacter);
  /// Deletes the current player; the next in the list, or else the one before, becomes current.
  void DeleteProfile();

  /// Saves what has changed. With `needConsent`, only when the platform allows saving unasked.
  void SaveAsync(bool needConsent);
  /// The same without a job or a saving message.
  void SaveCurrent();

  /// For the game to call in every update. It tells of a damaged file that was met when its player was chosen, as the
  /// start's message does, and it tells the player that their progress is not kept: once in a run when
  /// the data folder was unusable or another copy's from the start, or becomes another copy's, or else after a save
  /// that failed. Once that notice is closed, a failure is told again when it keeps another scene's progress from being
  /// kept, or follows a save that succeeded. Where the folder has no locks, it says once that nothing keeps another
  /// copy from writing there too.
  void TellSaveProblem();
  /// Whether the game may say that the player's progress is saved: the folder was usable and the last save succeeded.
  bool IsProgressKept() const;
  /// The data folder as a notice shows it: whole, with markup escaped, and broken, where a line must break in it, only
  /// after a folder separator.
  TString GetShownSaveFolder() const;

  /// For the main menu to call in every update. After a start with a damaged file it first rebuilds the list from
  /// every player file that is there: one that loads lists its player; one that cannot be read now keeps its player
  /// listed, under the file's name where no list names them; a damaged one is set aside, and a player whom the list
  /// named starts afresh in a new file of its name, or, where it cannot be set aside, stays listed with it as it is.
  /// Then it shows a message that names each such file, its player, and what became of it and what is lost, and
  /// answers true until the player has closed it. What an earlier start set aside and the player never saw is told in
  /// it again.
  bool ShowSaveCorrupt();

 private:
  enum class SaveProblem { kNone, kNoFolder, kFolderInUse, kWriteFailed };

  /// A file that is there but could not be read at the start, and why.
  struct Unreadable {
    TString fileName;
    host::ReadRefusal refusal;
    TString player;  ///< The name that the list gives its player; empty where none does.
  };

  /// A file that was found damaged at the start, or that an earlier start set aside and never told of.
  struct Damaged {
    TString fileName;
    TString player;              ///< The name that the list gives its player; empty where none does.
    int64_t size = -1;           ///< Where it is longer than any saved data, which is then what is wrong with it.
    TString shown;               ///< Its name as the disk spelt it, before it was kept under another.
    TString aside;               ///< The name that it is kept under; empty while it is where it was.
    bool startedAfresh = false;  ///< Its player's new file was saved.
    bool earlier = false;        ///< An earlier start set it aside.
  };

  /// A player file that the game never reads, as another whose name differs from it only in capitals is read instead.
  struct Passed {
    TString fileName;
    TString readInstead;
    TString freeName;  ///< An unused name that would list its player, another for each such file.
  };

  /// One entry of the list of players.
  struct Listed {
    TString name;
    TString fileName;
  };

  std::vector<Listed> ReadList() const;
  /// Makes the list hold just these players, in this order.
  void WriteList(const std::vector<Listed>& players);
  std::vector<TString> ListPlayerFiles() const;
  void RetryDeletions();
  void SetFileList(const char* key, const TString& list);
  void VerifyProfiles();
  bool IsCutShort();
  void NoteUnreadable(const TString& fileName, const TString& player = {});
  void NoteDamaged(const TString& fileName, const TString& player);
  TString UnreadableNotice(const Unreadable& file) const;
  TString DamageNotice() const;
  TString DamageLine(const Damaged& file) const;
  void TellAgainWhatWasSetAside(const std::vector<mtCUntoldDamage::Entry>& earlier);
  void TellAgain(const mtCUntoldDamage::Entry& entry, bool mayStartAfresh);
  /// The listed file names, in small letters, and the players that the list gives them.
  std::map<TString, TString> PlayersByFile() const;
  const Unreadable* FindUnreadable(const TString& fileName) const;
  TString LockBlockedNotice() const;
  TString NoFolderNotice() const;
  void UnlistWhatIsNoPlayersFile();
  void UnlistProfile(int index);
  void SetAsideDamagedGlobalData();
  void ListStrayProfiles();
  void CreateProfileJob(const TString& name, bool casualMode, bool maleCharacter);
  void DeleteJob(const TString& fileName);
  void RebuildJob();
  void RebuildProfileList();
  bool SetAside(Damaged& file);
  Damaged& FindDamaged(const TString& fileName, const TString& player);
  void SetAsideWhenChosen(int index);
  bool IsAnotherPlayersFile(const mtCPlayerFiles& files, const Listed& player);
  void NameFilesInOtherCapitals(const std::vector<Passed>& logged = {});
  void ListWhatIsReadNowInsteadOfWhatWasSetAside();
  TString OtherCapitalsNotice() const;
  TString GoneNotice() const;
  void ForgetWhatWasTold();
  std::optional<TString> StartAfresh(const TString& name, const TString& fileName);
  void MoveToFreshFile(const TString& name, const TString& oldFile, const TString& freshFile);
  void ListProfile(int index, const TString& name, const TString& fileName);
  void SetCurrentProfile(int index);
  /// Whether the current player's progress was saved; nothing where no player is current.
  std::optional<bool> SaveProfileData();
  void NoteSave(std::optional<bool> playerSaved, bool listSaved);
  void NoteListSave(bool saved, std::optional<bool> playerSaved);

  mtISavedData& global_;
  mtCHOGProfileSavedData& profile_;
  bool saveCorrupt_ = false;
  bool corruptShown_ = false;
  /// A damaged file was met when its player was chosen, after the start, and is told of by TellSaveProblem.
  bool damageMetInPlay_ = false;
  /// A damaged file was found at the start, and the list is not yet rebuilt.
  bool rebuildDue_ = false;
  /// The file of the player who was current before the rebuild, in small letters.
  TString playingBeforeRebuild_;
  /// The player who was playing, where the list gave them a file that is no player's and they left it; listed again
  /// from their own file, they are current.
  TString unlistedCurrent_;
  mtCUntoldDamage untold_;
  std::vector<Damaged> damaged_;
  /// A signal asked the game to end during the start, which then left the folder as it found it.
  bool cutShort_ = false;
  SaveProblem problem_ = SaveProblem::kNone;
  std::optional<bool> lastSaveSucceeded_;
  bool failureSaid_ = false;  ///< On standard error and in the log, since the last save that succeeded.
  bool noticeDue_ = false;
  bool noLocksTold_ = false;
  std::vector<Unreadable> unreadable_;
  size_t unreadableTold_ = 0;
  /// Listed players whose files were gone at the start, and who left the list.
  /// A listed player who left the list, as their file was missing or its name is no player file's.
  struct Gone : Listed {
    bool noPlayersFile = false;
  };
  std::vector<Gone> gone_;
  /// Leaves out of `gone_` those whom a rebuild of the list has listed again from a file that the game reads for them.
  void ForgetTheGoneListedAgain();
  bool goneTold_ = false;
  std::vector<Passed> otherCapitals_;
  bool otherCapitalsTold_ = false;
  bool listFailureSaid_ = false;  ///< On standard error and in the log, since the list was last saved.
  bool listNoticeDue_ = false;
  /// The folder's disk had no room for another file at the start, and no save has succeeded since.
  bool fullSinceTheStart_ = false;
  /// Where the player was when the notice was last shown; nothing before it, or after a save that succeeded.
  std::optional<TString> toldAt_;
};

inline Service<mtCProfileManager> gProfileManager;
