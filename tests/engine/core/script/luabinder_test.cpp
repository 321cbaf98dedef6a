#include "engine/core/script/luabinder.h"

#include <gtest/gtest.h>

#include "engine/core/script/luatable.h"
#include "support/lua.h"

namespace FH50 {
namespace {

using support::EvalLua;

struct Counter {
  void Add(int amount) { total += static_cast<uint32_t>(amount); }
  uint32_t Total() const { return total; }

  uint32_t total = 0;
};

TEST(LuaBinder, ConvertsArgumentsAndResults) {
  TScript script;
  lua_State* state = script.GetMainState();
  BindFunction(state, "Text", [](const TString& text) { return text; });
  BindFunction(state, "Whole", [](int whole) { return whole; });
  BindFunction(state, "Real", [](float real) { return real; });
  BindFunction(state, "SecondFlag", [](bool, bool flag) { return flag; });

  const std::pair<const char*, const char*> cases[] = {
      {"Text('Zoë'), Whole(3.9), Real(0.5), SecondFlag(false, 0)", "Zoë 3 0.5 true"},
      {"Text(12), Whole('-3.9'), Real('x'), SecondFlag(true, false)", "12 -3 0 false"},
      {"Text({}), Whole(1e300)", " 2147483647"},
      {"Text(), Whole(), Real(), SecondFlag(true)", " 0 0 false"},
  };
  for (const auto& [call, results] : cases) EXPECT_EQ(EvalLua(script, call), results) << call;
}

TEST(LuaBinder, BindsMethodsAndRawFunctions) {
  TScript script;
  Counter counter;
  BindMethod(script.GetMainState(), "Add", &counter, &Counter::Add);
  BindMethod(script.GetMainState(), "Total", &counter, &Counter::Total);
  BindFunction(script.GetMainState(), "Same", [](lua_State* state) { return lua_gettop(state); });
  EXPECT_EQ(EvalLua(script, "select('#', Add(-1)), Total(), Same(1, nil, 'c')"), "0 4294967295 1 nil c");
}

TEST(LuaBinder, ReleasesWhatAReplacedFunctionHeld) {
  TScript script;
  const auto held = std::make_shared<int>();
  BindFunction(script.GetMainState(), "Holder", [held] {});
  script.DoLuaString("Holder = nil  collectgarbage()");
  EXPECT_EQ(held.use_count(), 1);
}

TEST(LuaBinder, ATableArgumentLivesUntilTheScriptIsNextEntered) {
  TScript script;
  TLuaTable* argument = nullptr;
  BindFunction(script.GetMainState(), "Keep", [&](TLuaTable* table) { argument = table; });
  script.DoLuaString(R"(weak = setmetatable({{n = 7}}, {__mode = 'v'})
                        coroutine.wrap(function() Keep(weak[1]) end)())");
  lua_gc(script.GetMainState(), LUA_GCCOLLECT, 0);
  EXPECT_EQ(argument->GetNumber("n"), 7);
  script.DoLuaString("collectgarbage()  Keep()");
  EXPECT_EQ(EvalLua(script, "weak[1]"), "nil");
  EXPECT_EQ(argument->GetNumber("n", -1), -1);
}

TEST(LuaTable, ReadsFieldsWithDefaults) {
  TScript script;
  script.DoLuaString(R"(t = setmetatable({'12', 3.5, {0.25, 0.5, 0.75}, name = 'fox'}, {
    __index = function(_, key) if key == 'inherited' then return 9 elseif key == 'fails' then error('no') end end}))");
  const auto table = script.GetGlobalTable("t");
  const TColor fallback(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(table->GetNumber(1), 12);
  EXPECT_EQ(table->GetString(2), "3.5");
  EXPECT_EQ(table->GetNumber("name", 5), 0);
  EXPECT_EQ(table->GetNumber("inherited"), 9);
  EXPECT_EQ(table->GetString("fails", "default"), "default");
  EXPECT_EQ(table->GetColor(3, fallback), TColor(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(table->GetColor(2, fallback), fallback);

  TLuaTable(*table).ClearField("name");
  EXPECT_EQ(table->GetString("name", "cleared"), "cleared");
  EXPECT_FALSE(script.GetGlobalTable("print"));
  EXPECT_EQ(lua_gettop(script.GetMainState()), 0);
}

TEST(LuaTable, MayOutliveItsScript) {
  const auto table = TScript().GetGlobalTable("string");
  EXPECT_FALSE(table->IsValid());
}

}  // namespace
}  // namespace FH50
