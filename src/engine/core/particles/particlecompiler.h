#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/particles/particleprogram.h"

struct lua_State;

namespace FH50 {

class TScript;

void PushParticleMember(lua_State* state, TParticleMember member);
/// Nothing when the value on the stack is no member.
std::optional<TParticleMember> ToParticleMember(lua_State* state, int index);

/// Turns the values that a script builds with particles.lua into instructions.
class TParticleCompiler {
 public:
  /// Gives a new Lua state what scripts write values with: the members' metatable, the value functions and the library.
  /// The library calls "CompileParam" and the other functions of the particle system.
  static void InstallLibrary(TScript& script);

  /// Appends the instructions of the value at stack index 1 to the pending ones and returns its width; nothing for a
  /// table of numbers that is no vector. May raise a Lua error.
  std::optional<int> CompileParam(lua_State* state);

  /// Moves the pending instructions to the end of a program.
  void AccumulateInto(TParticleProgram& program);
  void Reset() { pending_.clear(); }

 private:
  std::optional<int> CompileTable(lua_State* state);
  int CompileCommand(lua_State* state, const TString& command, int argumentsIndex);
  int Append(std::unique_ptr<TParticleFunction> function, std::span<const uint8_t> argumentWidths = {});

  TParticleProgram pending_;
  int depth_ = 0;
};

}  // namespace FH50
