#include "engine/core/script/scriptwatch.h"

#include <gmock/gmock.h>

#include <optional>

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
  std::optional<support::StepThroughLongScripts> stepper{std::in_place, clock};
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

TEST_F(ScriptWatch, ACallThatHoldsTheGameOutsideLuaIsNamed) {
  TScript script;
  BindFunction(script.GetMainState(), "Search", [this] {
    // As a built-in search that backtracks for ever would, until the watch has named it.
    for (int polls = 0; polls < 5000 && Log().find("has held the game") == std::string::npos; ++polls) {
      clock.Advance(100);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  WriteAsset("search.lua", "x = 1\nlocal function Find()\n  Search()\nend\nFind()");
  EXPECT_TRUE(script.RunFile("search.lua"));
  EXPECT_THAT(Log(),
              HasSubstr("ERROR: search.lua has held the game for 4 seconds, in a built-in function or the engine"));
}

// What a script takes of the memory and of the stack is bounded, and passing the bound is named where it happens.
TEST_F(ScriptWatch, AScriptThatPassesItsMemoryOrItsStackIsNamedWithItsLine) {
  // Filling the memory takes real time, and none of it is a script that never returns.
  stepper.reset();
  struct Case {
    const char* file;
    const char* source;
    const char* named;
  };
  const Case cases[] = {
      {"grows.lua", "local s = string.rep('x', 2^20)\nlocal t = {}\nfor i = 1, 1000 do t[i] = s .. i end",
       "ERROR: grows.lua:3: the script runs out of memory: a script may have 256 MiB"},
      {"once.lua", "x = 1\nlocal s = string.rep('ab', 2^30)", "ERROR: once.lua: the script runs out of memory"},
      {"recurses.lua", "local function f(n)\n  return f(n + 1) + 1\nend\nf(1)",
       "Lua error: recurses.lua:2: stack overflow"},
      // Each call goes through the built-in function, which takes the machine's stack and never Lua's.
      {"through.lua", "local function g()\n  return (string.gsub('a', 'a', g))\nend\ng()",
       "Lua error: through.lua:2: stack overflow"},
  };
  for (const Case& limit : cases) {
    SCOPED_TRACE(limit.file);
    TScript script;
    WriteAsset(limit.file, limit.source);
    EXPECT_FALSE(script.RunFile(limit.file));
    EXPECT_THAT(Log(), HasSubstr(limit.named));
    // The state is whole, and what the failed call held is given back.
    script.DoLuaString("y = #string.rep('y', 2^26)");
    EXPECT_EQ(support::EvalLua(script, "y"), "67108864");
  }
}

// A built-in call that takes seconds and then returns would hold the game again at each call: the rest of the run is
// stopped at its next look at the watch, however few instructions it has run.
TEST_F(ScriptWatch, ASlowBuiltInCallThatReturnsIsStoppedAtTheNextLook) {
  TScript script;
  BindFunction(script.GetMainState(), "SlowWork", [this] {
    clock.Advance(10000);
    // Long enough for the watch to look several times.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  });
  WriteAsset("slow.lua", "SlowWork()\ndone = 0\nfor i = 1, 10000 do done = done + 1 end");
  const uint64_t stoppedBefore = CountStoppedScriptRuns();
  EXPECT_FALSE(script.RunFile("slow.lua"));
  EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
  EXPECT_NE(support::EvalLua(script, "done"), "10000");
  EXPECT_THAT(Log(), HasSubstr("ERROR: slow.lua:3 has run for 3 seconds without returning, and is stopped."));
}

// A finaliser is a script that the engine enters by collecting garbage or by closing a state, outside any call: it is
// watched all the same, and named by what entered it.
TEST_F(ScriptWatch, AFinaliserThatHoldsTheGameIsNamedByWhatRanIt) {
  struct Case {
    bool closes;
    const char* file;  ///< What made the object; a text of the engine's where it is null.
    const char* named;
  };
  const Case cases[] = {
      {false, nullptr,
       "ERROR: A finaliser (__gc) that runs as a script's garbage is collected has held the game for 4 seconds"},
      {true, nullptr, "ERROR: A finaliser (__gc) that runs as a script closes has held the game for 4 seconds"},
      {false, "litter.lua",
       "ERROR: A finaliser (__gc) that runs as the garbage of litter.lua is collected has held the game for 4 "
       "seconds"},
      {true, "litter.lua",
       "ERROR: A finaliser (__gc) that runs as the script of litter.lua closes has held the game for 4 seconds"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.named);
    {
      TScript script;
      BindFunction(script.GetMainState(), "Search", [this, &entry] {
        for (int polls = 0; polls < 5000 && Log().find(entry.named) == std::string::npos; ++polls) {
          clock.Advance(100);
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      });
      const char* litter = "local p = newproxy(true)\ngetmetatable(p).__gc = function() Search() end\np = nil";
      if (entry.file) {
        WriteAsset(entry.file, litter);
        ASSERT_TRUE(script.RunFile(entry.file));
      } else {
        script.DoLuaString(litter);
      }
      if (!entry.closes) CollectScriptGarbage(script.GetMainState());
    }
    EXPECT_THAT(Log(), HasSubstr(entry.named));
  }
}

}  // namespace
}  // namespace FH50
