#include "engine/core/script/script.h"

#include <gmock/gmock.h>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/scriptcode.h"
#include "support/filefixture.h"
#include "support/lua.h"

namespace FH50 {
namespace {

using testing::HasSubstr;
using testing::Not;

class Script : public support::FileFixture {
 protected:
  ~Script() override { EXPECT_EQ(lua_gettop(script.GetMainState()), 0); }

  std::string Eval(const std::string& expressions) { return support::EvalLua(script, expressions); }

  TAssetManager assets;
  TScript script;
};

TEST_F(Script, OpensOnlyTheLibrariesThatScriptsMayUse) {
  EXPECT_EQ(Eval("type(table), type(string), type(package), type(coroutine), type(jit), type(_SCRIPT)"),
            "table table table table table userdata");
  EXPECT_EQ(Eval("io, os, math, debug, package.preload.ffi"), "nil nil nil nil nil");
  EXPECT_FALSE(script.IsScheduled());

  SetSetting("nojit", "1");
  EXPECT_EQ(support::EvalLua(TScript(), "jit"), "nil");
}

TEST_F(Script, SupportFunctions) {
  EXPECT_EQ(Eval("select('#', toparams{}), toparams{1, 'b'}"), "0 1 b");
  script.DoLuaString("local function Sum(a, b) return a + b end  f, g = GetClosure(Sum, 1, 2), GetClosure(Sum, 30, 4)");
  EXPECT_EQ(Eval("f(), g()"), "3 34");

  script.DoLuaString("function DebugOut(text) dump = text end  DumpTable{{k = 1}}");
  EXPECT_EQ(Eval("dump"), "Dump Table: \n  1 -> \n  {\n    k -> 1\n  }\n");
  script.DoLuaString("local loop = {}  loop[1] = loop  Dumptable(loop)");
  EXPECT_THAT(Eval("dump"), HasSubstr("\n          1 -> ...\n"));
}

TEST_F(Script, ResultsStayOnTheStackAndLengthCutsTheText) {
  script.DoLuaString("return 'text', 2.5 -- and more", -1, 2);
  EXPECT_EQ(script.PopNumber(), 2.5);
  EXPECT_EQ(script.PopString(), "text");
  script.DoLuaString("x = 12345", 6);
  EXPECT_EQ(Eval("x"), "12");
}

TEST_F(Script, ErrorsAreLoggedAndAFailingHookIsSurvived) {
  script.DoLuaString("function LuaErrorMessage(text) heard = text  error('hook broke') end");
  script.DoLuaString("error('at run time')", -1, 2);
  EXPECT_THAT(Log(), HasSubstr("at run time"));
  EXPECT_THAT(Log(), HasSubstr("Too many return results? (2, FAILURE CODE 2)"));
  EXPECT_EQ(Eval("heard"), "nil");

  script.DoLuaString("not lua");
  EXPECT_THAT(Log(), HasSubstr("DoLuaString Lua Error: "));
  EXPECT_THAT(Eval("heard"), testing::EndsWith("\n\twhen parsing"));
  EXPECT_THAT(Log(), HasSubstr("hook broke"));
}

TEST_F(Script, AReturnedFunctionRunsAsACoroutineUntilItEnds) {
  script.DoLuaString("return function() for i = 1, 2 do step = i  coroutine.yield() end  step = 'done' end");
  EXPECT_EQ(Eval("step"), "1");
  EXPECT_TRUE(script.IsSuspended());
  EXPECT_TRUE(script.IsScheduled());

  EXPECT_TRUE(script.Animate());
  EXPECT_EQ(Eval("step"), "2");
  EXPECT_TRUE(script.Animate());
  EXPECT_EQ(Eval("step"), "done");
  EXPECT_FALSE(script.IsSuspended());
  EXPECT_FALSE(script.IsScheduled());
  EXPECT_EQ(script.Resume(0), 0);
}

TEST_F(Script, CallsDuringASuspensionLeaveTheCoroutineWhole) {
  script.DoLuaString("function Twice(n) return 2 * n end  return function() coroutine.yield()  resumed = true end");
  script.DoLuaString("error('meanwhile')");
  script.DoLuaString("return function() replaced = true end");
  lua_gc(script.GetMainState(), LUA_GCCOLLECT, 0);

  LuaPushGlobal(script.GetLuaState(), "Twice");
  lua_pushnumber(script.GetLuaState(), 21);
  EXPECT_EQ(script.RunFunction(1, 1), 0);
  EXPECT_EQ(script.PopNumber(), 42);

  script.Animate();
  EXPECT_EQ(Eval("resumed, replaced"), "true nil");
}

TEST_F(Script, ARunningCoroutineIsNotReplacedFromWithin) {
  BindFunction(script.GetMainState(), "Run", [&](const TString& code) { script.DoLuaString(code); });
  script.DoLuaString("return function() Run('inner = 1  return print')  coroutine.yield()  outer = 2 end");
  script.Animate();
  EXPECT_EQ(Eval("inner, outer"), "1 2");
}

TEST_F(Script, RunFileReportsEachKindOfFailure) {
  EXPECT_FALSE(script.RunFile("absent.lua"));
  EXPECT_THAT(Log(), Not(HasSubstr("absent")));

  WriteAsset("syntax.lua", "#!/usr/bin/lua\nx = = 1");
  EXPECT_FALSE(script.RunFile("syntax.lua"));
  EXPECT_THAT(Log(), HasSubstr("Lua error: syntax.lua:2:"));

  WriteAsset("fails.lua", "error('boom')");
  EXPECT_FALSE(script.RunFile("fails.lua"));
  EXPECT_THAT(Log(), HasSubstr("Lua error: fails.lua:1: boom"));
  EXPECT_THAT(Log(), HasSubstr("Failed to run script fails.lua: it raised an error (2)"));

  // A compile error goes the way of every other, so that a script can take it over.
  script.DoLuaString("function _ALERT(message) alerted = message end");
  WriteAsset("broken.lua", "y = = 2");
  EXPECT_FALSE(script.RunFile("broken.lua"));
  EXPECT_THAT(Eval("alerted"), HasSubstr("broken.lua:1:"));
}

TEST_F(Script, AFileIsParsedOnceEvenWhenNobodyHoldsItsChunk) {
  WriteAsset("count.lua", "count = (count or 0) + 1");
  EXPECT_TRUE(script.RunFile("count.lua"));
  WriteAsset("count.lua", "no longer lua");
  EXPECT_TRUE(script.RunFile("count.lua"));
  EXPECT_EQ(Eval("count"), "2");

  const auto code = TScriptCode::Compile("count.lua?option");
  ASSERT_TRUE(code);
  WriteAsset("compiled.lua", "# first line\n" + code->GetBytes().Str());
  script.DoLuaString("dofile('compiled.lua')");
  script.DoLuaString(code->GetBytes());
  EXPECT_EQ(Eval("count"), "4");
}

TEST_F(Script, TheTopLevelOfALoadedFileMayYield) {
  WriteAsset("waits.lua", "coroutine.yield()  return 'file'");
  WriteAsset("scripts/deep/module.lua", "coroutine.yield()  loads = (loads or 0) + 1  return ...");
  script.DoLuaString("return function() a = dofile('waits.lua')  b = require('deep.module') end");
  script.Animate();
  script.Animate();
  EXPECT_EQ(Eval("a, b, require('deep.module'), loads"), "file deep.module deep.module 1");
}

TEST_F(Script, LoadersExplainWhatTheyCannotFind) {
  EXPECT_EQ(Eval("loadfile()"), "nil can't open NULL filename");
  EXPECT_THAT(Eval("dofile('absent.lua')"), HasSubstr("cannot open absent.lua: "));
  script.SetPackagePath("it's/?.lua");
  EXPECT_THAT(Eval("require('absent')"), HasSubstr("no file 'it's/absent.lua'"));
  WriteAsset("it's/loop.lua", "require('loop')");
  EXPECT_THAT(Eval("require('loop')"), HasSubstr("loop or previous error"));
}

}  // namespace
}  // namespace FH50
