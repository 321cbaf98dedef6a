#include "engine/core/particles/particlecompiler.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/base/format.h"
#include "engine/core/math/convert.h"
#include "engine/core/particles/particlefunctions.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luastack.h"
#include "engine/core/script/script.h"

namespace embedded {
extern const std::string_view kParticleLibrary;
}

namespace FH50 {
namespace {

constexpr char kMemberMetatable[] = "ParticleMemberMT";

/// Stops a value that contains itself before it overruns the stack.
constexpr int kDeepestValue = 200;

struct Command {
  const char* name;
  std::unique_ptr<TParticleFunction> (*create)();
};

template <typename Function>
std::unique_ptr<TParticleFunction> Create() {
  return std::make_unique<Function>();
}

/// The commands that the library's operators and methods build.
constexpr Command kOperators[] = {
    {"assign", Create<FAssign>},
    {"lt", Create<FLt>},
    {"le", Create<FLe>},
    {"add", Create<FAdd>},
    {"unm", Create<FUnm>},
    {"mul", Create<FMul>},
    {"div", Create<FDiv>},
    {"sub", Create<FSub>},
    {"index", Create<FIndex>},
    {"vindex", Create<FVIndex>},
    {"newindex", Create<FNewIndex>},
};

/// The commands that scripts call by name.
constexpr Command kValueFunctions[] = {
    {"fTimeScale", Create<FTimeScale>},
    {"fAge", Create<FAge>},
    {"fPick", Create<FPick>},
    {"fSelect", Create<FSelect>},
    {"fFade", Create<FFade>},
    {"fHsl", Create<FHSL>},
    {"fOpenCycle", Create<FOpenCycle>},
    {"fClosedCycle", Create<FClosedCycle>},
    {"fAlpha", Create<FAlpha>},
    {"fDebug", Create<FDebug>},
    {"fDistance", Create<FDistance>},
    {"f2dRadius", Create<F2dRadius>},
    {"f2dRotation", Create<F2dRotation>},
    {"fVec", Create<FVec>},
    {"fRange", Create<FRange>},
    {"fExpire", Create<FExpire>},
    {"fLess", Create<FLt>},
    {"fLessEqual", Create<FLe>},
};

/// Null for an unknown command.
std::unique_ptr<TParticleFunction> CreateFunction(const TString& name) {
  for (const std::span<const Command> commands : {std::span<const Command>(kOperators), {kValueFunctions}}) {
    for (const Command& command : commands) {
      if (name == command.name) return command.create();
    }
  }
  return nullptr;
}

/// Null for a width that no vector has.
std::unique_ptr<TParticleFunction> CreatePush(std::span<const float> floats) {
  switch (floats.size()) {
    case 1: return std::make_unique<FPush<1>>(floats.data());
    case 2: return std::make_unique<FPush<2>>(floats.data());
    case 3: return std::make_unique<FPush<3>>(floats.data());
    case 4: return std::make_unique<FPush<4>>(floats.data());
    default: return nullptr;
  }
}

void DefineValueFunctions(TScript& script) {
  TString source;
  for (const Command& command : kValueFunctions) {
    source +=
        TStringFormat::Format("function %s(...) return CreateValue('%s',{...}); end\n", command.name, command.name);
  }
  script.RunLibrary(source.View(), "value functions");
}

/// The elements of the table at `index` up to the first that is no number.
std::vector<float> LeadingNumbers(lua_State* state, int index) {
  std::vector<float> numbers;
  while (numbers.size() < lua_objlen(state, index)) {
    const LuaStackGuard guard(state);
    lua_rawgeti(state, index, static_cast<int>(numbers.size()) + 1);
    if (!lua_isnumber(state, -1)) break;
    numbers.push_back(LuaValue<float>::Read(state, -1));
  }
  return numbers;
}

/// Makes one step of the three that end nearly every statement: the push of a member's base, that of its size, and the
/// assignment.
void FuseAssignment(TParticleProgram& program) {
  constexpr size_t kSteps = 3;
  if (program.size() < kSteps || program.back().argCount != 3) return;
  const auto steps = std::span(program).last(kSteps);
  const auto* base = dynamic_cast<const FPush<1>*>(steps[0].function.get());
  if (!base || !dynamic_cast<const FPush<1>*>(steps[1].function.get()) || !ClassCast<FAssign>(steps[2].function.get()))
    return;
  steps[0] = {std::make_unique<FAssignTo>(TruncateToInt(base->GetValue()[0])), 1};
  program.resize(program.size() - kSteps + 1);
}

/// Counts a level of nesting for as long as it lives, which a Lua error may cut short.
class Nesting {
 public:
  explicit Nesting(int& depth) : depth_(++depth) {}
  ~Nesting() { --depth_; }

 private:
  int& depth_;
};

}  // namespace

void PushParticleMember(lua_State* state, TParticleMember member) {
  new (lua_newuserdata(state, sizeof(member))) TParticleMember(member);
  lua_getfield(state, LUA_REGISTRYINDEX, kMemberMetatable);
  lua_setmetatable(state, -2);
}

std::optional<TParticleMember> ToParticleMember(lua_State* state, int index) {
  const void* member = luaL_testudata(state, index, kMemberMetatable);
  if (!member || lua_objlen(state, index) != sizeof(TParticleMember)) return std::nullopt;
  return *static_cast<const TParticleMember*>(member);
}

void TParticleCompiler::InstallLibrary(TScript& script) {
  luaL_newmetatable(script.GetMainState(), kMemberMetatable);
  LuaPopIntoGlobal(script.GetMainState(), kMemberMetatable);
  DefineValueFunctions(script);
  script.RunLibrary(embedded::kParticleLibrary, "particles.lua");
}

std::optional<int> TParticleCompiler::CompileParam(lua_State* state) {
  if (lua_istable(state, 1)) return CompileTable(state);
  if (lua_isnumber(state, 1)) return Append(CreatePush(std::array{LuaValue<float>::Read(state, 1)}));
  if (const auto member = ToParticleMember(state, 1)) return Append(std::make_unique<FGetParticleParam>(*member));
  return 0;
}

std::optional<int> TParticleCompiler::CompileTable(lua_State* state) {
  lua_getfield(state, 1, "cmd");
  if (const TString command = LuaToStr(state, -1); command.HasText()) {
    lua_getfield(state, 1, "params");
    return CompileCommand(state, command, lua_gettop(state));
  }

  const std::vector<float> numbers = LeadingNumbers(state, 1);
  if (!lua_isnil(state, -1) || numbers.size() < lua_objlen(state, 1)) return CompileCommand(state, "fVec", 1);
  std::unique_ptr<TParticleFunction> push = CreatePush(numbers);
  if (!push) return std::nullopt;
  return Append(std::move(push));
}

int TParticleCompiler::CompileCommand(lua_State* state, const TString& command, int argumentsIndex) {
  const Nesting nesting(depth_);
  if (depth_ > kDeepestValue) luaL_error(state, "a particle value is nested more than %d deep", kDeepestValue);

  LuaPushGlobal(state, "CompileParameters");
  lua_pushvalue(state, argumentsIndex);
  lua_call(state, 1, 1);

  std::vector<uint8_t> widths(lua_objlen(state, argumentsIndex));
  for (size_t i = 0; i < widths.size() && lua_istable(state, -1); ++i) {
    const LuaStackGuard guard(state);
    lua_rawgeti(state, -1, static_cast<int>(i) + 1);
    widths[i] = static_cast<uint8_t>(LuaValue<int>::Read(state, -1));
  }
  if (auto function = CreateFunction(command)) return Append(std::move(function), widths);

  // The arguments must not pass for the command's result, so a program stops here: no stack has this many entries.
  pending_.push_back({nullptr, SIZE_MAX});
  LuaPushGlobal(state, "_ALERT");
  LuaPushStr(state, TStringFormat::Format("Type not found: %s", command));
  lua_call(state, 1, 0);
  return 0;
}

int TParticleCompiler::Append(std::unique_ptr<TParticleFunction> function, std::span<const uint8_t> argumentWidths) {
  pending_.push_back({std::move(function), argumentWidths.size()});
  return pending_.back().function->ResultWidth(argumentWidths);
}

void TParticleCompiler::AccumulateInto(TParticleProgram& program) {
  FuseAssignment(pending_);
  std::move(pending_.begin(), pending_.end(), std::back_inserter(program));
  pending_.clear();
}

}  // namespace FH50
