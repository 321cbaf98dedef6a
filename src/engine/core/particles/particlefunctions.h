#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/particles/particlefunction.h"

// The built-in particle functions. In the comments, w is the width of a function's first argument.

namespace FH50 {

/// A function whose result is always `kWidth` floats wide.
template <uint8_t kWidth>
class TFixedWidthFunction : public TParticleFunction {
 public:
  uint8_t ResultWidth(std::span<const uint8_t>) const override { return kWidth; }
};

/// A function whose result is as wide as its argument `kIndex`.
template <size_t kIndex = 0>
class TArgumentWidthFunction : public TParticleFunction {
 public:
  uint8_t ResultWidth(std::span<const uint8_t> widths) const override {
    return kIndex < widths.size() ? widths[kIndex] : 0;
  }
};

/// Declares a function without state of its own.
#define FH50_PARTICLE_FUNCTION(Class, Base)                                          \
  class Class : public Base {                                                        \
   public:                                                                           \
    FH50_CLASS(Class, TParticleFunction);                                            \
    bool Evaluate(TParticleState& particle, TParticleEvalContext& context) override; \
  }

// Constants and members (memberfunctions.cpp)

/// Pushes a number or a vector that the script wrote.
template <uint8_t kWidth>
class FPush : public TFixedWidthFunction<kWidth> {
 public:
  FH50_CLASS(FPush, TParticleFunction);

  explicit FPush(const float* floats) { std::copy_n(floats, kWidth, value_.begin()); }
  bool Evaluate(TParticleState&, TParticleEvalContext& context) override { return context.Push(value_); }
  TParticleValue GetValue() const { return value_; }

 private:
  std::array<float, kWidth> value_;
};

/// Pushes a member of the particle, or the value of an outside function.
class FGetParticleParam : public TParticleFunction {
 public:
  FH50_CLASS(FGetParticleParam, TParticleFunction);

  explicit FGetParticleParam(TParticleMember member) : member_(member) {}
  uint8_t ResultWidth(std::span<const uint8_t>) const override { return static_cast<uint8_t>(member_.size); }
  bool Evaluate(TParticleState& particle, TParticleEvalContext& context) override;

 private:
  TParticleMember member_;
};

/// (value, base, size): copies the whole value into the record.
FH50_PARTICLE_FUNCTION(FAssign, TFixedWidthFunction<0>);
/// (value): the same for a base that is known when the script is compiled.
class FAssignTo : public TFixedWidthFunction<0> {
 public:
  FH50_CLASS(FAssignTo, TParticleFunction);

  explicit FAssignTo(int32_t base) : base_(base) {}
  bool Evaluate(TParticleState& particle, TParticleEvalContext& context) override;

 private:
  int32_t base_;
};
/// (base, key): one float of a member, counted from 1.
FH50_PARTICLE_FUNCTION(FIndex, TFixedWidthFunction<1>);
/// (base, key, value): sets that float, and gives the value.
FH50_PARTICLE_FUNCTION(FNewIndex, TFixedWidthFunction<1>);
/// (condition): unless it is 0, ends the particle's life after this update.
FH50_PARTICLE_FUNCTION(FExpire, TFixedWidthFunction<1>);
/// (): the milliseconds of this update. A script that wants the particle's age adds them up in a member.
FH50_PARTICLE_FUNCTION(FAge, TFixedWidthFunction<1>);
/// (...): logs its arguments.
FH50_PARTICLE_FUNCTION(FDebug, TFixedWidthFunction<0>);

// Arithmetic (mathfunctions.cpp)

/// (a, b), where b is at least w wide.
FH50_PARTICLE_FUNCTION(FAdd, TArgumentWidthFunction<>);
FH50_PARTICLE_FUNCTION(FSub, TArgumentWidthFunction<>);
FH50_PARTICLE_FUNCTION(FDistance, TFixedWidthFunction<1>);
/// (a, number)
FH50_PARTICLE_FUNCTION(FMul, TArgumentWidthFunction<>);
FH50_PARTICLE_FUNCTION(FDiv, TArgumentWidthFunction<>);
/// (a)
FH50_PARTICLE_FUNCTION(FUnm, TArgumentWidthFunction<>);
/// (a): a times the seconds of this update.
FH50_PARTICLE_FUNCTION(FTimeScale, TArgumentWidthFunction<>);
/// (number, number): 1 or 0.
FH50_PARTICLE_FUNCTION(FLt, TFixedWidthFunction<1>);
FH50_PARTICLE_FUNCTION(FLe, TFixedWidthFunction<1>);
/// (one to four numbers): their vector.
FH50_PARTICLE_FUNCTION(FVec, TFixedWidthFunction<1>);
/// (a, key): one float of a, counted from 1.
FH50_PARTICLE_FUNCTION(FVIndex, TFixedWidthFunction<1>);
/// (radians): the unit vector.
FH50_PARTICLE_FUNCTION(F2dRotation, TFixedWidthFunction<2>);
/// (hue, saturation, lightness and alpha as one value): the colour.
FH50_PARTICLE_FUNCTION(FHSL, TArgumentWidthFunction<>);
/// (colour, alpha): the colour with that alpha.
FH50_PARTICLE_FUNCTION(FAlpha, TFixedWidthFunction<4>);

// Choosing and blending (choicefunctions.cpp)

/// (a, b): each float at random between its two bounds.
FH50_PARTICLE_FUNCTION(FRange, TArgumentWidthFunction<>);
/// (...): one of its arguments at random.
FH50_PARTICLE_FUNCTION(FPick, TArgumentWidthFunction<>);
/// (radius): a random point on that circle.
FH50_PARTICLE_FUNCTION(F2dRadius, TFixedWidthFunction<2>);
/// (index, ...): one of the further arguments, counted from 0.
FH50_PARTICLE_FUNCTION(FSelect, TArgumentWidthFunction<>);
/// (t, value, duration, value, ...): where a fade through the values stands at time t.
FH50_PARTICLE_FUNCTION(FFade, TArgumentWidthFunction<1>);

#undef FH50_PARTICLE_FUNCTION

/// (a, b, n): successive evaluations take n even steps from a towards b, and start again.
class TCycleFunction : public TFixedWidthFunction<1> {
 protected:
  bool Step(TParticleEvalContext& context, bool reachesEnd);

 private:
  uint32_t counter_ = 0;
};

/// Stops one step short of b, as suits angles round a circle.
class FOpenCycle : public TCycleFunction {
 public:
  FH50_CLASS(FOpenCycle, TParticleFunction);
  bool Evaluate(TParticleState&, TParticleEvalContext& context) override { return Step(context, false); }
};

class FClosedCycle : public TCycleFunction {
 public:
  FH50_CLASS(FClosedCycle, TParticleFunction);
  bool Evaluate(TParticleState&, TParticleEvalContext& context) override { return Step(context, true); }
};

}  // namespace FH50
