// The particle functions that compute a value from their arguments alone.

#include <cmath>
#include <functional>

#include "engine/core/base/format.h"
#include "engine/core/math/color.h"
#include "engine/core/math/convert.h"
#include "engine/core/particles/failure.h"
#include "engine/core/particles/particlefunctions.h"

namespace FH50 {
namespace {

constexpr size_t kColourWidth = 4;

bool HasTwoVectors(const TParticleEvalContext& context) {
  return context.GetArgumentCount() == 2 && context.GetArgument(1).size() >= context.GetArgument(0).size();
}

template <typename Operation>
bool CombineVectors(TParticleEvalContext& context, Operation operation) {
  if (!HasTwoVectors(context)) return false;
  const TParticleValue a = context.GetArgument(0);
  const TParticleValue b = context.GetArgument(1);
  return context.PushComputed(a.size(), [&](size_t i) { return operation(a[i], b[i]); });
}

template <typename Operation>
bool CombineFirstWith(float number, TParticleEvalContext& context, Operation operation) {
  const TParticleValue a = context.GetArgument(0);
  return context.PushComputed(a.size(), [&](size_t i) { return operation(a[i], number); });
}

template <typename Comparison>
bool Compare(TParticleEvalContext& context, Comparison holds) {
  return context.HasArguments(1, 1) && context.Push(holds(context.GetScalar(0), context.GetScalar(1)) ? 1.0f : 0.0f);
}

}  // namespace

bool FAdd::Evaluate(TParticleState&, TParticleEvalContext& context) { return CombineVectors(context, std::plus()); }
bool FSub::Evaluate(TParticleState&, TParticleEvalContext& context) { return CombineVectors(context, std::minus()); }
bool FLt::Evaluate(TParticleState&, TParticleEvalContext& context) { return Compare(context, std::less()); }
bool FLe::Evaluate(TParticleState&, TParticleEvalContext& context) { return Compare(context, std::less_equal()); }

bool FMul::Evaluate(TParticleState&, TParticleEvalContext& context) {
  return context.HasArguments(kAnyWidth, 1) && CombineFirstWith(context.GetScalar(1), context, std::multiplies());
}

bool FDiv::Evaluate(TParticleState&, TParticleEvalContext& context) {
  return context.HasArguments(kAnyWidth, 1) && CombineFirstWith(context.GetScalar(1), context, std::divides());
}

bool FUnm::Evaluate(TParticleState&, TParticleEvalContext& context) {
  return context.HasArguments(kAnyWidth) && CombineFirstWith(-1, context, std::multiplies());
}

bool FTimeScale::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  return context.HasArguments(kAnyWidth) && CombineFirstWith(particle.elapsedMs / 1000.0f, context, std::multiplies());
}

bool FDistance::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (!HasTwoVectors(context)) return false;
  const TParticleValue a = context.GetArgument(0);
  const TParticleValue b = context.GetArgument(1);
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double difference = a[i] - b[i];
    sum += difference * difference;
  }
  return context.Push(static_cast<float>(std::sqrt(sum)));
}

bool FVec::Evaluate(TParticleState&, TParticleEvalContext& context) {
  const size_t count = context.GetArgumentCount();
  return count <= TParticleEvalContext::kWidestComputed && context.Push(context.GetAllFloats().first(count));
}

bool FVIndex::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (context.GetArgumentCount() != 2) return false;
  const TParticleValue value = context.GetArgument(0);
  const int32_t key = TruncateToInt(context.GetScalar(1));
  return key >= 1 && static_cast<size_t>(key) <= value.size() && context.Push(value[key - 1]);
}

bool F2dRotation::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (!context.HasArguments(1)) return false;
  const double angle = context.GetScalar(0);
  return context.Push(std::array{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
}

bool FHSL::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (context.GetArgumentCount() != 1) {
    TFailure::Report(
        TStringFormat::Format("fHsl: Wrong number of parameters. Expecting 1, found %d", context.GetArgumentCount()),
        __LINE__, __FILE_NAME__);
    return false;
  }
  const TParticleValue hsl = context.GetArgument(0);
  if (hsl.size() != kColourWidth) {
    TFailure::Report("fHsl: Parameter not a Color() value", __LINE__, __FILE_NAME__);
    return false;
  }
  const TColor colour = TColor::FromHSL(hsl[0], hsl[1], hsl[2], hsl[3]);
  return context.Push(std::array{colour.r, colour.g, colour.b, colour.a});
}

bool FAlpha::Evaluate(TParticleState&, TParticleEvalContext& context) {
  if (context.GetArgumentCount() < 2) return false;
  const TParticleValue colour = context.GetArgument(0);
  return colour.size() >= kColourWidth - 1 &&
         context.Push(std::array{colour[0], colour[1], colour[2], context.GetScalar(1)});
}

}  // namespace FH50
