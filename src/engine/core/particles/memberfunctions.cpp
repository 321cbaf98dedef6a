// The particle functions that read or change the particle itself.

#include "engine/core/base/format.h"
#include "engine/core/math/convert.h"
#include "engine/core/particles/failure.h"
#include "engine/core/particles/particlefunctions.h"

namespace FH50 {
namespace {

/// The float that `key`, counted from 1, names in the member at `base`; null when it lies outside the record.
float* FindComponent(TParticleState& particle, float base, int32_t key) {
  const int64_t index = int64_t{static_cast<uint8_t>(TruncateToInt(base))} + key - 1;
  return static_cast<uint64_t>(index) < particle.record.size() ? &particle.record[index] : nullptr;
}

inline bool Assign(TParticleState& particle, int32_t base, TParticleValue value) {
  if (base < 0 || base + value.size() > particle.record.size()) return false;
  CopyFloats(value.data(), value.size(), &particle.record[base]);
  return true;
}

bool PushExternalComponent(TParticleState& particle, TParticleEvalContext& context, int32_t base, int32_t key) {
  TParticleFunction* external = context.GetExternal(base);
  if (!external) return false;
  if (key < 1 || key > external->ResultWidth({})) {
    TFailure::Report(TStringFormat::Format("Out of range parameter index [%d] when indexing %s", key, external->name),
                     __LINE__, __FILE_NAME__);
    return false;
  }

  context.BindArguments(0);
  if (!external->Evaluate(particle, context)) return context.Push(0);
  if (!context.BindArguments(1)) return false;
  const TParticleValue value = context.GetArgument(0);
  return context.Push(static_cast<size_t>(key) <= value.size() ? value[key - 1] : 0);
}

}  // namespace

bool FGetParticleParam::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  if (member_.base < 0) {
    TParticleFunction* external = context.GetExternal(member_.base);
    return external && external->Evaluate(particle, context);
  }
  const size_t base = member_.base;
  return base + member_.size <= particle.record.size() && context.Push(particle.record.subspan(base, member_.size));
}

bool FAssign::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  return context.GetArgumentCount() == 3 &&
         Assign(particle, TruncateToInt(context.GetScalar(1)), context.GetArgument(0));
}

bool FAssignTo::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  return Assign(particle, base_, context.GetArgument(0));
}

bool FIndex::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  if (!context.HasArguments(1, 1)) return false;
  const float base = context.GetScalar(0);
  const int32_t key = TruncateToInt(context.GetScalar(1));
  if (base < 0) return PushExternalComponent(particle, context, TruncateToInt(base), key);

  if (const float* component = FindComponent(particle, base, key)) return context.Push(*component);
  TFailure::Report(TStringFormat::Format("Out of range parameter index [%d]", key), __LINE__, __FILE_NAME__);
  return false;
}

bool FNewIndex::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  if (!context.HasArguments(1, 1, 1) || context.GetScalar(0) < 0) return false;
  float* component = FindComponent(particle, context.GetScalar(0), TruncateToInt(context.GetScalar(1)));
  if (!component) return false;
  *component = context.GetScalar(2);
  return context.Push(*component);
}

bool FExpire::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  if (!context.HasArguments(1)) return false;
  const bool expires = context.GetScalar(0) != 0;
  if (expires) particle.alive = false;
  return context.Push(expires ? 1.0f : 0.0f);
}

bool FAge::Evaluate(TParticleState& particle, TParticleEvalContext& context) {
  return context.HasArguments() && context.Push(static_cast<float>(particle.elapsedMs));
}

bool FDebug::Evaluate(TParticleState&, TParticleEvalContext& context) {
  TString text;
  for (size_t index = 0; index < context.GetArgumentCount(); ++index) {
    const char* separator = "(";
    for (const float component : context.GetArgument(index)) {
      text += TStringFormat::Format("%s%f", separator, component);
      separator = ",";
    }
    text += ") ";
  }
  TFailure::Report(TStringFormat::Format("Particle Values: %s", text));
  return true;
}

}  // namespace FH50
