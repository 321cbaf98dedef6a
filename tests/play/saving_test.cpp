#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/files/filesystem.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/platform/texthash.h"
#include "host/system/descriptor.h"
#include "play/campaign.h"
#include "play/park.h"
#include "play/savedprogress.h"
#include "support/faultydisk.h"
#include "support/gamefixture.h"
#include "support/program.h"
#include "support/tempfolder.h"
#include "support/xdisplay.h"

// Whatever happens to a save, the next start finds the old progress or the new.

namespace {

namespace fs = std::filesystem;
using Fault = support::FaultyDisk::Fault;

class Saving : public support::GameTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Launch()); }

  Progress ReadSaves() { return ReadSavedProgress(); }

  void RemoveSaves() {
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(UserFolder()), {})) {
      if (file.filename() == "logfile.txt") continue;
      fs::remove(file);
      // Else the game would still take the name for a file that is there.
      FH50::ForgetMissingFile(file.c_str());
    }
  }
};

class FailedWrite : public Saving {
 protected:
  ~FailedWrite() override { Stop(); }

  /// Three players come, play and take turns, and one is deleted, while the writes from `first` to `last` fail. Each
  /// time a save begins, what is on the disk must hold no less than at the last one.
  void PlaySession(Fault fault, int first, int last) {
    RemoveSaves();
    ReadSaves();
    writes = 0;
    onDisk.clear();
    disk_.onOpen = [=, this](const std::string& path, host::FileMode mode) {
      int writer = 0;
      if (mode == host::FileMode::kRead || !host::IsDraftName(fs::path(path).filename(), writer)) return;
      disk_.Heal();
      KeepsWhatWasOnDisk();
      disk_.Fail(writes >= first && writes <= last ? fault : Fault::kNone, ".dat", /*room=*/20);
      ++writes;
    };

    for (const char* name : {"Robin", "Wren", "Jay"}) {
      gProfileManager->CreateProfileAsync(name, true, false);
      Reach(kTrip[0]);
    }
    onDisk.erase("Jay");
    gProfileManager->DeleteProfile();
    Reach(kTrip[1]);
    gProfileManager->LoadProfile(0);
    Reach(kTrip[2]);
    gProfileManager->SaveCurrent();

    disk_.onOpen = nullptr;
    disk_.Heal();
    KeepsWhatWasOnDisk();
  }

  /// The players whose files on the disk are sound and not deleted, and the scenes that each has reached, read past
  /// what the game holds in memory: what a new start finds, once it has rebuilt the list that names them.
  Progress ReadDisk() {
    mtCHOGGlobalSavedData list;
    list.Load("globalValues.dat");
    Progress progress;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(UserFolder()), {})) {
      const std::string name = file.filename();
      if (!name.starts_with("user") || !name.ends_with(".dat") || name.size() != std::size("user00.dat") - 1) continue;
      if (list.GetString(GlobalKey::kDeletedFiles).Contains(name + "\n")) continue;
      mtCHOGProfileSavedData player;
      player.Load(name);
      if (player.GetLoadState() != SavedDataLoadState::kLoaded) continue;
      progress[player.GetString(ProfileKey::kName).Str()] = player.GetString(ProfileKey::kMapLevels).Str();
    }
    return progress;
  }

  int writes = 0;
  /// What the disk held when it was last looked at.
  Progress onDisk;

 private:
  void KeepsWhatWasOnDisk() {
    const Progress now = ReadDisk();
    for (const auto& [name, scenes] : onDisk) {
      EXPECT_THAT(now, testing::Contains(testing::Pair(name, testing::StartsWith(scenes))))
          << "before write " << writes;
    }
    onDisk = now;
  }

  static void Reach(const std::string& scene) {
    gProfileData->AddMapLevel(scene);
    gProfileManager->SaveAsync(true);
  }

  support::FaultyDisk disk_;
};

TEST_F(FailedWrite, LosesNothingThatWasSaved) {
  const Progress whole = {{"Robin", kTrip[0] + kTrip[2]}, {"Wren", kTrip[0] + kTrip[1]}};
  PlaySession(Fault::kNone, -1, -1);
  ASSERT_EQ(ReadSaves(), whole);
  ASSERT_EQ(ReadDisk(), whole);

  const int writesInASession = writes;
  ASSERT_GT(writesInASession, 5);
  for (const Fault fault : {Fault::kOpenForWriting, Fault::kWrite, Fault::kSync, Fault::kClose, Fault::kRename}) {
    for (int first = 0; first < writesInASession && !HasFailure(); ++first) {
      for (const int last : {first, INT_MAX}) {
        SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << ", writes " << first << "-" << last);
        PlaySession(fault, first, last);
        // Once the disk is sound again, the next save writes what the failed ones could not.
        gProfileManager->SaveCurrent();
        EXPECT_EQ(ReadDisk(), whole);
        EXPECT_EQ(ReadSaves(), whole);
      }
    }
  }
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("damaged")));
}

/// Watches the folder that a program saves in.
class FolderWatch {
 public:
  FolderWatch(const fs::path& folder, uint32_t steps) { inotify_add_watch(events_.Get(), folder.c_str(), steps); }

  /// Has the kernel itself kill the process at the next such step, which no observer would be quick enough for.
  void KillAtNextStep(pid_t process) const {
    fcntl(events_.Get(), F_SETOWN, process);
    fcntl(events_.Get(), F_SETSIG, SIGKILL);
    fcntl(events_.Get(), F_SETFL, O_ASYNC);
  }

  /// False when the program has fallen silent first.
  bool WaitForSteps(int count) const {
    constexpr int kPatienceMs = 120000;
    while (count > 0) {
      pollfd ready = {events_.Get(), POLLIN, 0};
      if (poll(&ready, 1, kPatienceMs) != 1) return false;
      alignas(inotify_event) char bytes[4096];
      const ssize_t size = read(events_.Get(), bytes, sizeof bytes);
      for (ssize_t offset = 0; offset < size; --count) {
        offset += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(bytes + offset)->len;
      }
    }
    return true;
  }

 private:
  host::Descriptor events_{inotify_init1(IN_CLOEXEC)};
};

/// The real program runs its load test, which makes a player and then saves on entering and on leaving each scene.
class Killed : public Saving {
 protected:
  Killed() {
    folder_.Write("assets/debugSettings.txt", "autoTest = mtCTestLoadLevels,");
    folder_.Write("assets/gui/layouts/misc/splashSequence.txt", "mtCHOGSplashScreens name=SplashScreensWindow }");
    fs::copy(support::SourcePath("assets"), folder_ / "assets",
             fs::copy_options::recursive | fs::copy_options::skip_existing);
  }

  /// Lets it write so many files, and kills it at that step of a later one. Answers the progress before and after.
  std::pair<Progress, Progress> KillAfter(int files, uint32_t step) {
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    // Writing to these must not pass for a save.
    for (const char* log : {"logfile.txt", "autotestlog.txt"}) fs::create_symlink(folder_ / log, saves_ / log);

    // Both halves of each rename, since like events in a row would be merged.
    const FolderWatch renames(saves_, IN_MOVE);
    support::Program program(support::BuildPath("trailwarden"), folder_.Path());
    EXPECT_TRUE(renames.WaitForSteps(2 * files));
    const Progress before = ReadTheirSaves();
    draftsLeft = 0;
    const FolderWatch trap(saves_, step);
    trap.KillAtNextStep(program.Id());
    EXPECT_EQ(program.Wait(), SIGKILL);
    return {before, ReadTheirSaves()};
  }

  /// Starts the real program on the folder as it is, and kills it at the rename that follows so many.
  void KillAtRename(int renamesBefore) {
    for (const char* log : {"logfile.txt", "autotestlog.txt"}) fs::create_symlink(folder_ / log, saves_ / log);
    const FolderWatch renames(saves_, IN_MOVED_TO);
    support::Program program(support::BuildPath("trailwarden"), folder_.Path());
    EXPECT_TRUE(renames.WaitForSteps(renamesBefore));
    const FolderWatch trap(saves_, IN_MOVED_TO);
    trap.KillAtNextStep(program.Id());
    EXPECT_EQ(program.Wait(), SIGKILL);
  }

  /// Starts again on the files that the kill left, and answers the message about damaged files, closed once read.
  std::string StartOnWhatTheKillLeft() {
    RemoveSaves();
    for (const fs::directory_entry& file : fs::directory_iterator(saves_)) {
      const fs::path name = file.path().filename();
      if (file.is_regular_file() && name != "logfile.txt" && name != "autotestlog.txt") {
        fs::copy_file(file, UserFolder() / name);
      }
    }
    FH50::BuildFileTable();
    gProfileManager->Init();
    EXPECT_TRUE(gProfileManager->ShowSaveCorrupt());
    std::string message;
    for (int page = 0; page < 10 && FindWindow(kInfoBoxWindowName); ++page) {
      message += TextOf("InfoBoxMessage").Str();
      ClickOn("InfoBoxButton");
    }
    EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
    return message;
  }

  /// Found after the kill.
  int draftsLeft = 0;

  support::TempFolder folder_;
  const fs::path saves_ = folder_ / "brightKite/Trail Warden 2";

 private:
  Progress ReadTheirSaves() {
    RemoveSaves();
    // The saves, and the drafts that the kill left, which the next start must not take for saves.
    for (const fs::directory_entry& file : fs::directory_iterator(saves_)) {
      const std::string name = file.path().filename();
      int writer = 0;
      const bool draft = host::IsDraftName(name, writer);
      if (!draft && !name.ends_with(".dat")) continue;
      // Before the kill, the program may rename a draft as it is listed.
      std::error_code renamed;
      if (fs::copy_file(file, UserFolder() / name, renamed)) draftsLeft += draft;
    }
    return ReadSaves();
  }
};

TEST_F(Killed, InASaveLosesNothingThatWasSaved) {
  constexpr uint32_t kSteps[] = {IN_CREATE, IN_MODIFY, IN_CLOSE_WRITE, IN_MOVED_TO};
  constexpr int kMostFiles = 4;
  std::mt19937 random(CampaignSetting("KILL_SEED", 1));
  for (int kill = 1; kill <= CampaignSetting("KILLS", 2) && !HasFailure(); ++kill) {
    const int files = static_cast<int>(random() % (kMostFiles + 1));
    const uint32_t step = kSteps[random() % std::size(kSteps)];
    const auto [before, after] = KillAfter(files, step);
    std::printf("kill %d, at step %#x after %d files, %d drafts left\n", kill, step, files, draftsLeft);
    std::fflush(stdout);

    EXPECT_TRUE(files < 2 || before.contains("AutoTest"));
    for (const auto& [name, scenes] : before) {
      EXPECT_THAT(after, testing::Contains(testing::Pair(name, testing::StartsWith(scenes))));
    }
    EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("damaged")));
  }
}

/// A saved file as the game writes it, from its entries in the order of their keys.
std::string SavedFile(const std::vector<std::string>& entries) {
  std::string body;
  for (const std::string& entry : entries) body.append(entry).append("\t");
  return std::to_string(static_cast<int32_t>(HashBytes(body))) + "," + body;
}

/// The real program starts on a folder whose list of players and high scores is damaged, and is killed as it keeps
/// the list aside: once the record of what it has not told is in place, or at the next rename, which is the list's or,
/// where that came first, one as the list is rebuilt while its message is up. However far it came, the next start
/// says where the high scores are.
TEST_F(Killed, AsADamagedListIsSetAsideLeavesItToBeToldAtTheNextStart) {
  const std::string damagedList = [] {
    std::string list = SavedFile({"highScore0=60000", "lastProfile=0", "profile0=Ann", "profileFn0=user00.dat"});
    list.back() ^= 1;
    return list;
  }();
  for (const int renamesBefore : {0, 1}) {
    SCOPED_TRACE(renamesBefore);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    support::WriteFile(saves_ / "user00.dat", SavedFile({"fullScr=0", "pName=Ann"}));
    support::WriteFile(saves_ / "globalvalues.dat", damagedList);
    KillAtRename(renamesBefore);
    EXPECT_TRUE(fs::exists(saves_ / (renamesBefore == 0 ? "untold.txt" : "globalvalues.dat.damaged")));
    const std::string message = StartOnWhatTheKillLeft();
    EXPECT_THAT(message, testing::HasSubstr("It is kept aside as globalvalues.dat.damaged"));
    EXPECT_THAT(support::ReadFile(UserFolder() / "globalvalues.dat.damaged"), testing::HasSubstr("highScore0=60000"));
    // Where the kill came late, the automated run had made its own player, as it does at its start.
    Progress saves = ReadSaves();
    saves.erase("AutoTest");
    EXPECT_EQ(saves, (Progress{{"Ann", ""}}));
  }
}

/// The real program starts on a folder where Bob's file is damaged, and is killed at each rename as it keeps the file
/// aside and starts him afresh: the record's, the file's, his fresh file's and the list's. However far it came, the
/// next start lists Bob, with a file of his own, tells of his damaged file, and keeps it aside.
TEST_F(Killed, AsADamagedPlayersFileIsSetAsideKeepsThePlayerListedAndTellsThemAtTheNextStart) {
  const std::string damagedBob = [] {
    std::string file = SavedFile({"fullScr=0", "pName=Bob"});
    file.back() ^= 1;
    return file;
  }();
  for (const int renamesBefore : {0, 1, 2, 3}) {
    SCOPED_TRACE(renamesBefore);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    support::WriteFile(saves_ / "user00.dat", SavedFile({"fullScr=0", "pName=Ann"}));
    support::WriteFile(saves_ / "user01.dat", damagedBob);
    support::WriteFile(saves_ / "globalvalues.dat", SavedFile({"lastProfile=0", "profile0=Ann", "profile1=Bob",
                                                               "profileFn0=user00.dat", "profileFn1=user01.dat"}));
    KillAtRename(renamesBefore);

    EXPECT_THAT(StartOnWhatTheKillLeft(), testing::HasSubstr("The saved game user01.dat, Bob's,"));
    EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat.damaged"), damagedBob);
    Progress saves = ReadSaves();
    saves.erase("AutoTest");
    EXPECT_EQ(saves, (Progress{{"Ann", ""}, {"Bob", ""}}));
  }
}

/// Two installs of the game, each in a folder of its own, that keep their players in one data folder.
class TwoInstalls : public testing::Test {
 protected:
  TwoInstalls() {
    for (const support::TempFolder* install : {&first_, &second_}) {
      fs::copy(support::SourcePath("assets"), *install / "assets", fs::copy_options::recursive);
      fs::copy_file(support::BuildPath("trailwarden"), *install / "trailwarden");
    }
    // In a window, a copy that loses the focus to the other goes on, as one in full screen would not.
    data_.Write(std::string(kSaves) + "/user00.dat", SavedFile({"fullScr=0", "pName=Ann"}));
    data_.Write(std::string(kSaves) + "/globalvalues.dat",
                SavedFile({"lastProfile=0", "profile0=Ann", "profileFn0=user00.dat"}));
  }

  support::Program Start(const support::TempFolder& install, const char* test) const {
    if (*test) install.Write("assets/debugSettings.txt", std::string("autoTest = ") + test + ",");
    return {install / "trailwarden", install.Path(), data_.Path()};
  }

  /// Every saved file and its bytes.
  std::map<std::string, std::string> Saves() const {
    std::map<std::string, std::string> saves;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(data_ / kSaves), {})) {
      if (file.extension() == ".dat") saves[file.filename()] = support::ReadFile(file);
    }
    return saves;
  }

  /// Its log is the first thing that a copy writes once it holds the folder.
  std::string WaitForLog() const {
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < 2min; waited += 50ms) {
      if (const std::string log = support::ReadFile(data_ / kSaves / "logfile.txt"); !log.empty()) return log;
      std::this_thread::sleep_for(50ms);
    }
    return {};
  }

  static constexpr const char* kSaves = "brightKite/Trail Warden 2";
  support::TempFolder first_;
  support::TempFolder second_;
  support::TempFolder data_;
};

TEST_F(TwoInstalls, TheSecondOnOneDataFolderSaysSoAndWritesNothingThere) {
  ASSERT_TRUE(support::StartDisplay());
  const auto saved = Saves();
  support::Program running = Start(first_, "");
  const std::string log = WaitForLog();
  ASSERT_FALSE(log.empty());
  // It plays every scene as the first install's player, and would save at each.
  support::Program other = Start(second_, "mtCTestLoadLevels");
  {
    // A game that is not in front waits, and the other's window may come up over this one's.
    const std::jthread keepInFront([&other](const std::stop_token& stop) {
      const std::string raise = "search --pid " + std::to_string(other.Id()) + " windowraise windowfocus";
      for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(200))) {
        support::ActAsUser(raise + " 2>/dev/null");
      }
    });
    std::string said;
    for (std::string line; !(line = other.NextLine()).empty();) said += line + "\n";
    EXPECT_THAT(said, testing::HasSubstr("another copy of the game is using the folder " + (data_ / kSaves).string()));
    EXPECT_EQ(other.Wait(), 0);
  }
  EXPECT_EQ(Saves(), saved);
  EXPECT_THAT(support::ReadFile(data_ / kSaves / "logfile.txt"), testing::StartsWith(log)) << "that log is the other's";

  running.Close();
  EXPECT_EQ(running.Wait(), 0);
  EXPECT_EQ(Saves(), saved);
}

/// What a run as root with a mask of 077 leaves: files that only root may read. The player's next runs, as themselves,
/// find their files as they are and say why they cannot use them.
class AnotherUsersFiles : public testing::Test {
 protected:
  static constexpr uid_t kPlayer = 65534;

  AnotherUsersFiles() {
    fs::create_directory_symlink(support::SourcePath("assets"), install_ / "assets");
    install_.Write("trailwarden", "#!/bin/sh\nexec setpriv --reuid=" + std::to_string(kPlayer) +
                                      " --regid=" + std::to_string(kPlayer) + " --clear-groups '" +
                                      support::BuildPath("trailwarden").string() + "'\n");
    fs::permissions(install_ / "trailwarden", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& folder : {install_.Path(), data_.Path()}) fs::permissions(folder, fs::perms::all);
    data_.Write(kFolder + "/user00.dat", SavedFile({"fullScr=0", "pName=Ann"}));
    data_.Write(kFolder + "/globalvalues.dat", SavedFile({"lastProfile=0", "profile0=Ann", "profileFn0=user00.dat"}));
    data_.Write(kFolder + "/inuse.lock", "");
    data_.Write(kFolder + "/logfile.txt", "root's run\r\n");
    for (const fs::path& file : {data_ / "brightKite", data_ / kFolder}) chown(file.c_str(), kPlayer, kPlayer);
    for (const fs::directory_entry& file : fs::directory_iterator(data_ / kFolder)) {
      chown(file.path().c_str(), kPlayer, kPlayer);
    }
  }

  /// Leaves the files to root alone, as only root may read them.
  void MakeRoots(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
      const fs::path file = data_ / kFolder / name;
      ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
  }

  /// Every file and its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(data_ / kFolder), {})) {
      files[file.filename()] = support::ReadFile(file);
    }
    return files;
  }

  /// Starts the game as the player, lets it come up to its menu and closes it; answers what it said.
  std::string PlayAsThePlayer() const {
    support::Program game(install_ / "trailwarden", install_.Path(), data_.Path());
    EXPECT_TRUE(support::ActAsUser("search --sync --onlyvisible --pid " + std::to_string(game.Id())));
    game.Close();
    std::string said;
    for (std::string line; !(line = game.NextLine()).empty();) said += line + "\n";
    EXPECT_EQ(game.Wait(), 0);
    return said;
  }

  const std::string kFolder = "brightKite/Trail Warden 2";
  support::TempFolder install_;
  support::TempFolder data_;
};

TEST_F(AnotherUsersFiles, AreNeitherCalledDamagedNorSetAsideNorWrittenOver) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make files of another user";
  ASSERT_TRUE(support::StartDisplay());
  MakeRoots({"user00.dat", "inuse.lock", "logfile.txt"});
  const auto before = Files();
  const std::string said = PlayAsThePlayer();
  EXPECT_THAT(said, testing::HasSubstr("as its inuse.lock cannot be opened: Permission denied"));
  EXPECT_THAT(said, testing::Not(testing::HasSubstr("damaged")));
  EXPECT_EQ(Files(), before);
}

TEST_F(AnotherUsersFiles, AFolderOfRootsIsNamedWithItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make files of another user";
  ASSERT_TRUE(support::StartDisplay());
  ASSERT_EQ(chown((data_ / kFolder).c_str(), 0, 0), 0);
  const auto before = Files();
  EXPECT_THAT(PlayAsThePlayer(),
              testing::HasSubstr("Progress will not be kept: the folder " + (data_ / kFolder).string() +
                                 " cannot be written, as it belongs to the user root."));
  EXPECT_EQ(Files(), before);
}

TEST_F(AnotherUsersFiles, AListThatOnlyRootMayReadLeavesThePlayersFilesSaved) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make files of another user";
  ASSERT_TRUE(support::StartDisplay());
  MakeRoots({"globalvalues.dat"});
  const std::string list = support::ReadFile(data_ / kFolder / "globalvalues.dat");
  const std::string said = PlayAsThePlayer();
  EXPECT_THAT(
      said, testing::HasSubstr("The list of players and high scores cannot be saved in " + (data_ / kFolder).string() +
                               "/globalvalues.dat; the players' own files are saved"));
  EXPECT_THAT(said, testing::Not(testing::HasSubstr("Progress cannot be saved")));
  EXPECT_THAT(said, testing::Not(testing::HasSubstr("damaged")));
  EXPECT_EQ(support::ReadFile(data_ / kFolder / "globalvalues.dat"), list);
  EXPECT_THAT(support::ReadFile(data_ / kFolder / "user00.dat"), testing::HasSubstr("pName=Ann"));
  EXPECT_THAT(support::ReadFile(data_ / kFolder / "logfile.txt"),
              testing::HasSubstr(".dat cannot be read: Permission denied (its owner is root)"));
}

/// The real program on a data folder of its own, from an install whose content is the tree's.
class OwnDataFolder : public testing::Test {
 protected:
  OwnDataFolder() {
    fs::create_directory_symlink(support::SourcePath("assets"), install_ / "assets");
    // The program must handle the signals as it does for a player.
    unsetenv("SDL_NO_SIGNAL_HANDLERS");
  }

  /// Its last line is the program's end, or the last of its lines before the end of its output.
  std::string ReadUntilTheEnd(support::Program& program, const std::string& awaited) const {
    std::string said;
    for (std::string line; said.find(awaited) == std::string::npos && !(line = program.NextLine()).empty();) {
      said += line + "\n";
    }
    return said;
  }

  static constexpr const char* kSaves = "brightKite/Trail Warden 2";
  support::TempFolder install_;
  support::TempFolder data_;
};

TEST_F(OwnDataFolder, SigtermWhileTheStartChecksManyPlayersEndsItAndChangesNothing) {
  // Far more than the start can check in the moment that the signal takes to come.
  constexpr int kPlayers = 40000;
  std::vector<std::string> list = {"lastProfile=0"};
  for (int index = 0; index < kPlayers; ++index) {
    std::array<char, 32> fileName = {};
    std::snprintf(fileName.data(), fileName.size(), "user%02x.dat", index);
    const std::string name = "P" + std::to_string(index);
    data_.Write((fs::path(kSaves) / fileName.data()).string(), SavedFile({"fullScr=0", "pName=" + name}));
    list.push_back("profile" + std::to_string(index) + "=" + name);
    list.push_back("profileFn" + std::to_string(index) + "=" + fileName.data());
  }
  data_.Write(std::string(kSaves) + "/globalvalues.dat", SavedFile(list));
  const std::string before = support::ReadFile(data_ / kSaves / "globalvalues.dat");

  // The players' files are opened only once the start checks them.
  const FolderWatch opens(data_ / kSaves, IN_OPEN);
  support::Program program(support::BuildPath("trailwarden"), install_.Path(), data_.Path());
  constexpr int kOpensBeforeTheSignal = 200;
  ASSERT_TRUE(opens.WaitForSteps(kOpensBeforeTheSignal));
  const auto sent = std::chrono::steady_clock::now();
  program.Close();
  const std::string said = ReadUntilTheEnd(program, "");
  EXPECT_EQ(program.Wait(), 0) << said;
  std::printf(
      "ended %lld ms after the signal\n",
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count()));
  const std::string log = support::ReadFile(data_ / kSaves / "logfile.txt");
  EXPECT_THAT(log, testing::HasSubstr("A signal asks the game to end, so the start stops checking the players' files"));
  EXPECT_THAT(log, testing::HasSubstr("The game ends with exit code 0."));
  EXPECT_EQ(support::ReadFile(data_ / kSaves / "globalvalues.dat"), before);
}

TEST_F(OwnDataFolder, ASaveThatTheLimitOfTheFileSizeStopsIsAFailedSaveAndTheGamePlaysOn) {
  // A copy of its own, as the program reads its setting from beside the content.
  fs::remove(install_ / "assets");
  fs::copy(support::SourcePath("assets"), install_ / "assets", fs::copy_options::recursive);
  install_.Write("assets/debugSettings.txt", "autoTest = mtCTestLoadLevels,");
  // In blocks of 512 bytes: room for a player who has played a scene or two, and for the start of the log.
  support::Program program(support::BuildPath("trailwarden"), install_.Path(), data_.Path(), "ulimit -f 16");
  const std::string said = ReadUntilTheEnd(program, "it is not kept until a save succeeds");
  EXPECT_THAT(said, testing::HasSubstr("Progress cannot be saved in " + (data_ / kSaves).string()));
  // It plays on, and ends as it is asked to.
  program.Close();
  ReadUntilTheEnd(program, "");
  EXPECT_EQ(program.Wait(), 0) << said;
  for (const fs::directory_entry& file : fs::directory_iterator(data_ / kSaves)) {
    int writer = 0;
    EXPECT_FALSE(host::IsDraftName(file.path().filename(), writer)) << file.path() << " is left half written";
  }
}

}  // namespace
