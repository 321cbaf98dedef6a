#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "host/system/paths.h"
#include "host/system/singleinstance.h"
#include "support/enginefixture.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Runner = support::EngineTest;

std::string StringTable(const std::string& label, const std::string& text) {
  return "<Workbook><Worksheet><Table><Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text +
         "</Data></Cell></Row></Table></Worksheet></Workbook>";
}

TEST_F(Runner, CallsTheGameInOrderAndEndsWithTheCodeOfTheQuit) {
  std::vector<std::string> calls;
  ASSERT_TRUE(
      Start({.commandLine = "-x",
             .callbacks = {.init =
                               [&](const char* commandLine) {
                                 calls.push_back(std::string("init ") + commandLine);
                                 TPlatform::Instance()->SetScreenMode(800, 600, false, false, 0);
                                 return true;
                               },
                           .frame = [&] { calls.push_back("frame"); },
                           .poll = [&](float seconds) { calls.push_back("poll " + std::to_string(seconds)); },
                           .shutdown = [&] { calls.push_back(TWindowManager::Instance() ? "shutdown" : "late"); }}}));
  EXPECT_TRUE(RunFrame(250));
  TPlatform::Quit(7);
  EXPECT_FALSE(RunFrame());
  EXPECT_EQ(Stop(), 7);
  EXPECT_THAT(calls, ElementsAre("init -x", "poll 0.250000", "frame", "shutdown"));
  EXPECT_EQ(TPlatform::Instance(), nullptr);
  EXPECT_EQ(TRendererImpl::Instance(), nullptr);
  EXPECT_EQ(GetSetting("version", "erased"), "erased");
}

TEST_F(Runner, AFailedInitStillShutsDown) {
  bool shutDown = false;
  EXPECT_FALSE(Start({.callbacks = {.init = [](const char*) { return false; }, .shutdown = [&] { shutDown = true; }}}));
  EXPECT_EQ(Stop(), 0);
  EXPECT_TRUE(shutDown);
  EXPECT_THAT(Log(), HasSubstr("qmInit returned FALSE: going to immediate shutdown."));
}

TEST_F(Runner, ASecondCopyRaisesTheFirstUnlessSeveralAreAllowed) {
  const auto first = host::SingleInstance::Claim(host::ProgramPath());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Start());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr(host::ProgramPath() + " is running already, so this copy ends"));
  EXPECT_THAT(said, HasSubstr("start each with --multiple"));
  EXPECT_EQ(TPlatform::Instance(), nullptr);
  EXPECT_EQ(Stop(), 0);
  EXPECT_TRUE(first->TakeRaiseRequest());
  EXPECT_TRUE(Start({.commandLine = "--multiple"}));
}

TEST_F(Runner, RefusesAHostThatIsNoSocketAndSaysSo) {
  ASSERT_TRUE(Start());
  Stop();
  for (const char* commandLine : {"-wnd=0", "-wnd=", "-wnd=7fff", "-wnd=zz"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Start({.commandLine = commandLine}));
    const std::string complaint = std::string(commandLine) + " names no portal host that can be reached";
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(complaint));
    EXPECT_THAT(Log(), HasSubstr("ERROR: " + complaint));
    EXPECT_EQ(Stop(), -1) << commandLine;
  }
}

TEST_F(Runner, SaysWhatIsWrongWithAMissingWorkingFolderOrSettingsFile) {
  std::filesystem::remove(WorkingFolder() / "assets/settings.xml");
  WriteAsset("strings.xml", StringTable("greeting", "Hello"));
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Start({.commandLine = "-wd=nowhere --multiple"}));
  const std::string said = testing::internal::GetCapturedStderr();
  for (const std::string& complaint :
       {"The folder of -wd=, nowhere, cannot be entered: the game runs in " + WorkingFolder().string() + ".",
        std::string("There is no assets/settings.xml: the game starts with its built-in settings.")}) {
    EXPECT_THAT(said, HasSubstr(complaint));
  }
  EXPECT_THAT(Log(), HasSubstr("ERROR: The folder of -wd=, nowhere, cannot be entered"));
  EXPECT_THAT(Log(), HasSubstr("There is no settings.xml"));
  EXPECT_EQ(host::WorkingFolder(), WorkingFolder().string());
}

TEST_F(Runner, SaysWhySettingsCannotBeRead) {
  WriteAsset("settings.xml", "<settings><a>1</a></b></settings>");
  ASSERT_TRUE(Start());
  EXPECT_THAT(Log(), HasSubstr("ERROR: settings.xml cannot be read: XML_ERROR_MISMATCHED_ELEMENT in line 1"));
}

TEST_F(Runner, RemovesTheDraftsOfCopiesThatHaveEnded) {
  ASSERT_TRUE(Start());
  Stop();
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  // Its number was a copy's, and is now another program's.
  pid_t other = 0;
  const char* arguments[] = {"sleep", "30", nullptr};
  ASSERT_EQ(posix_spawnp(&other, "sleep", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
  const std::string endedDraft = "user00.dat." + std::to_string(ended) + ".tmp";
  const std::string runningDraft = "globalValues.dat." + std::to_string(running) + ".tmp";
  const std::string otherDraft = "user01.dat." + std::to_string(other) + ".tmp";
  for (const std::string& name :
       {endedDraft, runningDraft, otherDraft, std::string("notes.1.txt"), std::string("x.y.tmp")}) {
    support::WriteFile(UserFolder() / name, "draft");
  }

  ASSERT_TRUE(Start());
  for (const pid_t process : {running, other}) {
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
  }
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / endedDraft));
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / otherDraft));
  for (const char* kept : {"notes.1.txt", "x.y.tmp"}) EXPECT_TRUE(std::filesystem::exists(UserFolder() / kept));
  EXPECT_TRUE(std::filesystem::exists(UserFolder() / runningDraft)) << "that copy is still writing it";
  EXPECT_THAT(Log(), HasSubstr("Removed " + endedDraft));
}

TEST_F(Runner, SaysWhereItLookedForMissingAssets) {
  std::filesystem::remove_all(WorkingFolder() / "assets");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Start());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("assets/settings.xml in " + WorkingFolder().string()));
  EXPECT_EQ(Stop(), 1);
}

TEST_F(Runner, TheCommandLineBecomesSettings) {
  WriteAsset("settings.xml", "<settings><a>file</a><memorymax>1</memorymax></settings>");
  const struct {
    const char* commandLine;
    std::map<const char*, const char*> settings;
  } cases[] = {
      {"options=", {{"a", "file"}, {"memorymax", "536870912"}, {"buildtag", "FernhollowGame"}, {"version", "1.0.0.0"}}},
      {"options=a=0&b=1 c=", {{"a", "0"}, {"b", "1"}, {"c", ""}}},
      {"options=a=1 x&b=2", {{"a", "1 x"}, {"b", "2"}}},
      {"options= a=1", {{"a", "file"}, {" a", "absent"}}},
      {"options=novalue --cheat", {{"novalue", "absent"}, {"cheatcode", ""}}},
      {"--cheat=ABC -url=http://x/y --stringtest",
       {{"cheatcode", "ABC"}, {"downloadurl", "http://x/y"}, {"stringtest", "1"}, {"activex", "absent"}}},
      {"--axtest", {{"activex", "1"}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.commandLine);
    Start({.commandLine = each.commandLine, .callbacks = {.init = [](const char*) { return false; }}});
    for (const auto& [key, value] : each.settings) EXPECT_EQ(GetSetting(key, "absent"), value) << key;
    Stop();
  }
}

TEST_F(Runner, KeepsItsDataBelowThePublishersFolder) {
  const struct {
    std::map<std::string, std::string> settings;
    const char* folder;
  } cases[] = {{{}, "/Quillmere/Fernhollow Application"},
               {{{"publisher", "brightKite"}, {"gamename", "Trail Warden 2"}}, "/brightKite/Trail Warden 2"},
               {{{"publisher", ""}, {"gamename", "Game"}}, "/Game"}};
  for (const auto& each : cases) {
    ASSERT_TRUE(Start({.settings = each.settings}));
    const std::string expected = host::UserDataFolder() + each.folder;
    EXPECT_EQ(GetSetting("userdata").Str(), expected);
    EXPECT_EQ(GetSetting("commondata").Str(), expected + "-common");
    EXPECT_TRUE(std::filesystem::is_directory(expected + "-common"));
    EXPECT_THAT(support::ReadFile(expected + "/logfile.txt"), HasSubstr(", version 1.0.0.0."));
    Stop();
  }
}

TEST_F(Runner, TakesItsAssetsFromAnotherWorkingFolder) {
  support::WriteFile(WorkingFolder() / "other place/assets/moved.txt", "x");
  ASSERT_TRUE(Start({.commandLine = "-wd=\"other place\" --multiple"}));
  EXPECT_TRUE(TFile::Exists("moved.txt"));
}

TEST_F(Runner, TheUsersStringTablesOverrideTheShippedOne) {
  WriteAsset("strings.xml", StringTable("greeting", "Hello"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(TPlatform::Instance()->GetStringTable()->GetString("greeting"), "Hello");
  EXPECT_TRUE(TWindowManager::Instance()->TranslatesLabels());
  Stop();
  support::WriteFile(UserFolder() / "strings_extra.xml", StringTable("greeting", "Howdy"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(TPlatform::Instance()->GetStringTable()->GetString("greeting"), "Howdy");
}

}  // namespace
}  // namespace FH50
