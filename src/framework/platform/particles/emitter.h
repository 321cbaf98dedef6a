#pragma once

#include <array>

#include "engine/core/particles/particlefunction.h"
#include "framework/platform/types.h"

/// A vector that a particle script reads like any other value. It is the same for every particle.
class TEmitterVector : public FH50::TParticleFunction {
 public:
  void Set(const TVec2& value) { value_ = {value.x, value.y}; }

  uint8_t ResultWidth(std::span<const uint8_t> /*argumentWidths*/) const override { return kWidth; }
  bool Evaluate(FH50::TParticleState& /*particle*/, FH50::TParticleEvalContext& context) override {
    return context.Push(value_);
  }

 protected:
  explicit TEmitterVector(const TVec2& value) { Set(value); }

 private:
  static constexpr uint8_t kWidth = 2;

  std::array<float, kWidth> value_{};
};

/// Where the effect's sprite was last drawn, in display pixels.
class TEmitterLocus final : public TEmitterVector {
 public:
  FH50_CLASS(TEmitterLocus, FH50::TParticleFunction);

  TEmitterLocus() : TEmitterVector({400.0f, 300.0f}) {}
};

/// The sprite's upward direction, which turns and stretches with it.
class TEmitterUp final : public TEmitterVector {
 public:
  FH50_CLASS(TEmitterUp, FH50::TParticleFunction);

  TEmitterUp() : TEmitterVector({0.0f, -1.0f}) {}
};
