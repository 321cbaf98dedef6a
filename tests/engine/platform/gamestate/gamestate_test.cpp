#include "engine/platform/gamestate/gamestate.h"

#include <gmock/gmock.h>

#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "support/enginefixture.h"

namespace FH50 {
namespace {

using testing::ElementsAre;

/// Consumes the state of its own name, signs every answer and holds one restart request.
class Watcher final : public TGameStateHandler {
 public:
  Watcher(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  ~Watcher() override { calls_.push_back(name_ + (IsShutDown() ? " gone" : " gone without a shutdown")); }

  bool StateChanged(const char* name, const char* value) override {
    calls_.push_back(name_ + " saw " + name + "=" + value);
    return name == name_;
  }
  const char* Query(const char*, const char* value) override { return (answer_ = value + name_).c_str(); }
  bool QueryRestartMode() override { return std::exchange(wantsRestart_, false); }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
  std::string answer_;
  bool wantsRestart_ = true;
};

class GameState : public support::EngineTest {
 protected:
  void InstallModule(const std::string& kind, const std::string& name) {
    WriteAsset(name, support::ReadFile(support::BuildPath("bin/" + kind + "_module.so")));
  }
  std::string ModuleCalls() const { return support::ReadFile(WorkingFolder() / "module.txt"); }
};

TEST_F(GameState, HandlersAreAskedInTurn) {
  EXPECT_EQ(TGameState::Instance(), nullptr);
  ASSERT_TRUE(Start());
  std::vector<std::string> calls;
  TGameState::AddModule(std::make_unique<Watcher>("a", calls));
  TGameState::AddModule(std::make_unique<Watcher>("b", calls));
  TGameState& state = *TGameState::Instance();

  state.SetValue("level", 3);
  state.SetValue("a", "x");
  EXPECT_EQ(state.GetState("a"), "xab");
  EXPECT_EQ(state.GetState("never set"), "ab");
  const std::vector<bool> restarts{state.QueryRestartMode(), state.QueryRestartMode(), state.QueryRestartMode()};
  EXPECT_THAT(restarts, ElementsAre(true, true, false));
  Stop();
  EXPECT_THAT(calls, ElementsAre("a saw level=3", "b saw level=3", "a saw a=x", "a gone", "b gone"));
}

TEST_F(GameState, ScriptsSetCountAndReadStates) {
  ASSERT_TRUE(Start());
  TWindowManager::Instance()->GetScript()->DoLuaString(R"(
    _SetState("old", 41)  _SetState("++old", "ignored")  _SetState("++new")
    local before = QueryMuteGame()
    _SetState("mute", 1)
    _SetState("result", GetState("old") .. " " .. GetState("new") .. (before and " muted" or " loud") ..
                        (QueryMuteGame() and " muted" or " loud") .. (QueryJumpToMenu() and " menu" or "")))");
  EXPECT_EQ(TGameState::Instance()->GetState("result"), "42 1 loud muted");
}

TEST_F(GameState, AModuleHearsTheStartUpStatesAndIsReleasedThroughItsExport) {
  InstallModule("working", "Portal.QMMOD");
  ASSERT_TRUE(Start());
  EXPECT_EQ(TGameState::Instance()->GetState("answer"), "from the module");
  EXPECT_TRUE(TGameState::Instance()->QueryJumpToMenu());
  Stop();
  EXPECT_EQ(ModuleCalls(), "CreateHandler cmdline commondatadir userdatadir DestroyHandler ");
}

TEST_F(GameState, UnsuitableModulesArePassedOver) {
  InstallModule("working", "glimmer.qmmod");
  InstallModule("working", "folder/deep.qmmod");
  InstallModule("incomplete", "incomplete.qmmod");
  InstallModule("refusing", "refusing.qmmod");
  WriteAsset("damaged.qmmod", "not a library");
  ASSERT_TRUE(Start());
  EXPECT_EQ(TGameState::Instance()->GetState("answer"), "");
  Stop();
  EXPECT_EQ(ModuleCalls(), "CreateHandler ");
}

}  // namespace
}  // namespace FH50
