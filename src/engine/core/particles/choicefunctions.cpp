// The particle functions that choose among their arguments or blend them.

#include <cmath>
#include <numbers>

#include "engine/core/math/convert.h"
#include "engine/core/math/random.h"
#include "engine/core/particles/particlefunctions.h"

namespace FH50 {
namespace {

float RandomFraction(TParticleEvalContext& context) {
  return static_cast<float>(context.GetRandom().NextUInt32()) * 0x1p-32f;
}

float Blend(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

bool FRange::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (context.GetArgumentCount() != 2) return false;
  const TParticleValue low = context.GetArgument(0);
  const TParticleValue high = context.GetArgument(1);
  return low.size() == high.size() &&
         context.PushComputed(low.size(), [&](size_t i) { return Blend(low[i], high[i], RandomFraction(context)); });
}

bool FPick::Evaluate(TParticleState&, TParticleEvalContext& context) {
  const size_t count = context.GetArgumentCount();
  return count > 0 &&
         context.Push(context.GetArgument(static_cast<size_t>(count * context.GetRandom().NextDouble53())));
}

bool F2dRadius::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (!context.HasArguments(1) && !context.HasArguments(1, 2)) return false;
  const double radius = context.GetScalar(0);
  const double angle = 2 * std::numbers::pi * RandomFraction(context);
  return context.Push(
      std::array{static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)});
}

bool FSelect::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (context.GetArgumentCount() == 0) return false;
  const int64_t chosen = int64_t{TruncateToInt(context.GetScalar(0))} + 1;
  return chosen >= 1 && static_cast<size_t>(chosen) < context.GetArgumentCount() &&
         context.Push(context.GetArgument(chosen));
}

bool FFade::Evaluate(TParticleState&, TParticleEvalContext& context) {
  const size_t count = context.GetArgumentCount();
  if (count < 2) return false;
  const size_t width = context.GetArgument(1).size();
  float remaining = std::max(context.GetScalar(0), 0.0f);

  size_t current = 1;
  for (; current + 2 < count; current += 2) {
    const TParticleValue next = context.GetArgument(current + 2);
    if (next.size() < width) return false;
    const float duration = context.GetScalar(current + 1);
    if (duration > remaining) {
      const TParticleValue from = context.GetArgument(current);
      const float share = remaining / duration;
      return context.PushComputed(width, [&](size_t i) { return Blend(from[i], next[i], share); });
    }
    remaining -= duration;
  }
  return context.Push(context.GetArgument(current).first(width));
}

bool TCycleFunction::Step(TParticleEvalContext& context, bool reachesEnd) {
  if (context.GetArgumentCount() != 3 || context.GetArgument(0).size() != context.GetArgument(1).size()) return false;
  const float steps = context.GetScalar(2);
  const float share = counter_ / (reachesEnd ? steps - 1 : steps);
  if (!(++counter_ < steps)) counter_ = 0;
  return context.Push(Blend(context.GetScalar(0), context.GetScalar(1), share));
}

}  // namespace FH50
