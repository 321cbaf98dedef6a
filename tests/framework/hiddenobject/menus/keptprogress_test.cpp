#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/files/filesystem.h"
#include "framework/core/game.h"
#include "framework/core/gui/infobox.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/menus/frontend/quitmenu.h"
#include "framework/platform/texthash.h"
#include "host/system/disk.h"
#include "host/system/folderlock.h"
#include "support/faultydisk.h"
#include "support/menufixture.h"

// Whatever happens while the game saves, the next start finds every player whole, and the game never says that
// progress is saved when it is not.

namespace {

namespace fs = std::filesystem;
using Fault = support::FaultyDisk::Fault;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kGlobalFile = "globalvalues.dat";
constexpr int kAnnsHighScore = 60000;

/// Damages a saved file as a fault of the disk may: its checksum no longer matches what it holds.
void ChangeItsLastByte(const fs::path& file) {
  std::string bytes = support::ReadFile(file);
  bytes.back() ^= 1;
  support::WriteFile(file, bytes);
}

struct Case {
  std::string name;
  std::function<void()> happen;
  /// Checked after the next start, which must find Ann where she was, and after its message, if any, is closed.
  std::function<void()> thenAtTheNextStart;
  /// Whether that start must show the message about a damaged save.
  bool damaged = false;
};

class KeptProgress : public support::MenuTest {
 protected:
  /// A new start of the game in an empty data folder, where Ann has reached the creek and the best score.
  void StartAfresh() {
    Stop();
    std::error_code notStartedYet;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(UserFolder(), notStartedYet), {})) {
      fs::remove(file);
      FH50::ForgetMissingFile(file.c_str());
    }
    Launch({"Ann"});
    gProfileData->SetCurrentLocation("creek");
    gGlobalData->SetInt("highScore0", kAnnsHighScore);
    gProfileManager->SaveCurrent();
  }

  /// Starts again, after a stop if the game runs, and reads the players as the main menu does; it must show the message
  /// about a damaged save only when that is `expected`. The disk has no fault but `lasting`, in the files named so.
  void Restart(bool expectDamage, Fault lasting = Fault::kNone, const std::string& inFiles = "") {
    Stop();
    disk_.onOpen = nullptr;
    disk_.Fail(lasting, inFiles);
    Launch({});
    EXPECT_EQ(gProfileManager->ShowSaveCorrupt(), expectDamage);
    damageMessage_ = expectDamage ? ReadNoticePages() : "";
    while (gProfileManager->ShowSaveCorrupt()) CloseWindowNamed(kInfoBoxWindowName);
  }

  /// Edits a saved file while the game is stopped, as a person would who gives it its checksum again.
  void Edit(const std::string& fileName, const std::string& from, const std::string& to) const {
    const std::string bytes = support::ReadFile(UserFolder() / fileName);
    std::string body = bytes.substr(bytes.find(',') + 1);
    ASSERT_NE(body.find(from), std::string::npos);
    body.replace(body.find(from), from.size(), to);
    support::WriteFile(UserFolder() / fileName, std::to_string(static_cast<int32_t>(HashBytes(body))) + "," + body);
  }

  /// Where each player is, "name:location ", as their files give it.
  static std::string Players() {
    std::string list;
    for (int index = 0; index < gProfileManager->CountProfiles(); ++index) {
      gProfileManager->LoadProfile(index);
      EXPECT_EQ(gProfileData->GetString(ProfileKey::kName), gProfileManager->GetProfileName(index));
      list += gProfileManager->GetProfileName(index).Str() + ":" + gProfileData->GetCurrentLocation().Str() + " ";
    }
    return list;
  }

  /// Every plain file and its bytes, but the log of a copy that runs there.
  std::map<std::string, std::string> Files(bool withTheLog = false) const {
    std::map<std::string, std::string> files;
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(UserFolder()), {})) {
      if ((withTheLog || file.filename() != "logfile.txt") && fs::is_regular_file(fs::symlink_status(file))) {
        files[file.filename()] = support::ReadFile(file);
      }
    }
    return files;
  }

  /// Starts again once `takeFolder` has kept this copy out of the folder, plays as Dee would, and ends. The notice must
  /// say `notice`, and the folder must be as it was, its log too; answers what this copy said on standard error.
  std::string PlayLeftOutOfTheFolder(const std::function<void()>& takeFolder, const std::string& notice) {
    Stop();
    takeFolder();
    const auto before = Files(/*withTheLog=*/true);
    testing::internal::CaptureStderr();
    Launch({"Dee"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(TakeNotice(), HasSubstr(notice));
    gProfileManager->LoadProfile(0);
    gProfileData->SetCurrentLocation("bridge");
    gProfileManager->SaveCurrent();
    gProfileManager->DeleteProfile();
    EXPECT_THAT(QuitQuestion(), HasSubstr("not kept"));
    Stop();
    EXPECT_EQ(Files(/*withTheLog=*/true), before) << "this copy plays over nothing that another may have";
    return said;
  }

  /// The notice that the game shows of itself, closed once it has been read; empty when there is none.
  std::string TakeNotice() {
    RunFrame();
    const std::string notice = ReadNoticePages();
    CloseWindowNamed(kInfoBoxWindowName);
    return notice;
  }

  static std::string QuitQuestion() {
    gGame->OpenQuitMenu();
    const std::string question = TextOf(mtCHOGQuitMenu::kQuestionName).Str();
    CloseWindowNamed("QuitGameMenuWindow");
    return question;
  }

  /// Makes Bob while every step of the saves from the draft `failing` on fails, the game's last saves as it ends
  /// included: what a kill at that step leaves. Answers how many drafts the making of Bob wrote.
  int MakeBobUntilTheGameDiesAt(int failing, Fault fault) {
    gProfileData->SetInt(ProfileKey::kHints, 1);
    drafts_ = 0;
    disk_.onOpen = [failing, fault, this](const std::string& path, host::FileMode mode) {
      int writer = 0;
      if (mode == host::FileMode::kRead || !host::IsDraftName(fs::path(path).filename(), writer)) return;
      if (drafts_++ == failing) disk_.Fail(fault, ".dat");
    };
    gProfileManager->CreateProfileAsync("Bob", true, false);
    return drafts_;
  }

  /// Plays each case from a fresh start, and stops at the first that fails.
  void PlayEach(const std::vector<Case>& cases) {
    for (const Case& event : cases) {
      SCOPED_TRACE(event.name);
      StartAfresh();
      event.happen();
      Restart(event.damaged);
      event.thenAtTheNextStart();
      if (!event.damaged) {
        EXPECT_THAT(Log(), Not(HasSubstr("damaged"))) << "only a damaged file is called so";
      }
      if (HasFailure()) break;
    }
  }

  /// Makes Bob, whose file is then damaged while the game is stopped.
  void DamageBobsFile() {
    gProfileManager->CreateProfileAsync("Bob", true, false);
    Stop();
    ChangeItsLastByte(UserFolder() / "user01.dat");
  }

  /// Sets Bob's damaged file aside at a start whose message he reads, and stops.
  void SetBobsFileAside() {
    DamageBobsFile();
    Restart(/*expectDamage=*/true);
    Stop();
  }

  fs::path Record() const { return UserFolder() / mtCUntoldDamage::kFileName; }

  support::FaultyDisk disk_;
  int drafts_ = 0;
  /// A player file's bytes before the next start.
  std::string bobs_;
  /// What the message about a damaged save said at the last restart.
  std::string damageMessage_;
};

TEST_F(KeptProgress, NothingOfAPlayerIsLostAndNothingUntrueIsSaid) {
  StartAfresh();
  const int draftsOfANewPlayer = MakeBobUntilTheGameDiesAt(-1, Fault::kNone);
  ASSERT_EQ(draftsOfANewPlayer, 3) << "the player before, the new player and the list";

  std::vector<Case> cases;
  const char* drafts[] = {"the player before", "the new player", "the list"};
  const std::pair<Fault, const char*> steps[] = {
      {Fault::kOpenForWriting, "opened"}, {Fault::kWrite, "written"}, {Fault::kRename, "renamed"}};
  for (int failing = 0; failing < draftsOfANewPlayer; ++failing) {
    for (const auto& [fault, step] : steps) {
      cases.push_back({std::string("killed as ") + drafts[failing] + " is " + step,
                       [=, this] { MakeBobUntilTheGameDiesAt(failing, fault); },
                       [this] {
                         // Bob is there whole, or not at all, and the list never names him before his file is there.
                         EXPECT_THAT(Players(), testing::AnyOf("Ann:creek ", "Ann:creek Bob: "));
                         EXPECT_THAT(Log(), Not(HasSubstr("missing")));
                       }});
    }
  }

  cases.push_back({"a listed player whose file was never written",
                   [] {
                     gGlobalData->SetString("profile1", "Cy");
                     gGlobalData->SetString("profileFn1", "user05.dat");
                     gProfileManager->SaveCurrent();
                   },
                   [this] {
                     EXPECT_THAT(TakeNotice(), HasSubstr("The saved game user05.dat, Cy's, is missing, so Cy is no "
                                                         "longer listed"));
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_THAT(Log(), HasSubstr("\"Cy\" is listed with the saved data user05.dat, which is "
                                                  "missing"));
                   }});

  cases.push_back({"a list in other capitals beside the list",
                   [this] {
                     Stop();
                     fs::copy_file(UserFolder() / kGlobalFile, UserFolder() / "GLOBALVALUES.DAT");
                   },
                   [this] {
                     EXPECT_THAT(TakeNotice(), HasSubstr("The list of players and high scores GLOBALVALUES.DAT is not "
                                                         "read, as its name differs from that of globalvalues.dat only "
                                                         "in capitals"));
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_TRUE(fs::exists(UserFolder() / "GLOBALVALUES.DAT")) << "left as it is";
                   }});

  cases.push_back({"a second listed player given the first one's file",
                   [] {
                     gGlobalData->SetString("profile1", "Bob");
                     gGlobalData->SetString("profileFn1", "user00.dat");
                     gProfileManager->SaveCurrent();
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_THAT(Log(), HasSubstr("globalvalues.dat gives the player \"Bob\" the saved data "
                                                  "user00.dat, which it gives \"Ann\" before them"));
                   }});

  // Any spelling of the player's file, and a link in the folder that leads to it.
  for (const char* pending : {"user00.dat", "USER00.DAT", "./user00.dat", "sub/../user00.dat", "ann.lnk"}) {
    cases.push_back({std::string("a list that names a player's file as one to delete too, as ") + pending,
                     [=, this] {
                       if (std::string(pending) == "ann.lnk") fs::create_symlink("user00.dat", UserFolder() / pending);
                       // As an older list brought back from a backup leaves it.
                       gGlobalData->SetString(GlobalKey::kDeletedFiles, std::string(pending) + "\n");
                       gProfileManager->SaveCurrent();
                     },
                     [this] {
                       EXPECT_EQ(Players(), "Ann:creek ");
                       EXPECT_FALSE(gGlobalData->Has(GlobalKey::kDeletedFiles));
                       EXPECT_THAT(Log(), HasSubstr("is listed as a player's and also as one to delete"));
                     }});
  }

  cases.push_back({"a damaged list of players and high scores",
                   [this] {
                     Stop();
                     ChangeItsLastByte(UserFolder() / kGlobalFile);
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_THAT(support::ReadFile(UserFolder() / "globalvalues.dat.damaged"),
                                 HasSubstr("highScore0=" + std::to_string(kAnnsHighScore)));
                     EXPECT_THAT(Log(), HasSubstr("globalvalues.dat is kept as globalvalues.dat.damaged"));
                     EXPECT_THAT(damageMessage_,
                                 HasSubstr("The list of players and high scores, globalvalues.dat, is damaged, as what "
                                           "it holds does not match its checksum. It is kept aside as "
                                           "globalvalues.dat.damaged; the players are listed again from their own "
                                           "files, and the high scores are lost."));
                   },
                   /*damaged=*/true});

  // However a listed player's file is damaged, the message names it, its player, where it is kept and what is lost,
  // and the player's progress is saved again from then on.
  const struct {
    const char* how;
    const char* cause;
    std::function<void(const fs::path&)> damage;
  } damages[] = {
      {"a changed byte", "what it holds does not match its checksum", ChangeItsLastByte},
      // A sparse file, as a fault of the disk or a tool may leave it.
      {"a length of many GiB", "it is 5.0 GiB long, far more than any saved game",
       [](const fs::path& file) { fs::resize_file(file, std::uintmax_t{5} << 30); }},
  };
  for (const auto& damage : damages) {
    cases.push_back({std::string("a listed player's file damaged by ") + damage.how,
                     [=, this] {
                       gProfileManager->CreateProfileAsync("Bob", true, false);
                       Stop();
                       damage.damage(UserFolder() / "user01.dat");
                       Restart(/*expectDamage=*/true);
                       EXPECT_THAT(damageMessage_, HasSubstr("The saved game user01.dat, Bob's, is damaged, as " +
                                                             std::string(damage.cause) +
                                                             ". It is kept aside as user01.dat.damaged, and Bob starts "
                                                             "afresh: that player's progress is lost."));
                       EXPECT_EQ(Players(), "Ann:creek Bob: ");
                       gProfileData->SetCurrentLocation("bridge");
                       gProfileManager->SaveCurrent();
                       EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     },
                     [this] {
                       EXPECT_EQ(Players(), "Ann:creek Bob:bridge ");
                       EXPECT_TRUE(fs::exists(UserFolder() / "user01.dat.damaged"));
                     }});
  }

  // One rule for a damaged file, wherever it is met: chosen on the Players screen, it is set aside and told of.
  cases.push_back({"a player's file damaged during play, then chosen",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     gProfileManager->LoadProfile(0);
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                     const std::string damaged = support::ReadFile(UserFolder() / "user01.dat");
                     gProfileManager->LoadProfile(1);
                     EXPECT_THAT(TakeNotice(), HasSubstr("The saved game user01.dat, Bob's, is damaged, as what it "
                                                         "holds does not match its checksum. It is kept aside as "
                                                         "user01.dat.damaged, and Bob starts afresh"));
                     EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat.damaged"), damaged);
                     EXPECT_EQ(TakeNotice(), "") << "told once";
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     EXPECT_FALSE(fs::exists(Record())) << "seen";
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek Bob:bridge "); }});

  // A file deleted during play leaves its name free, and its player's progress is saved in it.
  cases.push_back({"a player's file deleted during play, then chosen",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     gProfileManager->LoadProfile(0);
                     fs::remove(UserFolder() / "user01.dat");
                     gProfileManager->LoadProfile(1);
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "");
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek Bob:bridge ");
                     EXPECT_THAT(Log(), Not(HasSubstr("may be intact")));
                   }});

  cases.push_back({"a damaged player file beside one that cannot be read",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                     Restart(/*expectDamage=*/true, Fault::kOpenForReading, "user00.dat");
                     EXPECT_THAT(damageMessage_, HasSubstr("user01.dat, Bob's, is damaged"));
                     ASSERT_EQ(gProfileManager->CountProfiles(), 2);
                     EXPECT_EQ(gProfileManager->GetProfileName(0), "Ann") << "she stays listed";
                     EXPECT_EQ(gProfileManager->GetCurrentProfile(), 1) << "Bob's file loads";
                     EXPECT_THAT(TakeNotice(),
                                 HasSubstr("user00.dat, Ann's, in " + UserFolder().string() + " cannot be read"));
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek Bob: "); }});

  cases.push_back({"a player's file that cannot be reached beside a damaged list",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     const fs::path drive = UserFolder().parent_path() / "drive";
                     const fs::path away = drive.string() + ".away";
                     fs::create_directory(drive);
                     fs::rename(UserFolder() / "user00.dat", drive / "ann.dat");
                     fs::create_symlink(drive / "ann.dat", UserFolder() / "user00.dat");
                     fs::rename(drive, away);
                     ChangeItsLastByte(UserFolder() / kGlobalFile);
                     Restart(/*expectDamage=*/true);
                     EXPECT_THAT(TakeNotice(), HasSubstr("user00.dat in " + UserFolder().string() + " cannot be read"));
                     ASSERT_EQ(gProfileManager->CountProfiles(), 2);
                     EXPECT_EQ(gProfileManager->GetProfileName(0), "user00.dat") << "listed by the file, unread";
                     EXPECT_EQ(gProfileManager->GetProfileName(1), "Bob");
                     Restart(/*expectDamage=*/false);
                     EXPECT_EQ(gProfileManager->CountProfiles(), 2) << "still listed at the next start";
                     Stop();
                     fs::rename(away, drive);
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek Bob: "); }});

  cases.push_back({"a damaged player's file that cannot be renamed",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                     const std::string bytes = support::ReadFile(UserFolder() / "user01.dat");
                     Restart(/*expectDamage=*/true, Fault::kRename, "user01.dat");
                     ASSERT_EQ(gProfileManager->CountProfiles(), 2);
                     EXPECT_EQ(gProfileManager->GetProfileName(1), "Bob") << "he stays listed";
                     EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat"), bytes);
                     EXPECT_THAT(Log(), HasSubstr("Cannot set the damaged saved data user01.dat aside"));
                     EXPECT_THAT(damageMessage_, HasSubstr("It cannot be set aside, so it is left as it is and Bob "
                                                           "stays listed"));

                     // Another copy that has the folder renames nothing, and says so.
                     Stop();
                     std::unique_ptr<host::FolderLock> otherCopy;
                     ASSERT_EQ(host::FolderLock::Take(UserFolder(), otherCopy), host::FolderLock::Outcome::kTaken);
                     Launch({});
                     EXPECT_TRUE(gProfileManager->ShowSaveCorrupt()) << "told again";
                     EXPECT_THAT(TextOf("InfoBoxMessage").Str(),
                                 HasSubstr("The saved game user01.dat, Bob's, is damaged, as what it holds does not "
                                           "match its checksum. It is left as it is, as another copy of the game is "
                                           "using the folder, and Bob stays listed"));
                     while (gProfileManager->ShowSaveCorrupt()) CloseWindowNamed(kInfoBoxWindowName);
                     EXPECT_EQ(gProfileManager->CountProfiles(), 2);
                     testing::internal::CaptureStderr();
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("files are saved")));
                     Stop();
                     otherCopy.reset();
                     EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat"), bytes);
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                     EXPECT_TRUE(fs::exists(UserFolder() / "user01.dat.damaged"));
                   },
                   /*damaged=*/true});

  cases.push_back({"a player's file that is a link to a drive that is away for a while",
                   [this] {
                     Stop();
                     const fs::path drive = UserFolder().parent_path() / "drive";
                     const fs::path away = drive.string() + ".away";
                     fs::create_directory(drive);
                     fs::rename(UserFolder() / "user00.dat", drive / "ann.dat");
                     fs::create_symlink(drive / "ann.dat", UserFolder() / "user00.dat");
                     fs::rename(drive, away);
                     Restart(/*expectDamage=*/false);
                     const std::string unreachable = "The saved game user00.dat, Ann's, in " + UserFolder().string() +
                                                     " cannot be read, as it is a link to " +
                                                     (drive / "ann.dat").string() +
                                                     ", which cannot be reached (No such file or directory)";
                     EXPECT_THAT(TakeNotice(), HasSubstr(unreachable));
                     ASSERT_EQ(gProfileManager->CountProfiles(), 1);
                     EXPECT_EQ(gProfileManager->GetProfileName(0), "Ann") << "she stays listed";
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(TakeNotice(), HasSubstr(unreachable)) << "the refused save says why";

                     // Back again, the file is saved through the link, which stays.
                     Stop();
                     fs::rename(away, drive);
                     Restart(/*expectDamage=*/false);
                     gProfileData->SetCurrentLocation("meadow");
                     gProfileManager->SaveCurrent();
                     EXPECT_TRUE(fs::is_symlink(UserFolder() / "user00.dat"));
                     EXPECT_THAT(support::ReadFile(drive / "ann.dat"), HasSubstr("meadow"));
                   },
                   [] { EXPECT_EQ(Players(), "Ann:meadow "); }});

  cases.push_back({"a list that gives the list itself as a player's file",
                   [this] {
                     Stop();
                     Edit(kGlobalFile, "profileFn0=user00.dat", "profileFn0=globalvalues.dat");
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_EQ(gGlobalData->GetInt("highScore0"), kAnnsHighScore);
                     EXPECT_THAT(Log(), HasSubstr("\"Ann\" is listed with globalvalues.dat, which is the list of "
                                                  "players itself; they leave the list"));
                     EXPECT_THAT(Log(), HasSubstr("\"Ann\" of the saved data user00.dat was not listed"));
                   }});

  cases.push_back({"saves that fail after the notice was closed",
                   [this] {
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     disk_.Fail(Fault::kWrite, ".dat");
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(TakeNotice(), HasSubstr(UserFolder().string()));
                     const std::string unsaved = QuitQuestion();
                     EXPECT_THAT(unsaved, HasSubstr("not kept"));
                     EXPECT_THAT(unsaved, HasSubstr(UserFolder().string()));

                     // Told once in a scene, and again when the next one cannot be kept either.
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "");
                     gProfileData->SetCurrentLocation("meadow");
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(TakeNotice(), HasSubstr(UserFolder().string()));
                     EXPECT_EQ(QuitQuestion(), unsaved);

                     disk_.Heal();
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "");
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     gProfileData->SetCurrentLocation("creek");
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek "); }});

  cases.push_back({"a player whose save failed, when space comes back and another player is deleted",
                   [this] {
                     gProfileManager->CreateProfileAsync("Al", true, false);
                     gProfileManager->CreateProfileAsync("Cy", true, false);
                     const std::string cysFile = gProfileManager->GetProfileFileName(2).Str();
                     disk_.Fail(Fault::kWrite, cysFile);
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     TakeNotice();
                     gProfileManager->LoadProfile(1);
                     disk_.Heal();
                     gProfileManager->DeleteProfile();
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     EXPECT_THAT(support::ReadFile(UserFolder() / cysFile), HasSubstr("bridge"))
                         << "said to be saved, so Cy's file is written";
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek Cy:bridge "); }});

  cases.push_back({"another install that uses the same data folder",
                   [this] {
                     std::unique_ptr<host::FolderLock> otherCopy;
                     const auto otherCopyStarts = [&otherCopy, this] {
                       ASSERT_EQ(host::FolderLock::Take(UserFolder(), otherCopy), host::FolderLock::Outcome::kTaken);
                     };
                     EXPECT_THAT(PlayLeftOutOfTheFolder(otherCopyStarts, "Another copy of the game is using"),
                                 HasSubstr("another copy of the game is using the folder " + UserFolder().string()));
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek "); }});

  for (const bool listNamesNobody : {false, true}) {
    cases.push_back({listNamesNobody ? "a player file, and a list that names nobody" : "a player file without a list",
                     [=, this] {
                       if (listNamesNobody) {
                         // As the first player on an empty folder leaves it when the game ends before the list.
                         gGlobalData->RemoveKeysContaining("profile");
                         gGlobalData->SetInt(GlobalKey::kLastProfile, mtCProfileManager::kNoProfile);
                         gProfileManager->SaveCurrent();
                         Stop();
                       } else {
                         // As the data folder leaves it when it is taken away during play and comes back.
                         Stop();
                         fs::remove(UserFolder() / kGlobalFile);
                       }
                     },
                     [=, this] {
                       EXPECT_EQ(gProfileManager->GetCurrentProfile(), 0);
                       EXPECT_EQ(Players(), "Ann:creek ");
                       EXPECT_EQ(gGlobalData->GetInt("highScore0"), listNamesNobody ? kAnnsHighScore : 0);
                       EXPECT_THAT(Log(), HasSubstr("\"Ann\" of the saved data user00.dat was not listed"));
                     }});
  }

  cases.push_back({"a damaged player file without a list",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     fs::remove(UserFolder() / kGlobalFile);
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_TRUE(fs::exists(UserFolder() / "user01.dat.damaged"));
                   },
                   /*damaged=*/true});

  cases.push_back({"a player file without a list that cannot be read for a while",
                   [this] {
                     Stop();
                     fs::remove(UserFolder() / kGlobalFile);
                     const fs::path annsFile = UserFolder() / "user00.dat";
                     const std::string bytes = support::ReadFile(annsFile);
                     for (int start = 0; start < 2; ++start) {
                       Restart(/*expectDamage=*/false, Fault::kOpenForReading, "user00.dat");
                       EXPECT_THAT(TakeNotice(), HasSubstr("The saved game user00.dat in " + UserFolder().string() +
                                                           " cannot be read, as its permissions do not let you "
                                                           "read it"));
                       EXPECT_EQ(support::ReadFile(annsFile), bytes) << "kept, as it may be intact";
                       ASSERT_EQ(gProfileManager->CountProfiles(), 1) << "listed, though no list names her";
                       EXPECT_EQ(gProfileManager->GetProfileName(0), "user00.dat");
                       EXPECT_EQ(gProfileManager->GetCurrentProfile(), mtCProfileManager::kNoProfile)
                           << "the players are offered rather than a file that cannot be read";
                     }
                   },
                   // Once it can be read, Ann is listed again, whole.
                   [] { EXPECT_EQ(Players(), "Ann:creek "); }});

  cases.push_back({"a player file that the list does not name and that cannot be read for a while",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     gProfileManager->LoadProfile(0);
                     gGlobalData->Remove("profile1");
                     gGlobalData->Remove("profileFn1");
                     gProfileManager->SaveCurrent();
                     Restart(/*expectDamage=*/false, Fault::kOpenForReading, "user01.dat");
                     EXPECT_THAT(TakeNotice(), HasSubstr("The saved game user01.dat in " + UserFolder().string() +
                                                         " cannot be read"));
                     ASSERT_EQ(gProfileManager->CountProfiles(), 2);
                     EXPECT_EQ(gProfileManager->GetProfileName(1), "user01.dat") << "listed by its file";
                     EXPECT_EQ(gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), "Ann");
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek Bob: "); }});

  // The folder tells capitals apart: a file whose name differs from a player file's only in them is another, and
  // nothing meant for the one touches the other.
  cases.push_back({"a pending deletion of a file whose name is there only in other capitals, another player's",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     gProfileManager->LoadProfile(0);
                     gGlobalData->Remove("profile1");
                     gGlobalData->Remove("profileFn1");
                     gGlobalData->SetString(GlobalKey::kDeletedFiles, "user05.dat\n");
                     gProfileManager->SaveCurrent();
                     Stop();
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "USER05.DAT");
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                     EXPECT_TRUE(fs::exists(UserFolder() / "USER05.DAT"));
                     EXPECT_FALSE(gGlobalData->Has(GlobalKey::kDeletedFiles));
                     EXPECT_THAT(Log(), HasSubstr("user05.dat, which was to be deleted, is gone; USER05.DAT, whose "
                                                  "name differs from it only in capitals, is another file, and is "
                                                  "kept"));
                   }});

  cases.push_back({"another player's file beside a player's that differs from its name only in capitals",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "USER00.DAT");
                   },
                   [this] {
                     const std::string bobs = support::ReadFile(UserFolder() / "USER00.DAT");
                     EXPECT_THAT(TakeNotice(), HasSubstr("The saved game USER00.DAT cannot be listed, as its name "
                                                         "differs from that of user00.dat only in capitals, and the "
                                                         "game reads only user00.dat by that name. It is left as it "
                                                         "is. To play it, give it an unused name, such as user01.dat"));
                     EXPECT_EQ(Players(), "Ann:creek ");
                     EXPECT_THAT(Log(), HasSubstr("USER00.DAT differs from the player file user00.dat only in "
                                                  "capitals"));
                     gProfileManager->LoadProfile(0);
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     gProfileManager->DeleteProfile();
                     Stop();
                     EXPECT_EQ(support::ReadFile(UserFolder() / "USER00.DAT"), bobs) << "never written over";
                     EXPECT_FALSE(fs::exists(UserFolder() / "user00.dat"));
                     Launch({});
                   }});

  cases.push_back({"a damaged player's file set aside, beside another player's that differs from it only in capitals",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "USER00.DAT");
                     ChangeItsLastByte(UserFolder() / "user00.dat");
                     bobs_ = support::ReadFile(UserFolder() / "USER00.DAT");
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user00.dat.damaged, and Ann starts "
                                                           "afresh"));
                     EXPECT_EQ(support::ReadFile(UserFolder() / "USER00.DAT"), bobs_) << "never written over";
                     EXPECT_EQ(Players(), "Ann: Bob: ") << "Bob's file is the one that the game reads for its name now";
                     EXPECT_EQ(gProfileManager->GetProfileFileName(0), "user01.dat") << "Ann's fresh start";
                     EXPECT_EQ(TakeNotice(), "") << "no file is passed over now";
                   },
                   /*damaged=*/true});

  cases.push_back({"a damaged player's file whose name is in other capitals",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "USER01.DAT");
                     ChangeItsLastByte(UserFolder() / "USER01.DAT");
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("The saved game USER01.DAT, Bob's, is damaged"));
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged, and Bob starts "
                                                           "afresh"));
                     EXPECT_TRUE(fs::exists(UserFolder() / "user01.dat.damaged")) << "named as the notice names it";
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                   },
                   /*damaged=*/true});

  // Where the game's own spelling is missing, the one file that it reads is listed and the others are named.
  cases.push_back({"three players' files whose names differ only in capitals, none of the game's spelling",
                   [this] {
                     for (const char* name : {"Bob", "Cy"}) gProfileManager->CreateProfileAsync(name, true, false);
                     Stop();
                     fs::rename(UserFolder() / "user00.dat", UserFolder() / "USER00.DAT");
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "User00.dat");
                     fs::rename(UserFolder() / "user02.dat", UserFolder() / "uSer00.dat");
                   },
                   [this] {
                     const std::string notice = TakeNotice();
                     EXPECT_THAT(notice, HasSubstr("The saved game User00.dat cannot be listed, as its name differs "
                                                   "from that of USER00.DAT only in capitals"));
                     EXPECT_THAT(notice, HasSubstr("give it an unused name, such as user01.dat,"));
                     EXPECT_THAT(notice, HasSubstr("The saved game uSer00.dat cannot be listed"));
                     EXPECT_THAT(notice, HasSubstr("such as user02.dat,")) << "another unused name for each";
                     EXPECT_EQ(Players(), "Ann:creek ") << "the file that the game reads is listed by its own player";
                     for (const char* file : {"USER00.DAT", "User00.dat", "uSer00.dat"}) {
                       EXPECT_TRUE(fs::exists(UserFolder() / file)) << file;
                     }
                     const std::string gone = TakeNotice();
                     EXPECT_THAT(gone, HasSubstr("The saved game user01.dat, Bob's, is missing, so Bob is no longer "
                                                 "listed"));
                     EXPECT_THAT(gone, HasSubstr("The saved game user02.dat, Cy's, is missing"));
                     EXPECT_EQ(TakeNotice(), "") << "told once in a run";
                   }});

  cases.push_back({"a listed player's missing file, where another player's file has its name in other capitals",
                   [this] {
                     for (const char* name : {"Bob", "Cy"}) gProfileManager->CreateProfileAsync(name, true, false);
                     Stop();
                     fs::remove(UserFolder() / "user01.dat");
                     fs::rename(UserFolder() / "user02.dat", UserFolder() / "USER01.DAT");
                   },
                   [this] {
                     EXPECT_EQ(Players(), "Ann:creek Cy: ") << "the file stays Cy's";
                     EXPECT_THAT(Log(), HasSubstr("\"Bob\" is listed with the saved data user01.dat, which is "
                                                  "missing; USER01.DAT, which differs from it only in capitals, is "
                                                  "\"Cy\"'s"));
                   }});

  // What the player was not told, as the game ended before they closed the message or before it came, is told at the
  // next start.
  for (const bool beforeTheMessage : {false, true}) {
    cases.push_back({beforeTheMessage ? "the game ends after a damaged list is set aside, before its message"
                                      : "the game ends while the message of a damaged list is up",
                     [=, this] {
                       Stop();
                       ChangeItsLastByte(UserFolder() / kGlobalFile);
                       Launch({});
                       EXPECT_TRUE(fs::exists(UserFolder() / "globalvalues.dat.damaged"));
                       if (!beforeTheMessage) {
                         EXPECT_TRUE(gProfileManager->ShowSaveCorrupt());
                       }
                     },
                     [this] {
                       EXPECT_THAT(damageMessage_,
                                   HasSubstr("The list of players and high scores, globalvalues.dat, was found "
                                             "damaged at an earlier start. It is kept aside as "
                                             "globalvalues.dat.damaged, with the high scores that it held"));
                       EXPECT_EQ(Players(), "Ann:creek ");
                       EXPECT_FALSE(fs::exists(UserFolder() / mtCUntoldDamage::kFileName)) << "told now";
                     },
                     /*damaged=*/true});
  }

  cases.push_back({"a damaged player's file set aside, whose fresh start cannot be written",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                     Restart(/*expectDamage=*/true, Fault::kOpenForWriting, "user01.dat");
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged, but Bob's fresh "
                                                           "start cannot be saved yet"));
                     EXPECT_THAT(damageMessage_, Not(HasSubstr("starts afresh")));
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("The saved game user01.dat, Bob's, was found damaged at an "
                                                           "earlier start. It is kept aside as user01.dat.damaged, "
                                                           "and Bob starts afresh"));
                     EXPECT_EQ(Players(), "Ann:creek Bob: ") << "he keeps his place";
                   },
                   /*damaged=*/true});

  cases.push_back({"a damaged player's file set aside, whose fresh start cannot be written at two starts",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                     Restart(/*expectDamage=*/true, Fault::kOpenForWriting, "user01.dat");
                     Restart(/*expectDamage=*/true, Fault::kOpenForWriting, "user01.dat");
                     EXPECT_THAT(damageMessage_, HasSubstr("was found damaged at an earlier start. It is kept aside as "
                                                           "user01.dat.damaged, but Bob's fresh start cannot be saved "
                                                           "yet"));
                     EXPECT_THAT(damageMessage_, Not(HasSubstr("starts afresh")));
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged, and Bob starts "
                                                           "afresh"));
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                   },
                   /*damaged=*/true});

  // A file that exists but cannot be read, as one that another user's run of the game left, is no damage.
  cases.push_back(
      {"a listed player's file that cannot be read",
       [this] {
         const std::string bytes = support::ReadFile(UserFolder() / "user00.dat");
         Restart(/*expectDamage=*/false, Fault::kOpenForReading, "user00.dat");
         EXPECT_THAT(TakeNotice(), HasSubstr("user00.dat, Ann's, in " + UserFolder().string() +
                                             " cannot be read, as its permissions do not let you"));
         ASSERT_EQ(gProfileManager->CountProfiles(), 1);
         EXPECT_EQ(gProfileManager->GetProfileName(0), "Ann") << "she stays listed";
         gProfileData->SetCurrentLocation("bridge");
         gProfileManager->SaveCurrent();
         EXPECT_THAT(TakeNotice(), HasSubstr("user00.dat, Ann's, in " + UserFolder().string() + " cannot be read"))
             << "the refused save says why";
         EXPECT_THAT(QuitQuestion(), HasSubstr("not kept"));
         EXPECT_EQ(support::ReadFile(UserFolder() / "user00.dat"), bytes);
       },
       [] { EXPECT_EQ(Players(), "Ann:creek "); }});

  cases.push_back({"a list of players and high scores that cannot be read",
                   [this] {
                     const std::string bytes = support::ReadFile(UserFolder() / kGlobalFile);
                     Restart(/*expectDamage=*/false, Fault::kOpenForReading, kGlobalFile);
                     EXPECT_THAT(TakeNotice(), HasSubstr("The list of players and high scores, globalvalues.dat in " +
                                                         UserFolder().string() + ", cannot be read"));
                     EXPECT_EQ(Players(), "Ann:creek ") << "found by her own file";
                     gProfileData->SetCurrentLocation("meadow");
                     testing::internal::CaptureStderr();
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("the players' own files are saved"));
                     EXPECT_EQ(TakeNotice(), "") << "what the list keeps was told of at the start";
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str()) << "Ann's progress is saved";
                     EXPECT_EQ(support::ReadFile(UserFolder() / kGlobalFile), bytes);
                   },
                   [] {
                     EXPECT_EQ(Players(), "Ann:meadow ");
                     EXPECT_EQ(gGlobalData->GetInt("highScore0"), kAnnsHighScore);
                   }});

  cases.push_back({"a list of players and high scores that cannot be written",
                   [this] {
                     disk_.Fail(Fault::kRename, kGlobalFile);
                     gProfileData->SetCurrentLocation("meadow");
                     gGlobalData->SetInt("highScore1", 1);
                     gProfileManager->SaveCurrent();
                     EXPECT_THAT(TakeNotice(), HasSubstr("Your progress is saved, but the list of players and high "
                                                         "scores could not be saved"));
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "") << "told once";
                   },
                   [] { EXPECT_EQ(Players(), "Ann:meadow "); }});

  // A refusal that every later save meets again is logged once, and counted from then on.
  cases.push_back({"a list of players and high scores that is a link to a player's file",
                   [this] {
                     const std::string anns = support::ReadFile(UserFolder() / "user00.dat");
                     fs::remove(UserFolder() / kGlobalFile);
                     fs::create_symlink("user00.dat", UserFolder() / kGlobalFile);
                     const size_t before = Log().size();
                     for (int save = 0; save < 12; ++save) {
                       gGlobalData->SetInt("highScore1", save + 1);
                       gProfileManager->SaveCurrent();
                     }
                     const std::string log = Log().substr(before);
                     const std::string refusal =
                         "Cannot write the saved data globalvalues.dat: it is a link to "
                         "user00.dat, another file of its own folder";
                     EXPECT_THAT(log, HasSubstr(refusal));
                     EXPECT_EQ(log.find(refusal), log.rfind(refusal)) << "logged once";
                     EXPECT_THAT(log, HasSubstr("has failed 10 times now"));
                     EXPECT_EQ(support::ReadFile(UserFolder() / "user00.dat"), anns);
                     fs::remove(UserFolder() / kGlobalFile);
                     gProfileManager->SaveCurrent();
                   },
                   [] { EXPECT_EQ(Players(), "Ann:creek "); }});

  // Said only of what is true: with the player's file refused too, nothing says that it is saved.
  cases.push_back({"a list of players and high scores that cannot be written, nor the player's file",
                   [this] {
                     disk_.Fail(Fault::kRename, ".dat");
                     gProfileData->SetCurrentLocation("meadow");
                     gGlobalData->SetInt("highScore1", 1);
                     testing::internal::CaptureStderr();
                     gProfileManager->SaveCurrent();
                     const std::string said = testing::internal::GetCapturedStderr();
                     EXPECT_THAT(said, HasSubstr("nor can the current player's progress"));
                     EXPECT_THAT(said, Not(HasSubstr("files are saved")));
                     const std::string notice = TakeNotice();
                     EXPECT_THAT(notice, HasSubstr("could not be saved"));
                     EXPECT_THAT(notice, Not(HasSubstr("is saved")));
                     EXPECT_THAT(TakeNotice(), Not(HasSubstr("Your progress is saved"))) << "while it is not";
                     disk_.Heal();
                     gProfileManager->SaveCurrent();
                   },
                   [] { EXPECT_EQ(Players(), "Ann:meadow "); }});

  const fs::path theirs = UserFolder().parent_path() / "theirs";
  const auto linkToTheirs = [theirs](const fs::path& lock) { fs::create_symlink(theirs, lock); };
  struct Place {
    const char* reason;
    /// What the notice says of it.
    const char* shown;
    std::function<void(const fs::path& lock)> take;
    /// Taken only once the copy has looked at the place, just before it opens what is there.
    bool late = false;
  };
  const Place places[] = {
      {"is a link", "is a link", linkToTheirs, /*late=*/true},
      {"is a folder", "is a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
      {"is not a plain file", "is not a plain file",
       [](const fs::path& lock) { mkfifo(lock.c_str(), S_IRUSR | S_IWUSR); }},
      {"cannot be opened: Permission denied", "cannot be opened",
       [this](const fs::path& lock) {
         support::WriteFile(lock, "");
         disk_.Fail(Fault::kOpenToLock, host::FolderLock::kFileName);
       }},
  };
  for (const Place& place : places) {
    const std::string reason = place.reason;
    cases.push_back(
        {std::string("the lock's place taken") + (place.late ? " after the copy's first look" : "") + ": it " + reason,
         [=, this] {
           support::WriteFile(theirs, "another program's");
           const fs::path lock = UserFolder() / host::FolderLock::kFileName;
           const auto takeThePlace = [&lock, &place, this] {
             fs::remove(lock);
             if (!place.late) return place.take(lock);
             disk_.onOpen = [&lock, &place](const std::string& path, host::FileMode) {
               if (path.ends_with(host::FolderLock::kFileName) && !fs::exists(fs::symlink_status(lock)))
                 place.take(lock);
             };
           };
           const std::string said = PlayLeftOutOfTheFolder(
               takeThePlace, "cannot be locked against other copies of the game, as its file inuse.lock " +
                                 std::string(place.shown) +
                                 ", so it may be in use by another.<br>If no other copy of the game is running, "
                                 "remove inuse.lock from that folder");
           disk_.onOpen = nullptr;
           disk_.Heal();
           fs::remove(lock);
           EXPECT_THAT(said, HasSubstr("the folder " + UserFolder().string() +
                                       " cannot be locked against other copies of the game, as its "
                                       "inuse.lock " +
                                       reason + "; this one takes it to be in use by another copy"));
           EXPECT_EQ(support::ReadFile(theirs), "another program's");
           fs::remove(theirs);
         },
         [] { EXPECT_EQ(Players(), "Ann:creek "); }});
  }

  // A link that is there at the start gives way to the lock's own file, as nothing of the game's is behind it.
  cases.push_back({"the lock's place taken by a link before the start",
                   [=, this] {
                     Stop();
                     support::WriteFile(theirs, "another program's");
                     const fs::path lock = UserFolder() / host::FolderLock::kFileName;
                     fs::remove(lock);
                     linkToTheirs(lock);
                     Launch({});
                     EXPECT_THAT(Log(), HasSubstr("inuse.lock, was a link to " + theirs.string() +
                                                  ", which is left as it is; a plain file takes its place."));
                     gProfileManager->LoadProfile(0);
                     gProfileData->SetCurrentLocation("bridge");
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                     EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
                     EXPECT_EQ(support::ReadFile(theirs), "another program's");
                     fs::remove(theirs);
                   },
                   [] { EXPECT_EQ(Players(), "Ann:bridge "); }});

  cases.push_back({"a disk that has no room for another file at the start",
                   [this] {
                     Stop();
                     disk_.Fail(Fault::kWrite);
                     testing::internal::CaptureStderr();
                     Launch({});
                     EXPECT_THAT(testing::internal::GetCapturedStderr(),
                                 HasSubstr("Progress cannot be saved in the folder " + UserFolder().string() +
                                           " for now: its disk has no room for another file (No space left on "
                                           "device). Each save tries again"));
                     EXPECT_THAT(TakeNotice(), HasSubstr("as its disk has no room for another file"));
                     EXPECT_THAT(QuitQuestion(), HasSubstr("not kept"));
                     disk_.Heal();
                     gProfileManager->LoadProfile(0);
                     gProfileData->SetCurrentLocation("meadow");
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "");
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str()) << "kept once there is room";
                   },
                   [] { EXPECT_EQ(Players(), "Ann:meadow "); }});

  cases.push_back({"a file system without locks",
                   [this] {
                     Stop();
                     disk_.Fail(Fault::kLock);
                     Launch({});
                     EXPECT_THAT(Log(), HasSubstr("has no locks, so nothing keeps another copy of the game from "
                                                  "writing there too: its inuse.lock cannot be locked"));
                     EXPECT_THAT(TakeNotice(), HasSubstr("Play only one copy at a time"));
                     gProfileManager->LoadProfile(0);
                     gProfileData->SetCurrentLocation("meadow");
                     gProfileManager->SaveCurrent();
                     EXPECT_EQ(TakeNotice(), "") << "told once";
                     EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
                   },
                   [] { EXPECT_EQ(Players(), "Ann:meadow "); }});

  // Each way in which a copy comes to need the lock again before a save; it must have the lock before it writes there,
  // or leave the folder to the other copy that has it by then.
  const auto startWithoutTheLock = [this](Fault fault, bool lockFileThere, const std::string& reason) {
    Stop();
    if (!lockFileThere) fs::remove(UserFolder() / host::FolderLock::kFileName);
    disk_.Fail(fault, host::FolderLock::kFileName);
    Launch({});
    EXPECT_THAT(Log(), HasSubstr("cannot be locked against other copies of the game, as its inuse.lock " + reason +
                                 "; the lock is tried again"));
    EXPECT_EQ(TakeNotice(), "") << "the folder is not taken to be in use";
    disk_.Heal();
    gProfileManager->LoadProfile(0);
  };
  const fs::path moved = UserFolder().string() + ".moved";
  struct LockLoss {
    const char* name;
    std::function<void()> happen;
    /// Who is listed at the next start when another copy has the folder first.
    const char* playersAfterTheOtherCopy;
  };
  const LockLoss losses[] = {
      {"a lock that could not be made at the start",
       [=] { startWithoutTheLock(Fault::kOpenForWriting, false, "cannot be made: Permission denied"); }, "Ann:creek "},
      {"a lock that could not be opened at the start for a passing reason",
       [=] { startWithoutTheLock(Fault::kTooManyFiles, true, "cannot be opened: Too many open files"); }, "Ann:creek "},
      {"the data folder deleted during play", [this] { fs::remove_all(UserFolder()); }, ""},
      // The folder comes back as it was once the other copy is done.
      {"the data folder moved away during play", [this, moved] { fs::rename(UserFolder(), moved); }, "Ann:creek "},
  };
  for (const LockLoss& loss : losses) {
    for (const bool anotherCopyComesFirst : {false, true}) {
      cases.push_back(
          {std::string(loss.name) + (anotherCopyComesFirst ? ", and another copy that takes the lock first"
                                                           : ", and a save that takes the lock"),
           [=, this] {
             loss.happen();
             std::unique_ptr<host::FolderLock> otherCopy;
             std::map<std::string, std::string> before;
             if (anotherCopyComesFirst) {
               fs::create_directories(UserFolder());
               ASSERT_EQ(host::FolderLock::Take(UserFolder(), otherCopy), host::FolderLock::Outcome::kTaken);
               // Where this copy's log was, the other copy keeps its own.
               fs::remove(UserFolder() / "logfile.txt");
               support::WriteFile(UserFolder() / "logfile.txt", "The other copy's log.\r\n");
               before = Files(/*withTheLog=*/true);
             }
             gProfileData->SetCurrentLocation(anotherCopyComesFirst ? "bridge" : "meadow");
             testing::internal::CaptureStderr();
             gProfileManager->SaveCurrent();
             const std::string said = testing::internal::GetCapturedStderr();
             if (anotherCopyComesFirst) {
               EXPECT_THAT(said, HasSubstr("another copy of the game is using the folder " + UserFolder().string()));
               EXPECT_THAT(TakeNotice(), HasSubstr("Another copy of the game is using"));
               EXPECT_THAT(QuitQuestion(), HasSubstr("not kept"));
               Stop();
               EXPECT_EQ(Files(/*withTheLog=*/true), before) << "this copy writes over nothing of the other's";
               EXPECT_THAT(Log(), Not(HasSubstr("until a save succeeds"))) << "it never saves there again";
               if (fs::exists(moved)) {
                 otherCopy.reset();
                 fs::remove_all(UserFolder());
                 fs::rename(moved, UserFolder());
               }
             } else {
               EXPECT_EQ(said, "");
               EXPECT_EQ(host::FolderLock::Take(UserFolder(), otherCopy), host::FolderLock::Outcome::kHeldByAnother);
               EXPECT_EQ(QuitQuestion(), Text("quitQuestion").Str());
               fs::remove_all(moved);
             }
           },
           [=] { EXPECT_EQ(Players(), anotherCopyComesFirst ? loss.playersAfterTheOtherCopy : "Ann:meadow "); }});
    }
  }

  PlayEach(cases);
}

// The record of what the player has not been told is the game's own file, written by the rule of the saves, and a
// hint at most: what the disk shows is the account.
TEST_F(KeptProgress, TheRecordOfWhatIsUntoldTouchesNothingElseAndIsBelievedOnlyAsTheDiskBearsItOut) {
  std::vector<Case> cases;
  const std::string told = "The saved game user01.dat, Bob's, is damaged";
  const std::string toldBefore =
      "The saved game user01.dat, Bob's, was found damaged at an earlier start. It is kept "
      "aside as user01.dat.damaged, and Bob starts afresh";

  // A link in the record's place is replaced, and what it leads to is left as it is.
  const struct {
    const char* what;
    std::function<fs::path()> make;
  } targets[] = {
      {"Ann's save", [this] { return UserFolder() / "user00.dat"; }},
      {"a file of the user's outside the game",
       [this] {
         support::WriteFile(UserFolder().parent_path() / "notes.txt", "my notes");
         return UserFolder().parent_path() / "notes.txt";
       }},
      {"Bob's file that an earlier start set aside",
       [this] {
         SetBobsFileAside();
         Launch({});
         return UserFolder() / "user01.dat.damaged";
       }},
      {"nothing", [this] { return UserFolder().parent_path() / "gone" / "record"; }},
      {"a pipe",
       [this] {
         const fs::path pipe = UserFolder().parent_path() / "pipe";
         fs::remove(pipe);
         EXPECT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
         return pipe;
       }},
  };
  for (const auto& target : targets) {
    cases.push_back({std::string("the record a link to ") + target.what,
                     [&target, told, this] {
                       const fs::path led = target.make();
                       const bool isPipe = fs::is_fifo(led);
                       const std::string before = isPipe || !fs::exists(led) ? "" : support::ReadFile(led);
                       DamageBobsFile();
                       fs::create_symlink(led, Record());
                       Restart(/*expectDamage=*/true);
                       EXPECT_THAT(damageMessage_, HasSubstr(told));
                       EXPECT_THAT(Log(), HasSubstr("untold.txt was a link to " + led.string()));
                       EXPECT_TRUE(isPipe           ? fs::is_fifo(led)
                                   : before.empty() ? !fs::exists(led)
                                                    : support::ReadFile(led) == before)
                           << "left as it was";
                       EXPECT_FALSE(fs::exists(fs::symlink_status(Record()))) << "told, and gone";
                     },
                     [] { EXPECT_EQ(Players(), "Ann:creek Bob: "); }});
  }

  // Where the record cannot be written, nothing is set aside that a later start could not tell of again.
  const struct {
    const char* what;
    std::function<void(Case&)> block;
  } blocks[] = {
      {"a full disk", [this](Case&) { disk_.Fail(Fault::kWrite, mtCUntoldDamage::kFileName); }},
      {"a file size limit of nothing",
       [this](Case&) { disk_.Fail(Fault::kOpenForWriting, mtCUntoldDamage::kFileName); }},
  };
  for (const auto& block : blocks) {
    cases.push_back({std::string("a damaged file beside ") + block.what,
                     [&block, this] {
                       DamageBobsFile();
                       const std::string bytes = support::ReadFile(UserFolder() / "user01.dat");
                       Case unused;
                       block.block(unused);
                       Launch({});
                       EXPECT_TRUE(gProfileManager->ShowSaveCorrupt());
                       EXPECT_THAT(ReadNoticePages(), HasSubstr("It cannot be set aside, so it is left as it is and "
                                                                "Bob stays listed"));
                       EXPECT_EQ(gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), "Bob")
                           << "the player who was playing stays current";
                       CloseWindowNamed(kInfoBoxWindowName);
                       EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
                       EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat"), bytes) << "kept as it is";
                       EXPECT_FALSE(fs::exists(UserFolder() / "user01.dat.damaged"));
                       EXPECT_THAT(Log(), Not(HasSubstr("tells again of the damaged files in it")));
                       Stop();
                       disk_.Heal();
                       fs::remove(Record());
                     },
                     [this] {
                       EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged, and Bob starts "
                                                             "afresh"));
                       EXPECT_EQ(Players(), "Ann:creek Bob: ");
                     },
                     /*damaged=*/true});
  }

  // A disk without room writes nothing at all, and what is said of the saves says no more.
  cases.push_back({"a damaged file on a disk that has no room for anything",
                   [this] {
                     DamageBobsFile();
                     disk_.Fail(Fault::kWrite);
                     testing::internal::CaptureStderr();
                     Launch({});
                     gProfileData->SetCurrentLocation("meadow");
                     gProfileManager->SaveCurrent();
                     const std::string said = testing::internal::GetCapturedStderr();
                     EXPECT_THAT(said, Not(HasSubstr("own files are saved")));
                     EXPECT_THAT(said, HasSubstr("cannot be saved"));
                     EXPECT_THAT(QuitQuestion(), HasSubstr("not kept"));
                     Stop();
                     disk_.Heal();
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged"));
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                   },
                   /*damaged=*/true});

  // A folder or a pipe in the record's place is kept under a name of its own, and the record takes its place.
  const struct {
    const char* what;
    std::function<void()> make;
  } standIns[] = {
      {"a folder", [this] { support::WriteFile(Record() / "mine.txt", "a user's file"); }},
      {"a pipe", [this] { EXPECT_EQ(mkfifo(Record().c_str(), S_IRUSR | S_IWUSR), 0); }},
  };
  for (const auto& standIn : standIns) {
    cases.push_back({std::string("a damaged file beside the record ") + standIn.what,
                     [&standIn, told, this] {
                       DamageBobsFile();
                       standIn.make();
                       const fs::file_type type = fs::symlink_status(Record()).type();
                       Restart(/*expectDamage=*/true);
                       EXPECT_THAT(damageMessage_, HasSubstr(told));
                       EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged"));
                       EXPECT_THAT(Log(), HasSubstr("it is kept as untold.txt.damaged"));
                       const fs::path kept = UserFolder() / "untold.txt.damaged";
                       EXPECT_EQ(fs::symlink_status(kept).type(), type) << "kept as it was";
                       if (type == fs::file_type::directory) {
                         EXPECT_EQ(support::ReadFile(kept / "mine.txt"), "a user's file");
                       }
                     },
                     [this] {
                       EXPECT_EQ(Players(), "Ann:creek Bob: ");
                       fs::remove_all(UserFolder() / "untold.txt.damaged");
                     }});
  }

  // A listed player whose file is set aside stays listed and is told, whatever the record says of it.
  for (const bool recordLost : {false, true}) {
    cases.push_back({recordLost ? "a listed player's file set aside, and the record lost"
                                : "a listed player's file set aside, whose fresh start was never written",
                     [=, this] {
                       gProfileManager->CreateProfileAsync("Bob", true, false);
                       Stop();
                       fs::rename(UserFolder() / "user01.dat", UserFolder() / "user01.dat.damaged");
                       if (!recordLost) support::WriteFile(Record(), "user01.dat\tuser01.dat.damaged\tBob\n");
                     },
                     [=, this] {
                       EXPECT_THAT(damageMessage_, HasSubstr(toldBefore));
                       EXPECT_EQ(Players(), "Ann:creek Bob: ") << "Bob stays listed";
                       Restart(/*expectDamage=*/false);
                       EXPECT_EQ(Players(), "Ann:creek Bob: ");
                     },
                     /*damaged=*/true});
  }

  // Whatever copies of a player's file are beside it, the disk's own numbers count: the one told is the copy just
  // made, and none is named in another's place.
  cases.push_back({"a listed player whose only copy beside their file's name is a later one",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     fs::rename(UserFolder() / "user01.dat", UserFolder() / "user01.dat.damaged2");
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged2, and Bob starts"));
                     EXPECT_EQ(Players(), "Ann:creek Bob: ") << "Bob stays listed";
                   },
                   /*damaged=*/true});
  cases.push_back({"a damaged file whose first copy beside it was removed since a later one was made",
                   [this] {
                     SetBobsFileAside();
                     fs::rename(UserFolder() / "user01.dat.damaged", UserFolder() / "user01.dat.damaged2");
                     support::WriteFile(UserFolder() / "copy", support::ReadFile(UserFolder() / "user01.dat.damaged2"));
                     ChangeItsLastByte(UserFolder() / "user01.dat");
                   },
                   [this] {
                     EXPECT_THAT(damageMessage_, HasSubstr("It is kept aside as user01.dat.damaged3"));
                     EXPECT_FALSE(fs::exists(UserFolder() / "user01.dat.damaged")) << "no name below another's reused";
                     EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat.damaged2"),
                               support::ReadFile(UserFolder() / "copy"));
                     Stop();
                     fs::remove(UserFolder() / "copy");
                     Restart(/*expectDamage=*/false);
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                   },
                   /*damaged=*/true});

  cases.push_back({"the player who was playing listed with a file that is no player's",
                   [this] {
                     gProfileManager->CreateProfileAsync("Bob", true, false);
                     Stop();
                     Edit(kGlobalFile, "profileFn1=user01.dat", "profileFn1=../../../outside.dat");
                   },
                   [this] {
                     EXPECT_EQ(gProfileManager->GetProfileName(gProfileManager->GetCurrentProfile()), "Bob")
                         << "listed again from his own file, and current";
                     EXPECT_EQ(Players(), "Ann:creek Bob: ");
                     EXPECT_THAT(TakeNotice(), Not(HasSubstr("no longer listed"))) << "he is listed";
                   }});

  cases.push_back({"a listed player whose file's name is no player's",
                   [] {
                     gGlobalData->SetString("profile1", "Cy");
                     gGlobalData->SetString("profileFn1", "/tmp/outside.dat");
                     gProfileManager->SaveCurrent();
                   },
                   [this] {
                     EXPECT_THAT(TakeNotice(), HasSubstr("The list names /tmp/outside.dat as Cy's saved game, which is "
                                                         "no name of a saved game"));
                     EXPECT_EQ(Players(), "Ann:creek ");
                   }});

  // A record edited by hand makes no player, and what it says counts only where the disk and the list bear it out.
  std::string twoThousandLines;
  for (int line = 0; line < 2000; ++line) twoThousandLines += "user01.dat\tuser01.dat.damaged\tBob\n";
  const struct {
    const char* what;
    std::string record;
    bool told;
    const char* logged;
  } edits[] = {
      {"2,000 lines naming one file", twoThousandLines, true, "untold.txt has 1994 more lines that are left out"},
      {"a live save named as set aside", "user00.dat\tuser00.dat\tAnn\n", false,
       "user00.dat is no name that the game gives a damaged user00.dat"},
      {"another player's name", "user01.dat\tuser01.dat.damaged\tAnn\n", false,
       "the list gives user01.dat to \"Bob\", not to \"Ann\""},
      {"a path out of the folder", "../../escape.dat\tuser01.dat.damaged\tBob\n", false,
       "it names no player file nor the list of players"},
      {"lines that end in CR LF", "user01.dat\tuser01.dat.damaged\tBob\r\n", true, ""},
      {"a line cut short", "user01.dat\tuser01.dat.dam", false, "user01.dat.dam is no name that the game gives"},
      {"a NUL byte in a name", std::string("user01.dat\tuser01.dat.da") + '\0' + "maged\tBob\n", false,
       "line 1, is left out: user01.dat.da\\x00maged is no name"},
  };
  for (const auto& edit : edits) {
    cases.push_back({std::string("a record edited by hand with ") + edit.what,
                     [&edit, this] {
                       SetBobsFileAside();
                       support::WriteFile(Record(), edit.record);
                       testing::internal::CaptureStderr();
                       Restart(edit.told);
                       EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
                       EXPECT_EQ(Players(), "Ann:creek Bob: ") << "no player is made of it";
                       if (edit.told) {
                         EXPECT_THAT(damageMessage_, HasSubstr("user01.dat, Bob's, was found damaged"));
                         EXPECT_THAT(damageMessage_, Not(HasSubstr("more saved games")));
                       }
                       EXPECT_THAT(Log(), HasSubstr(edit.logged));
                       Stop();
                     },
                     [this] {
                       EXPECT_EQ(Players(), "Ann:creek Bob: ");
                       EXPECT_FALSE(fs::exists(Record())) << "nothing of it is kept for ever";
                     }});
  }
  PlayEach(cases);
}

}  // namespace
