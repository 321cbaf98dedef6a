#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "framework/platform/files/assetdefinition.h"
#include "framework/platform/files/file.h"
#include "framework/platform/files/filelist.h"
#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/files/resourcefilename.h"
#include "framework/platform/system/stringtable.h"
#include "support/faultydisk.h"
#include "support/filefixture.h"

namespace {

using Files = support::FileFixture;

TEST_F(Files, WholeFilesComeBackByteForByte) {
  for (const TString& written : {TString("Zoë\r\n"), TString(), TString("a\0b", 3)}) {
    ASSERT_TRUE(WriteWholeFile(written, "saveGame.dat"));
    TString read = "stale";
    EXPECT_TRUE(ReadWholeFile("saveGame.dat", read));
    EXPECT_EQ(read.View(), written.View());
  }
  EXPECT_TRUE(FileExists("saveGame.dat", true));
  EXPECT_FALSE(FileExists("saveGame.dat", false));
  EXPECT_TRUE(DeleteUserFile("saveGame.dat"));
  EXPECT_FALSE(DeleteUserFile("saveGame.dat"));

  for (const char* missing : {"saveGame.dat", ""}) {
    TString read = "untouched";
    EXPECT_FALSE(FileExists(missing, true));
    EXPECT_FALSE(ReadWholeFile(missing, read));
    EXPECT_EQ(read, "untouched");
  }
}

TEST_F(Files, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  using enum support::FaultyDisk::Fault;
  support::FaultyDisk disk;
  ASSERT_TRUE(WriteWholeFile("old", "kept.dat"));
  for (const auto fault : {kOpenForWriting, kWrite, kSync, kClose, kRename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    disk.Fail(fault, "/user/");
    EXPECT_FALSE(WriteWholeFile("new", "kept.dat"));
    EXPECT_FALSE(WriteWholeFile("new", "fresh.dat"));
    EXPECT_FALSE(FileExists("fresh.dat", true));
    EXPECT_EQ(folder.Read("user/kept.dat"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "user"), {}), 1);
  }
}

TEST_F(Files, TheModeChoosesBetweenAssetsAndUserFiles) {
  WriteAsset("notes.txt", std::string("asset\0hidden", 12));
  const auto file = CreateFileObject();
  EXPECT_FALSE(file->Open("notes.txt", FileMode::kReadUser));
  EXPECT_EQ(file->ReadAll(), "");

  ASSERT_TRUE(file->Open("notes.txt", FileMode::kWriteUser));
  file->WriteString("Zoë");
  EXPECT_EQ(file->Write("123", 3), 3u);
  file->Close();

  ASSERT_TRUE(file->Open("notes.txt", FileMode::kReadUser));
  EXPECT_EQ(file->GetSize(), 7u);
  EXPECT_TRUE(file->Seek(2) && file->Seek(3));
  char rest[8] = {};
  EXPECT_EQ(file->Read(rest, sizeof rest), 2u);
  EXPECT_STREQ(rest, "23");

  ASSERT_TRUE(file->Open("notes.txt", FileMode::kReadAsset));
  EXPECT_EQ(file->ReadAll().View(), "asset");
}

TEST_F(Files, TablesLoadFromTheAssets) {
  WriteAsset("appSettings.txt", "a = 2,\nb = 2,\n");
  KeyValueTable table = {{"a", "1"}};
  LoadKeyValueTable(table, "missing.txt");
  LoadKeyValueTable(table, "appSettings.txt");
  EXPECT_EQ(table, (KeyValueTable{{"a", "1"}, {"b", "2"}}));
}

TEST_F(Files, ATableOfManyMistakesCostsTheLogAFewLines) {
  // Each line lacks its comma, and each key is given twice; the table still holds every entry.
  std::string text;
  for (int index = 0; index < 5'000; ++index) text += "k" + std::to_string(index % 2'500) + " = 1\n";
  WriteAsset("many.txt", text + "last = 2,");
  const size_t logged = Log().size();
  KeyValueTable table;
  LoadKeyValueTable(table, "many.txt");
  const std::string log = Log().substr(logged);
  EXPECT_EQ(table.size(), 2'501);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 12) << log;
  EXPECT_THAT(log, testing::HasSubstr("ERROR: many.txt:5: k4: a comma is missing at the end of the line"));
  EXPECT_THAT(log, testing::HasSubstr("Warning: many.txt:2505: k4 is given again; the first, on line 5, counts"));
  EXPECT_THAT(log, testing::HasSubstr("ERROR: many.txt: 4995 more like \"...: a comma is missing at the end of the "
                                      "line\" are not named one by one"));
  EXPECT_THAT(log, testing::HasSubstr("Warning: many.txt: 2495 more like \"... is given again; the first, on line "
                                      "..., counts\" are not named one by one"));
}

TEST_F(Files, FoldersAreListedInOrderWhateverTheirCase) {
  for (const char* name : {"Art/z.txt", "Art/b/c.png", "Art/a.png", "Art/.svn/d.png"}) WriteAsset(name, "x");
  const auto list = [](const char* filter, bool recursive) {
    const auto files = CreateFileList();
    files->List("art", filter, recursive);
    files->List("nowhere", filter, recursive);
    std::string paths;
    for (const auto& entry : files->GetEntries()) {
      paths += (entry.folder + "/" + entry.name + (entry.isFolder ? "/ " : " ")).Str();
    }
    return paths;
  };
  EXPECT_EQ(list("", false), "art/a.png art/b/ art/z.txt ");
  EXPECT_EQ(list("", true), "art/a.png art/b/ art/b/c.png art/z.txt ");
  EXPECT_EQ(list(".png", true), "art/a.png art/b/c.png ");
}

TEST_F(Files, AVariantReplacesAResourceNameOnlyWhenItExists) {
  struct FrenchTable : mtIStringTable {
    bool GetLocaleSuffix(TString& suffix) const override { return (suffix = "_fr").HasText(); }
  };
  for (const char* name : {"v1.0/logo_fr.png", "v1.0/logo_fr_hd.png", "sign_fr", "v1.0/sign_fr", "gui/!3ds/a.txt"}) {
    WriteAsset(name, "x");
  }
  EXPECT_EQ(mtCResourceFileName("v1.0/logo.png").GetName(), "v1.0/logo.png");

  gStringTable.Create<FrenchTable>();
  EXPECT_EQ(mtCResourceFileName("v1.0/logo.png").GetName(), "v1.0/logo_fr.png");
  EXPECT_EQ(mtCResourceFileName("sign").GetName(), "sign_fr");
  EXPECT_EQ(mtCResourceFileName("v1.0/sign").GetName(), "v1.0/sign_fr");
  EXPECT_EQ(mtCResourceFileName("other.png").GetName(), "other.png");
  mtCResourceFileName::variantSuffix = "_hd";
  EXPECT_EQ(mtCResourceFileName("v1.0/logo.png").GetName(), "v1.0/logo_fr_hd.png");
  mtCResourceFileName::variantSuffix = {};
  gStringTable.Destroy();

  mtCResourceFileName layout = "gui/a.txt";
  mtCResourceFileName sound = "audio/a.ogg";
  for (mtCResourceFileName* name : {&layout, &sound}) {
    name->ApplyPlatformFolder();
    name->ApplyArchivePrefix();
    EXPECT_EQ(mtCResourceFileName::IsTextFileName(name->GetName()), name == &layout);
  }
  EXPECT_EQ(layout.GetName(), "gui/!3ds/a.txt");
  EXPECT_EQ(sound.GetName(), "zipmount://audio/a.ogg");
}

TEST_F(Files, DefinitionsAreFoundByTheObjectsName) {
  for (const char* name : {"s/owl.xml", "s/owlConst.xml", "s/barn_door.xml", "s/millConst.xml", "s/TUT-step.xml",
                           "s/millConst.lua", "s/smoke.lua", "particles/smoke.lua", "particles/spark.lua"}) {
    WriteAsset(name, "x");
  }
  const struct {
    decltype(&FindAssetDefinitionXml) find;
    const char* object;
    const char* path;
  } cases[] = {
      {FindAssetDefinitionXml, "HDN-owl", "s/owl.xml"},
      {FindAssetDefinitionXml, "ANM-barn door", "s/barn_door.xml"},
      {FindAssetDefinitionXml, "ANM-left-2+owl", "s/owl.xml"},
      {FindAssetDefinitionXml, "ANM-mill", "s/millConst.xml"},
      {FindAssetDefinitionXml, "TUT-step", "s/TUT-step.xml"},
      {FindAssetDefinitionXml, "ANM-step", ""},
      {FindAssetDefinitionLua, "FX-smoke", "s/smoke.lua"},
      {FindAssetDefinitionLua, "spark", "particles/spark.lua"},
      {FindAssetDefinitionLua, "FX-mill", ""},
  };
  for (const auto& test : cases) {
    const AssetDefinition found = test.find("s/", test.object).value_or(AssetDefinition());
    EXPECT_EQ(found.path, test.path) << test.object;
    EXPECT_EQ(found.isConst, found.path.Contains("Const")) << test.object;
  }
}

}  // namespace
