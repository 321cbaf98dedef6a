#include "engine/core/script/scriptwatch.h"

#include <gmock/gmock.h>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/script.h"
#include "support/filefixture.h"
#include "support/longscripts.h"
#include "support/lua.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
using testing::Not;

class ScriptWatch : public support::FileFixture {
 protected:
  support::SteppedClock clock;
  TAssetManager assets;
  TScriptWatch watch;
  support::StepThroughLongScripts stepper{clock};
};

TEST_F(ScriptWatch, AScriptThatNeverReturnsIsStoppedAndNamed) {
  struct Case {
    const char* file;
    const char* source;
    const char* place;
  };
  const Case cases[] = {
      {"top.lua", "x = 1\nwhile true do end", "top.lua:2"},
      {"update.lua", "function Update()\n  repeat until false\nend\nUpdate()", "update.lua:2"},
      // The interpreter would compile this loop, and compiled code never looks at the watch.
      {"compiled.lua", "jit.on()\nlocal n = 0\nwhile true do n = n + 1 end", "compiled.lua:3"},
      {"catches.lua", "while true do\n  pcall(function() while true do end end)\nend", "catches.lua:"},
      {"inner.lua", "coroutine.wrap(function()\n  while true do end\nend)()", "inner.lua:2"},
  };
  for (const Case& hang : cases) {
    SCOPED_TRACE(hang.file);
    TScript script;
    WriteAsset(hang.file, hang.source);
    const uint64_t stoppedBefore = CountStoppedScriptRuns();
    EXPECT_FALSE(script.RunFile(hang.file));
    EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
    EXPECT_THAT(Log(), HasSubstr(std::string("ERROR: ") + hang.place));
    EXPECT_THAT(Log(), HasSubstr("has run for 3 seconds without returning, and is stopped."));
    // The state is whole, and the next call is not stopped.
    EXPECT_EQ(support::EvalLua(script, "1 + 1"), "2");
    script.DoLuaString("y = 0  for i = 1, 100000 do y = y + i end");
    EXPECT_EQ(support::EvalLua(script, "y"), "5000050000");
    EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
  }
}

TEST_F(ScriptWatch, ACoroutineThatNeverYieldsIsStoppedWhenResumed) {
  TScript script;
  WriteAsset("waits.lua", "return function()\n  coroutine.yield()\n  while true do end\nend");
  EXPECT_TRUE(script.RunFile("waits.lua"));
  EXPECT_TRUE(script.IsSuspended());
  script.Animate();
  EXPECT_FALSE(script.IsSuspended());
  EXPECT_THAT(Log(), HasSubstr("ERROR: waits.lua:3 has run for 3 seconds without returning"));
}

TEST_F(ScriptWatch, ACallThatSpendsItsTimeInTheEngineIsNotStopped) {
  TScript script;
  BindFunction(script.GetMainState(), "SlowWork", [this] {
    clock.Advance(10000);
    // Long enough for the watch to look several times.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  });
  const uint64_t stoppedBefore = CountStoppedScriptRuns();
  script.DoLuaString("SlowWork()  done = 0  for i = 1, 10000 do done = done + 1 end");
  EXPECT_EQ(support::EvalLua(script, "done"), "10000");
  EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore);
  EXPECT_THAT(Log(), Not(HasSubstr("stopped")));
}

}  // namespace
}  // namespace FH50
