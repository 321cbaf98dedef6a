#include "framework/core/particles/operand.h"

#include <cmath>

#include "framework/core/particles/operator.h"
#include "framework/core/particles/variablemap.h"
#include "framework/core/random.h"
#include "framework/platform/texthash.h"

namespace {

constexpr float kHundredths = 100.0f;

const mtCOperandReal* AsReal(const mtCOperand& operand) { return dynamic_cast<const mtCOperandReal*>(&operand); }
const mtCOperandVec2* AsVector(const mtCOperand& operand) { return dynamic_cast<const mtCOperandVec2*>(&operand); }
const mtCOperandColour* AsColour(const mtCOperand& operand) { return dynamic_cast<const mtCOperandColour*>(&operand); }

/// Overwrites the slot's operand in place where it can, since others may point at it.
template <typename Kind>
void Store(mtCOperand::Slot& result, const Kind& value) {
  if (dynamic_cast<Kind*>(result.get())) {
    result->Assign(value);
  } else {
    result = value.Clone();
  }
}

void StoreReal(mtCOperand::Slot& result, float value) { Store(result, mtCOperandReal(value)); }
void StoreVector(mtCOperand::Slot& result, float x, float y) { Store(result, mtCOperandVec2(x, y)); }

float Interpolate(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

uint32_t HashVariableName(const TString& name) { return HashBytes(name.View()); }

float RandomRangeHundredths(float a, float b) {
  const bool descending = b < a;
  const auto steps = FH50::SaturateTo<uint32_t>(descending ? a * kHundredths - b * kHundredths : (b - a) * kHundredths);
  if (steps == 0) return a;
  return (descending ? b : a) + static_cast<float>(GameRandomGenerator::DrawBelow(steps)) / kHundredths;
}

void mtCOperandReal::Add(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) {
    StoreReal(result, value_ + real->value_);
  } else if (const auto* vector = AsVector(other)) {
    StoreReal(result, value_ + vector->GetX());
  }
}

void mtCOperandReal::Subtract(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) {
    StoreReal(result, value_ - real->value_);
  } else if (const auto* vector = AsVector(other)) {
    StoreReal(result, value_ - vector->GetX());
  }
}

void mtCOperandReal::Multiply(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) {
    StoreReal(result, value_ * real->value_);
  } else if (const auto* vector = AsVector(other)) {
    vector->Multiply(*this, result);
  }
}

void mtCOperandReal::Divide(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) StoreReal(result, value_ / real->value_);
}

void mtCOperandReal::Greater(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) StoreReal(result, value_ > real->value_ ? 1.0f : 0.0f);
}

void mtCOperandReal::RandomRange(const mtCOperand& other, Slot& result) const {
  if (const auto* real = AsReal(other)) StoreReal(result, RandomRangeHundredths(real->value_, value_));
}

void mtCOperandReal::Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& /*scope*/) const {
  if (const auto* real = AsReal(other)) StoreReal(result, Interpolate(value_, real->value_, t));
}

void mtCOperandReal::ToDirection(Slot& result) const { StoreVector(result, std::cos(value_), std::sin(value_)); }

void mtCOperandReal::Assign(const mtCOperand& other) {
  if (const auto* real = AsReal(other)) value_ = real->value_;
}

void mtCOperandVec2::Add(const mtCOperand& other, Slot& result) const {
  if (const auto* vector = AsVector(other)) {
    StoreVector(result, x_ + vector->x_, y_ + vector->y_);
  } else if (AsReal(other)) {
    StoreVector(result, x_ + other.GetValue(), y_ + other.GetValue());
  }
}

void mtCOperandVec2::Subtract(const mtCOperand& other, Slot& result) const {
  if (const auto* vector = AsVector(other)) {
    StoreVector(result, x_ - vector->x_, y_ - vector->y_);
  } else if (AsReal(other)) {
    StoreVector(result, x_ - other.GetValue(), y_ - other.GetValue());
  }
}

void mtCOperandVec2::Multiply(const mtCOperand& other, Slot& result) const {
  if (AsReal(other)) StoreVector(result, x_ * other.GetValue(), y_ * other.GetValue());
}

void mtCOperandVec2::Divide(const mtCOperand& other, Slot& result) const {
  if (AsReal(other)) StoreVector(result, x_ / other.GetValue(), y_ / other.GetValue());
}

void mtCOperandVec2::RandomRange(const mtCOperand& other, Slot& result) const {
  const auto* vector = AsVector(other);
  if (!vector) return;
  // Named, so that x is drawn before y with every compiler and a replay repeats.
  const float x = RandomRangeHundredths(vector->x_, x_);
  const float y = RandomRangeHundredths(vector->y_, y_);
  StoreVector(result, x, y);
}

void mtCOperandVec2::Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& /*scope*/) const {
  if (const auto* to = AsVector(other)) StoreVector(result, Interpolate(x_, to->x_, t), Interpolate(y_, to->y_, t));
}

void mtCOperandVec2::Assign(const mtCOperand& other) {
  if (const auto* vector = AsVector(other)) *this = *vector;
}

mtCOperandColour::mtCOperandColour(const Channels& channels) {
  for (size_t index = 0; index < channels.size(); ++index) StoreReal(components_[index], channels[index]);
}

mtCOperandColour::mtCOperandColour(Slot red, Slot green, Slot blue, Slot alpha)
    : components_{std::move(red), std::move(green), std::move(blue), std::move(alpha)} {}

mtCOperandColour::Channels mtCOperandColour::GetChannels(mtCVariableMap& scope) const {
  Channels channels = {};
  for (size_t index = 0; index < channels.size(); ++index) {
    if (const mtCOperand* value = components_[index]->Evaluate(scope)) channels[index] = value->GetValue();
  }
  return channels;
}

void mtCOperandColour::Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& scope) const {
  const auto* colour = AsColour(other);
  if (!colour) return;
  Channels mixed = GetChannels(scope);
  const Channels to = colour->GetChannels(scope);
  for (size_t index = 0; index < mixed.size(); ++index) mixed[index] = Interpolate(mixed[index], to[index], t);
  Store(result, mtCOperandColour(mixed));
}

void mtCOperandColour::Assign(const mtCOperand& other) {
  const auto* colour = AsColour(other);
  if (!colour) return;
  for (size_t index = 0; index < components_.size(); ++index) components_[index] = colour->components_[index]->Clone();
}

mtCOperand::Slot mtCOperandColour::Clone() const {
  auto clone = std::make_unique<mtCOperandColour>();
  clone->Assign(*this);
  return clone;
}

mtCOperand* mtCOperandVariable::Evaluate(mtCVariableMap& scope) {
  if (definition_) return definition_->EvaluateToValue(scope);
  if (mtCOperand* held = scope.LookupHereOrInParent(nameHash_)) return held;
  if (scope.parent || nameHash_ != HashBytes(kElapsedTimeName)) return nullptr;
  elapsedTime_.SetValue(static_cast<float>(scope.elapsedMs));
  return &elapsedTime_;
}
