#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/files/file.h"
#include "framework/platform/texthash.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"

namespace {

using Fault = support::FaultyDisk::Fault;
using State = SavedDataLoadState;

constexpr const char* kFile = "store.dat";
constexpr const char* kPath = "user/store.dat";

class SavedData : public support::FileFixture {
 protected:
  static mtCHOGProfileSavedData Loaded() {
    mtCHOGProfileSavedData store;
    store.Load(kFile);
    return store;
  }

  void WriteBody(const std::string& body) const {
    folder.Write(kPath, std::to_string(static_cast<int32_t>(HashBytes(body))) + "," + body);
  }
};

/// Makes file permissions count, also when the tests run as root.
class Unprivileged {
 public:
  Unprivileged() { EXPECT_TRUE(!wasRoot_ || setresuid(kNobody, kNobody, 0) == 0); }
  ~Unprivileged() { EXPECT_TRUE(!wasRoot_ || setresuid(0, 0, 0) == 0); }

 private:
  static constexpr uid_t kNobody = 65534;
  bool wasRoot_ = getuid() == 0;
};

// Players' files fail their check, and are deleted, when any of this changes.
TEST_F(SavedData, TheFileFormatIsFixed) {
  mtISavedData store;
  store.Reset();
  store.Save(kFile);
  EXPECT_EQ(folder.Read(kPath), "0,");

  store.SetInt("b", 2);
  store.SetBool("a", true);
  store.Save(kFile);
  EXPECT_EQ(folder.Read(kPath), "1637132530,a=1\tb=2\t");
}

TEST_F(SavedData, ValuesSurviveARestart) {
  for (const char* value : {"", "a=b", "two\nlines", "1,2", "Zoë", "100%s"}) {
    mtCHOGProfileSavedData store = Loaded();
    store.SetString("key", value);
    store.Save(kFile);
    EXPECT_TRUE(Loaded().Has("key"));
    EXPECT_EQ(Loaded().GetString("key"), value);
  }
}

TEST_F(SavedData, SeparatorsCannotSwallowOtherEntries) {
  mtISavedData store;
  store.SetString("a", "one\ttwo");
  store.SetString("a=b", "x");
  store.SetString("a\tb", "x");
  store.SetString("z", "last");
  store.Save(kFile);
  store.Load(kFile);

  EXPECT_EQ(store.GetEntries().size(), 2u);
  EXPECT_EQ(store.GetString("a"), "one two");
  EXPECT_EQ(store.GetString("z"), "last");
  EXPECT_NE(Log().find("a=b"), std::string::npos);
}

TEST_F(SavedData, TypedReadsTakeWhatTheyCan) {
  WriteBody("digits= -12ab\tword=true\thuge=99999999999\ttwice=1\ttwice=2\tunclosed=7");
  const auto store = Loaded();
  EXPECT_EQ(store.GetInt("digits"), -12);
  EXPECT_EQ(store.GetInt("word"), 0);
  EXPECT_FALSE(store.GetBool("word"));
  EXPECT_EQ(store.GetInt("huge"), 2147483647);
  EXPECT_EQ(store.GetInt("twice"), 2);
  EXPECT_EQ(store.GetInt("unclosed"), 7);
}

TEST_F(SavedData, ABadFileLeavesTheDefaults) {
  EXPECT_EQ(Loaded().GetLoadState(), State::kMissing);
  EXPECT_FALSE(Loaded().LoadFailed());

  WriteBody("sfxVol=500\t");
  std::string flipped = folder.Read(kPath);
  flipped[flipped.size() - 2] ^= 1;
  for (const std::string& text : {flipped, std::string(), std::string("0"), std::string(64, '\0')}) {
    folder.Write(kPath, text);
    const auto store = Loaded();
    EXPECT_EQ(store.GetLoadState(), State::kChecksumMismatch);
    EXPECT_TRUE(store.LoadFailed());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt(ProfileKey::kSfxVolume), 750);
  }
}

TEST_F(SavedData, OnlyRealChangesMakeItDirty) {
  WriteBody("sfxVol=500\tscene=Done\t");
  const auto dirties = [](auto change) {
    auto store = Loaded();
    change(store);
    return store.IsDirty();
  };
  EXPECT_FALSE(dirties([](auto& store) { store.SetString("scene", "Done"); }));
  EXPECT_FALSE(dirties([](auto& store) { store.RemoveKeysContaining("Cen"); }));
  EXPECT_TRUE(dirties([](auto& store) { store.SetString("scene", "done"); }));
  EXPECT_TRUE(dirties([](auto& store) { store.RemoveKeysContaining("cen"); }));
  EXPECT_TRUE(dirties([](auto& store) { store.Remove("scene"); }));
  EXPECT_TRUE(dirties([](auto& store) { store.RemoveNonDefaults(); }));
}

TEST_F(SavedData, SettingsOutliveProgress) {
  WriteBody("sfxVol=500\tscene=Done\tplayerIdHash=-5\t");
  auto store = Loaded();
  EXPECT_EQ(store.GetInt(ProfileKey::kPlayerIdHash), -5);
  EXPECT_EQ(store.GetInt(ProfileKey::kHintTime), 2147483647);
  store.RemoveNonDefaults();
  EXPECT_EQ(store.GetInt(ProfileKey::kSfxVolume), 500);
  EXPECT_TRUE(store.GetBool(ProfileKey::kCasualMode));
  EXPECT_FALSE(store.Has("scene"));
  EXPECT_FALSE(store.Has(ProfileKey::kPlayerIdHash));
}

TEST_F(SavedData, AFailedSaveKeepsTheOldFileAndIsTriedAgain) {
  support::FaultyDisk disk;
  for (const Fault fault : {Fault::kOpenForWriting, Fault::kWrite, Fault::kSync, Fault::kClose, Fault::kRename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    WriteBody("score=1\t");
    auto store = Loaded();
    store.SetInt("score", 2);
    disk.Fail(fault, kFile, 10);
    EXPECT_FALSE(store.Save(kFile));
    EXPECT_EQ(Loaded().GetInt("score"), 1);

    disk.Heal();
    EXPECT_TRUE(store.Save(kFile));
    EXPECT_EQ(Loaded().GetInt("score"), 2);
    EXPECT_FALSE(store.IsDirty());
  }
  EXPECT_NE(Log().find(kFile), std::string::npos);
}

TEST_F(SavedData, NumbersOutOfTheirRangeAreLimitedAsTheyAreRead) {
  WriteBody(
      "sfxVol=999999999999\tmusicVol=-3\thints=-7\thintTime=12\tvirtualCurrency=99999999999999999999\t"
      "totalScore=-99999999999\t");
  const auto store = Loaded();
  EXPECT_EQ(store.GetInt(ProfileKey::kSfxVolume), 1000);
  EXPECT_EQ(GetProfileVolume(store, ProfileKey::kSfxVolume), 1.0f);
  EXPECT_EQ(store.GetInt(ProfileKey::kMusicVolume), 0);
  EXPECT_EQ(store.GetInt(ProfileKey::kHints), 0);
  EXPECT_EQ(store.GetInt(ProfileKey::kHintTime), 12);
  EXPECT_EQ(store.GetInt(ProfileKey::kVirtualCurrency), INT32_MAX);
  EXPECT_EQ(store.GetInt(ProfileKey::kTotalScore), INT32_MIN) << "a score may be below 0, but not beyond its range";
  const std::string log = Log();
  EXPECT_NE(log.find("sfxVol=999999999999, which is out of range; it is taken as 1000"), std::string::npos) << log;
  EXPECT_EQ(log.find("hintTime"), std::string::npos);
}

TEST_F(SavedData, AFileWithoutReadPermissionIsNeverOverwritten) {
  namespace fs = std::filesystem;
  WriteBody("score=1\t");
  fs::permissions(folder.Path(), fs::perms::all);
  fs::permissions(folder / "user", fs::perms::all);
  fs::permissions(folder / kPath, fs::perms::none);
  {
    const Unprivileged player;
    auto store = Loaded();
    EXPECT_EQ(store.GetLoadState(), State::kReadFailed);
    store.Load("other.dat");
    EXPECT_FALSE(store.Save(kFile)) << "nothing was kept";
    EXPECT_TRUE(store.IsDirty());
  }
  fs::permissions(folder / kPath, fs::perms::owner_all);
  EXPECT_EQ(Loaded().GetInt("score"), 1);
}

TEST_F(SavedData, ADamagedPlayerFileIsSavedOverOnlyOnceItIsSetAside) {
  folder.Write(kPath, "12345,score=1\t");
  const std::string damaged = folder.Read(kPath);
  auto store = Loaded();
  ASSERT_EQ(store.GetLoadState(), State::kChecksumMismatch);
  store.SetInt("score", 2);
  EXPECT_FALSE(store.Save(kFile)) << "what is left of the progress is kept";
  EXPECT_EQ(folder.Read(kPath), damaged);
  ASSERT_TRUE(RenameUserFile(kFile, "store.dat.damaged"));
  EXPECT_TRUE(store.Save(kFile));
  EXPECT_EQ(Loaded().GetInt("score"), 2);
}

TEST_F(SavedData, ListsHoldEachNameOnce) {
  auto store = Loaded();
  for (const char* name : {"creek", "ridge", "creek"}) {
    store.AddMapLevel(name);
    store.AddAchievement(name);
  }
  EXPECT_EQ(store.GetString(ProfileKey::kMapLevels), "creekridge");
  EXPECT_EQ(store.GetString(ProfileKey::kAchievements), "creek\nridge\n");
  EXPECT_TRUE(store.IsMapLevel("rid"));
  EXPECT_FALSE(store.IsMapLevel("Creek"));
}

TEST_F(SavedData, TheMapGivesWayToThePreviousLocation) {
  auto store = Loaded();
  for (const char* location : {"creek", "ridge"}) store.SetCurrentLocation(location);
  store.RestorePreviousLocation();
  EXPECT_EQ(store.GetCurrentLocation(), "ridge");
  store.SetCurrentLocation("map");
  store.RestorePreviousLocation();
  EXPECT_EQ(store.GetCurrentLocation(), "ridge");
}

}  // namespace
