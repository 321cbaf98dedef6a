#include "framework/core/particles/variablemap.h"

#include <memory>
#include <utility>

mtCOperand* mtCVariableMap::Lookup(uint32_t nameHash) const {
  const auto found = variables_.find(nameHash);
  return found == variables_.end() ? nullptr : found->second.get();
}

mtCOperand* mtCVariableMap::LookupHereOrInParent(uint32_t nameHash) const {
  if (mtCOperand* own = Lookup(nameHash)) return own;
  return parent ? parent->Lookup(nameHash) : nullptr;
}

void mtCVariableMap::AddReal(uint32_t nameHash, float value) { Add(nameHash, std::make_unique<mtCOperandReal>(value)); }

void mtCVariableMap::AddVec2(uint32_t nameHash, float x, float y) {
  Add(nameHash, std::make_unique<mtCOperandVec2>(x, y));
}

void mtCVariableMap::AddColour() { Add(HashVariableName(kColourName), std::make_unique<mtCOperandColour>()); }

void mtCVariableMap::CopyFrom(const mtCVariableMap& other) {
  for (const auto& [nameHash, operand] : other.variables_) Add(nameHash, operand->Clone());
}

void mtCVariableMap::Add(uint32_t nameHash, mtCOperand::Slot operand) {
  if (mtCOperand* present = Lookup(nameHash)) {
    present->Assign(*operand);
  } else {
    variables_.emplace(nameHash, std::move(operand));
  }
}
