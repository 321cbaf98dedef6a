#pragma once

#include <memory>
#include <string>

#include "framework/core/particles/operator.h"

/// Builds a chain from words: keywords, "=name", numbers ("2", "1,5", "1,1,1,1"), "$variable" and "'word".
std::unique_ptr<mtCOperator> BuildChain(const std::string& words, mtCParticleEmitter* emitter = nullptr);

/// The chain that gives a variable the value of `words`.
std::unique_ptr<mtCOperator> BuildAssignment(const std::string& variable, const std::string& words);
