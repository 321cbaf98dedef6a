#pragma once

#include <cstdint>
#include <map>

#include "framework/core/particles/operand.h"

class mtCParticle;

/// A scope of the particle language: variables by the hash of their name. Each particle has one, whose parent is that
/// of its emitter.
class mtCVariableMap {
 public:
  static constexpr const char* kColourName = "pColor";

  /// In this scope only; null when it is absent.
  mtCOperand* Lookup(uint32_t nameHash) const;
  /// Here, or else in the parent scope. The parent's parent is not searched.
  mtCOperand* LookupHereOrInParent(uint32_t nameHash) const;

  /// A name that is present keeps its operand, which takes the new value.
  void AddReal(uint32_t nameHash, float value = 0.0f);
  void AddVec2(uint32_t nameHash, float x = 0.0f, float y = 0.0f);
  /// Adds white as "pColor".
  void AddColour();

  void Clear() { variables_.clear(); }
  /// Stores a clone of each of the other scope's variables.
  void CopyFrom(const mtCVariableMap& other);

  mtCVariableMap* parent = nullptr;
  mtCParticle* owner = nullptr;  ///< The particle that "fExpire" ends.
  uint32_t elapsedMs = 0;
  bool emitting = true;  ///< Whether "CreateParticles" may create.

 private:
  void Add(uint32_t nameHash, mtCOperand::Slot operand);

  std::map<uint32_t, mtCOperand::Slot> variables_;
};
