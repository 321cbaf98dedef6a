#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/particles/particlefunction.h"

namespace FH50 {

struct TParticleInstruction {
  std::unique_ptr<TParticleFunction> function;
  size_t argCount = 0;
};

/// In postfix order: the instructions of an argument come before the instruction that takes it.
using TParticleProgram = std::vector<TParticleInstruction>;

/// Runs a program over one particle, up to the first instruction that fails.
inline void RunProgram(const TParticleProgram& program, TParticleState& particle, TParticleEvalContext& context) {
  context.Clear();
  for (const TParticleInstruction& instruction : program) {
    if (!context.BindArguments(instruction.argCount) || !instruction.function->Evaluate(particle, context)) return;
  }
}

}  // namespace FH50
