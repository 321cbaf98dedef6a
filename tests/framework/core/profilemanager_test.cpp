#include "framework/core/save/profilemanager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "framework/core/gui/infobox.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/save/hogsaveddata.h"
#include "screendoubles.h"
#include "support/corefixture.h"
#include "support/faultydisk.h"
#include "support/recordingaudio.h"

namespace {

using Fault = support::FaultyDisk::Fault;

constexpr const char* kGlobalFile = "globalvalues.dat";

class Profiles : public support::CoreTest {
 protected:
  void SetUp() override {
    WriteAsset("gui/infoBox/infoBox.txt", "Panel name=InfoBoxWindow TextBox name=InfoBoxMessage } }");
    WriteStrings({{"savecorrupt", "A save is damaged."},
                  {"savefailed", "Not saved in %%s."},
                  {"nosavefolder", "Nothing can be saved in %%s."},
                  {"saveFolderFull", "No room in %%s for now."}});
    ASSERT_TRUE(StartCore());
  }

  static void Create(std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_TRUE(gProfileManager->CreateProfileAsync(name, true, false));
  }

  /// "name:file" for each player, the current one starred.
  static std::string Players() {
    std::string list;
    for (int index = 0; index < gProfileManager->CountProfiles(); ++index) {
      const bool current = index == gProfileManager->GetCurrentProfile();
      const TString name = gProfileManager->GetProfileName(index);
      EXPECT_TRUE(!current || gProfileData->GetString(ProfileKey::kName) == name);
      list += (current ? "*" : "") + name.Str() + ":" + gProfileManager->GetProfileFileName(index).Str() + " ";
    }
    return list;
  }

  void Restart(const std::function<void()>& meanwhile = [] {}) {
    Stop();
    meanwhile();
    ASSERT_TRUE(StartCore());
  }

  void Damage(const char* fileName) const {
    std::string bytes = support::ReadFile(UserFolder() / fileName);
    bytes.at(bytes.size() - 2) ^= 1;
    support::WriteFile(UserFolder() / fileName, bytes);
  }

  bool Exists(const char* fileName) const { return std::filesystem::exists(UserFolder() / fileName); }

  /// Reads and closes the message, as the main menu and the player would.
  static void AcknowledgeDamage() {
    ASSERT_TRUE(gProfileManager->ShowSaveCorrupt());
    EXPECT_EQ(support::AsRead(FindWindow<mtCTextBox>("InfoBoxMessage")->GetText()), "A save is damaged.");
    EXPECT_TRUE(gProfileManager->ShowSaveCorrupt());
    CloseWindowNamed(kInfoBoxWindowName);
    EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
    EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr);
  }
};

TEST_F(Profiles, QuittingKeepsThePlayersAndTheirProgress) {
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
  EXPECT_EQ(gGlobalData->GetInt(GlobalKey::kLastProfile), -1);
  Create({"Ann", "ann"});
  EXPECT_FALSE(gProfileManager->CreateProfileAsync("Ann", true, false));
  gProfileManager->LoadProfile(0);
  gProfileData->SetCurrentLocation("creek");

  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
  EXPECT_EQ(Players(), "*Ann:user00.dat ann:user01.dat ");
  EXPECT_TRUE(gProfileManager->HasCurrentLocation());
}

TEST_F(Profiles, ANewPlayerInheritsSettingsButNoProgress) {
  Create({"Ann"});
  gProfileData->SetInt(ProfileKey::kSfxVolume, 200);
  gProfileData->SetCurrentLocation("creek");
  const int annsId = gProfileData->GetInt(ProfileKey::kPlayerIdHash);

  gProfileManager->CreateProfileAsync("Bob", false, true);
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kSfxVolume), 200);
  EXPECT_FALSE(gProfileData->GetBool(ProfileKey::kCasualMode));
  EXPECT_TRUE(gProfileData->GetBool(ProfileKey::kMaleCharacter));
  EXPECT_NE(gProfileData->GetInt(ProfileKey::kPlayerIdHash), annsId);
  EXPECT_FALSE(gProfileManager->HasCurrentLocation());

  gProfileManager->LoadProfile(0);
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "creek");
}

TEST_F(Profiles, TheNewPlayerScreenMayCloseItselfWhenItIsTold) {
  struct Screen : mtCWindow, mtIProfileCreationListener {
    void OnProfileCreated() override { gWindowManager->CloseWindow(this); }
  };
  GetRootWindow()->AddChild(std::make_unique<Screen>())->SetName("NewPlayerMenuWindow");
  Create({"Ann"});
  EXPECT_EQ(FindWindow("NewPlayerMenuWindow"), nullptr);
}

TEST_F(Profiles, DeletingShiftsTheListButNotTheFiles) {
  Create({"Ann", "Bob", "Cy"});
  gProfileManager->LoadProfile(1);
  gProfileManager->DeleteProfile();
  EXPECT_EQ(Players(), "Ann:user00.dat *Cy:user02.dat ");
  EXPECT_FALSE(Exists("user01.dat"));

  Create({"Di"});
  EXPECT_EQ(Players(), "Ann:user00.dat Cy:user02.dat *Di:user01.dat ");
  gProfileManager->DeleteProfile();
  EXPECT_EQ(Players(), "Ann:user00.dat *Cy:user02.dat ");

  for (int count = 0; count < 3; ++count) gProfileManager->DeleteProfile();
  Restart();
  EXPECT_EQ(Players(), "");
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
}

TEST_F(Profiles, OnlyARealSaveShowsTheSavingMessage) {
  Create({"Ann"});
  const ManualFade* fade = ManualFade::Add();
  gProfileManager->SaveAsync(true);
  EXPECT_EQ(fade->savingMessages, 0);
  gProfileData->SetInt(ProfileKey::kHints, 3);
  gProfileManager->SaveAsync(true);
  EXPECT_EQ(fade->savingMessages, 1);
  EXPECT_FALSE(gProfileData->IsDirty());
}

TEST_F(Profiles, TheLastPlayersVolumesApplyUnlessMuted) {
  Create({"Ann"});
  gProfileData->SetInt(ProfileKey::kMusicVolume, 250);
  gProfileManager->SaveCurrent();
  auto& volumes = gAudioManager.Create<support::RecordingAudio>().groupVolumes;
  gProfileManager->Init();
  EXPECT_EQ(volumes[SoundGroup::kEffects], 0.75f);
  EXPECT_EQ(volumes[SoundGroup::kMusic], 0.25f);

  gProfileData->SetBool(ProfileKey::kMuteAll, true);
  ApplyProfileVolumes(*gProfileData);
  EXPECT_EQ(volumes[SoundGroup::kEffects] + volumes[SoundGroup::kMusic], 0.0f);
}

TEST_F(Profiles, ADamagedPlayerIsReportedOnceAndKeptAsideAndStartsAfreshWhileTheOthersSurvive) {
  Create({"Ann", "Bob", "Cy"});
  gProfileManager->LoadProfile(0);
  gProfileData->SetCurrentLocation("creek");
  gProfileManager->SaveCurrent();
  gProfileManager->LoadProfile(1);
  gProfileData->SetCurrentLocation("bridge");
  gProfileManager->SaveCurrent();
  Restart([this] { Damage("user01.dat"); });
  AcknowledgeDamage();
  EXPECT_EQ(Players(), "Ann:user00.dat *Bob:user01.dat Cy:user02.dat ") << "Bob was playing, and plays on afresh";
  EXPECT_TRUE(Exists("user01.dat.damaged"));
  EXPECT_THAT(Log(), testing::HasSubstr("user01.dat is kept as user01.dat.damaged"));
  gProfileManager->LoadProfile(1);
  EXPECT_FALSE(gProfileManager->HasCurrentLocation()) << "Bob starts afresh";
  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());

  // The kept file is no player's, and a second damaged one does not take its place.
  const std::string kept = support::ReadFile(UserFolder() / "user01.dat.damaged");
  Restart([this] { Damage("user01.dat"); });
  AcknowledgeDamage();
  EXPECT_EQ(support::ReadFile(UserFolder() / "user01.dat.damaged"), kept);
  EXPECT_TRUE(Exists("user01.dat.damaged2"));
  EXPECT_EQ(Players(), "Ann:user00.dat *Bob:user01.dat Cy:user02.dat ");
  gProfileManager->LoadProfile(0);
  EXPECT_TRUE(gProfileManager->HasCurrentLocation()) << "Ann keeps her progress";
}

TEST_F(Profiles, ADeletedPlayerStaysDeletedWhenTheirFileCannotBeRemoved) {
  Create({"Ann", "Bob"});
  support::FaultyDisk disk;
  disk.Fail(Fault::kRemove, "user0");
  gProfileManager->DeleteProfile();
  EXPECT_TRUE(Exists("user01.dat"));
  Restart();
  EXPECT_EQ(Players(), "*Ann:user00.dat ");
  Create({"Cy"});
  EXPECT_EQ(Players(), "Ann:user00.dat *Cy:user02.dat ") << "the file is no one else's either";

  for (int count = 0; count < 2; ++count) gProfileManager->DeleteProfile();
  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt()) << "the files left are no unlisted players";
  EXPECT_EQ(Players(), "");

  disk.Heal();
  Restart();
  EXPECT_FALSE(Exists("user00.dat") || Exists("user01.dat") || Exists("user02.dat"));
  EXPECT_FALSE(gGlobalData->Has(GlobalKey::kDeletedFiles));
  Create({"Di"});
  EXPECT_EQ(Players(), "*Di:user00.dat ");
}

TEST_F(Profiles, AFailedSaveIsToldOnceAndTriedAgain) {
  Create({"Ann"});
  support::FaultyDisk disk;
  disk.Fail(Fault::kWrite, ".dat");
  gProfileManager->TellSaveProblem();
  EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr) << "nothing has failed yet";
  testing::internal::CaptureStderr();
  for (int save = 0; save < 3; ++save) {
    gProfileData->SetInt(ProfileKey::kHints, save + 1);
    gProfileManager->SaveCurrent();
    gProfileManager->TellSaveProblem();
    if (save == 0) {
      EXPECT_EQ(support::AsRead(FindWindow<mtCTextBox>("InfoBoxMessage")->GetText()),
                "Not saved in " + UserFolder().string() + ".");
      CloseWindowNamed(kInfoBoxWindowName);
    }
    EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr);
    EXPECT_TRUE(gProfileData->IsDirty());
  }

  disk.Heal();
  gProfileManager->SaveCurrent();
  gProfileManager->TellSaveProblem();
  EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr);
  EXPECT_FALSE(gProfileData->IsDirty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Progress cannot be saved in " + UserFolder().string() + ": it is not kept until a save succeeds.\n");
  Restart();
  EXPECT_EQ(gProfileData->GetInt(ProfileKey::kHints), 3);
}

TEST_F(Profiles, ADataFolderThatCannotBeMadeOrWrittenIsToldAtTheStart) {
  Create({"Ann"});
  support::FaultyDisk disk;
  const std::string folder = UserFolder().string();
  struct Refusal {
    Fault fault;
    std::string said;
    std::string shown;
  };
  // A full disk may have room by the next save.
  const Refusal refusals[] = {
      {Fault::kCreateFolders, "Progress will not be kept: the folder " + folder + " cannot be made.",
       "Nothing can be saved in " + folder + "."},
      {Fault::kOpenForWriting, "Progress will not be kept: the folder " + folder + " cannot be written.",
       "Nothing can be saved in " + folder + "."},
      {Fault::kWrite,
       "Progress cannot be saved in the folder " + folder +
           " for now: its disk has no room for another file (No space left on device).",
       "No room in " + folder + " for now."}};
  for (const auto& [fault, said, shown] : refusals) {
    SCOPED_TRACE(said);
    testing::internal::CaptureStderr();
    Restart([&] { disk.Fail(fault, folder); });
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(said));
    gProfileManager->TellSaveProblem();
    EXPECT_EQ(support::AsRead(FindWindow<mtCTextBox>("InfoBoxMessage")->GetText()), shown);
    CloseWindowNamed(kInfoBoxWindowName);

    gProfileData->SetInt(ProfileKey::kHints, 1);
    gProfileManager->SaveCurrent();
    gProfileManager->TellSaveProblem();
    EXPECT_EQ(FindWindow(kInfoBoxWindowName), nullptr) << "once is enough";
    Restart([&] { disk.Heal(); });
  }
  EXPECT_EQ(Players(), "*Ann:user00.dat ");
}

TEST_F(Profiles, AFolderWhosePathLeavesNoRoomForTheSavesIsToldWithTheWholeSentence) {
  // Room enough for the name of a small file, but not for the draft of the list of players.
  const std::filesystem::path data = UserFolder().parent_path().parent_path();
  const std::string stem =
      "/" + UserFolder().parent_path().filename().string() + "/" + UserFolder().filename().string();
  const size_t folderLength = PATH_MAX - ("/globalvalues.dat." + std::to_string(getpid()) + ".tmp").size() + 1;
  std::string home = data.string();
  while (home.size() + stem.size() < folderLength) {
    constexpr size_t kLongest = 200;
    const size_t left = folderLength - home.size() - stem.size() - 1;
    // Every component holds at least one character.
    home += "/" + std::string(left <= kLongest ? left : left == kLongest + 1 ? kLongest - 1 : kLongest, 'f');
  }
  ASSERT_EQ(home.size() + stem.size(), folderLength);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  testing::internal::CaptureStderr();
  Restart();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot be written"));
  gProfileManager->TellSaveProblem();
  const std::string notice = support::AsRead(FindWindow<mtCTextBox>("InfoBoxMessage")->GetText()).Str();
  EXPECT_EQ(notice, "Nothing can be saved in " + home + stem + ".") << "the path is whole";
  EXPECT_FALSE(gProfileManager->IsProgressKept());
}

TEST_F(Profiles, LosingTheOnlyPlayerIsReportedOnce) {
  Create({"Ann"});
  Restart([this] { Damage("user00.dat"); });
  Restart();
  AcknowledgeDamage();
  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
}

TEST_F(Profiles, ALostListIsRebuiltFromAllThePlayersFiles) {
  constexpr int kPlayers = 300;
  mtCHOGProfileSavedData player;
  for (int number = 0; number < kPlayers; ++number) {
    player.SetInt(ProfileKey::kName, number);
    player.Save(TStringFormat::Format("user%02x.dat", number));
  }
  support::WriteFile(UserFolder() / "user00.dat.bak", "not a player");

  Restart([this] { std::filesystem::remove(UserFolder() / kGlobalFile); });
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt()) << "files without a list are no damage";
  EXPECT_EQ(gProfileManager->CountProfiles(), kPlayers);
  Restart([this] { Damage(kGlobalFile); });
  AcknowledgeDamage();
  for (int index = 0; index < kPlayers; ++index) ASSERT_EQ(gProfileManager->GetProfileName(index).ToInt(), index);
  EXPECT_TRUE(Exists("user00.dat.bak"));
}

TEST_F(Profiles, AnUnreadableFileSurvivesAWholeRun) {
  Create({"Ann", "Bob"});
  support::FaultyDisk disk;
  for (const char* fileName : {kGlobalFile, "user00.dat"}) {
    SCOPED_TRACE(fileName);
    std::string before;
    Restart([&] {
      before = support::ReadFile(UserFolder() / fileName);
      disk.Fail(Fault::kOpenForReading, fileName);
    });
    EXPECT_FALSE(gProfileManager->ShowSaveCorrupt()) << "it may be whole";
    Create({fileName});
    // The file that could not be read is told of once, and is not saved over.
    for (int tell = 0; tell < 2; ++tell) {
      gProfileManager->TellSaveProblem();
      EXPECT_EQ(FindWindow(kInfoBoxWindowName) != nullptr, tell == 0);
      CloseWindowNamed(kInfoBoxWindowName);
      gProfileManager->SaveCurrent();
    }
    Restart([&] {
      EXPECT_EQ(support::ReadFile(UserFolder() / fileName), before);
      disk.Heal();
    });
  }
  // The player whom the list could not take is back, and the one who could not be read never left their place.
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
  EXPECT_EQ(Players(), "Ann:user00.dat Bob:user01.dat globalvalues.dat:user02.dat *user00.dat:user03.dat ");
}

TEST_F(Profiles, APlayerFileThatIsAPipeIsUnreadableAndHoldsNothingUp) {
  Create({"Ann", "Bob"});
  Restart([this] {
    std::filesystem::remove(UserFolder() / "user00.dat");
    ASSERT_EQ(mkfifo((UserFolder() / "user00.dat").c_str(), S_IRUSR | S_IWUSR), 0);
  });
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
  EXPECT_THAT(Log(), testing::HasSubstr("The saved data user00.dat cannot be read: it is not a plain file"));
  EXPECT_EQ(gProfileManager->GetProfileName(0), "Ann") << "she stays listed";
}

TEST_F(Profiles, AMessageThatTheGameEndsOverIsToldAgainAtTheNextStart) {
  Create({"Ann", "Bob"});
  Restart([this] { Damage("user00.dat"); });
  EXPECT_TRUE(gProfileManager->ShowSaveCorrupt());
  EXPECT_TRUE(Exists("user00.dat.damaged")) << "set aside before the message says so";
  EXPECT_TRUE(Exists(mtCUntoldDamage::kFileName));
  // As when the window is closed, or a signal ends the game, while the message is up.
  Restart();
  AcknowledgeDamage();
  EXPECT_EQ(Players(), "Ann:user00.dat *Bob:user01.dat ") << "the player who was playing stays current";
  EXPECT_FALSE(Exists(mtCUntoldDamage::kFileName));
  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt()) << "once seen, it is not told again";
}

TEST_F(Profiles, ProgressThatCouldNotBeWrittenOutlivesAChangeOfPlayer) {
  Create({"Ann"});
  support::FaultyDisk disk;
  disk.Fail(Fault::kWrite, ".dat");
  gProfileData->SetCurrentLocation("creek");
  Create({"Bob", "Cy"});
  gProfileManager->DeleteProfile();
  gProfileManager->LoadProfile(0);
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "creek");
  gProfileManager->LoadProfile(1);

  disk.Heal();
  Restart();
  EXPECT_FALSE(gProfileManager->ShowSaveCorrupt());
  EXPECT_EQ(Players(), "Ann:user00.dat *Bob:user01.dat ");
  gProfileManager->LoadProfile(0);
  EXPECT_EQ(gProfileData->GetCurrentLocation(), "creek");
}

/// A file that is damaged or deleted while the game runs is met by the rule of the start when its player is chosen.
TEST_F(Profiles, AFileDamagedOrDeletedDuringPlayIsTreatedAsAtTheStartWhenItsPlayerIsChosen) {
  Create({"Ann", "Bob"});
  gProfileManager->LoadProfile(0);
  gProfileData->SetCurrentLocation("creek");
  gProfileManager->SaveCurrent();

  Damage("user00.dat");
  const std::string damaged = support::ReadFile(UserFolder() / "user00.dat");
  gProfileManager->LoadProfile(0);
  AcknowledgeDamage();
  EXPECT_EQ(support::ReadFile(UserFolder() / "user00.dat.damaged"), damaged) << "kept aside";
  EXPECT_EQ(Players(), "*Ann:user00.dat Bob:user01.dat ");
  EXPECT_FALSE(gProfileManager->HasCurrentLocation()) << "Ann starts afresh";
  EXPECT_FALSE(Exists(mtCUntoldDamage::kFileName)) << "told";

  std::filesystem::remove(UserFolder() / "user01.dat");
  gProfileManager->LoadProfile(1);
  gProfileData->SetCurrentLocation("bridge");
  gProfileManager->SaveCurrent();
  EXPECT_TRUE(gProfileManager->IsProgressKept());
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("may be intact")));
  EXPECT_THAT(support::ReadFile(UserFolder() / "user01.dat"), testing::HasSubstr("bridge"));
}

}  // namespace
