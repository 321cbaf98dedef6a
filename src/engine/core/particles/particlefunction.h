#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/base/classid.h"
#include "engine/core/base/string.h"

namespace FH50 {

class TParticleFunction;
class TRandom;

/// A value of a particle program: one float or several, such as a position or a colour.
using TParticleValue = std::span<const float>;

inline constexpr size_t kAnyWidth = 0;

/// What a script knows of a value that every particle has.
struct TParticleMember {
  int16_t base = 0;  ///< Its first float in the record; negative for an outside function.
  uint16_t size = 0;
};

/// The particle that a program is running over.
struct TParticleState {
  std::span<float> record;
  uint32_t elapsedMs = 0;  ///< Of this update; 0 while the particle is being created.
  bool alive = true;
};

/// Copies at least one float, first to last. It is unrolled because the compiler would turn a plain loop into a library
/// call, which costs more than the few floats of a value.
inline void CopyFloats(const float* from, size_t count, float* to) {
  to[0] = from[0];
  if (count > 1) to[1] = from[1];
  if (count > 2) to[2] = from[2];
  if (count > 3) to[3] = from[3];
  for (size_t i = 4; i < count; ++i) to[i] = from[i];
}

/// The expression stack on which particle functions find their arguments and leave their results.
class TParticleEvalContext {
 public:
  /// Wider values can be read and assigned, but not computed with.
  static constexpr size_t kWidestComputed = 4;

  TParticleEvalContext(std::span<TParticleFunction* const> externals, TRandom& random)
      : externals_(externals), random_(random) {}

  size_t GetArgumentCount() const { return top_ - base_; }
  /// At least one float wide.
  TParticleValue GetArgument(size_t index) const {
    return {values_.data() + offsets_[base_ + index], values_.data() + offsets_[base_ + index + 1]};
  }
  /// The first float of an argument.
  float GetScalar(size_t index) const { return values_[offsets_[base_ + index]]; }
  /// The floats of all arguments, one after the other.
  TParticleValue GetAllFloats() const { return {values_.data() + offsets_[base_], values_.data() + offsets_[top_]}; }

  /// Replaces the arguments by a result, which may be a part of them. False when the stack has no room for it.
  bool PushVector(const float* floats, size_t width) {
    const size_t offset = offsets_[base_];
    if (width == 0 || base_ == kMostEntries || offset + width > kMostFloats) return false;
    CopyFloats(floats, width, values_.data() + offset);
    top_ = ++base_;
    offsets_[top_] = static_cast<uint16_t>(offset + width);
    return true;
  }
  bool Push(TParticleValue value) { return PushVector(value.data(), value.size()); }
  bool Push(float value) { return PushVector(&value, 1); }

  /// Pushes the `width` floats that `component` gives for the indices from 0, in that order.
  template <typename Component>
  bool PushComputed(size_t width, Component component) {
    if (width > kWidestComputed) return false;
    std::array<float, kWidestComputed> result{};
    for (size_t i = 0; i < width; ++i) result[i] = component(i);
    return PushVector(result.data(), width);
  }

  /// Whether there are exactly these arguments, each as wide as given or, for `kAnyWidth`, of any width.
  template <typename... Widths>
  bool HasArguments(Widths... widths) const {
    [[maybe_unused]] size_t index = 0;
    return GetArgumentCount() == sizeof...(widths) && (Fits(index++, widths) && ...);
  }

  void Clear() { base_ = top_ = 0; }
  /// Drops the arguments, unless a result has replaced them, and makes the top `count` values the next arguments. False
  /// when there are fewer.
  bool BindArguments(size_t count) {
    if (count > base_) return false;
    top_ = base_;
    base_ -= count;
    return true;
  }

  /// The outside function that a member with a negative base stands for; null when there is none.
  TParticleFunction* GetExternal(int32_t base) const {
    const size_t index = static_cast<size_t>(-1 - int64_t{base});
    return index < externals_.size() ? externals_[index] : nullptr;
  }
  TRandom& GetRandom() const { return random_; }

 private:
  static constexpr size_t kMostEntries = 255;
  static constexpr size_t kMostFloats = kMostEntries * kWidestComputed;

  bool Fits(size_t index, size_t width) const { return width == kAnyWidth || GetArgument(index).size() == width; }

  std::array<float, kMostFloats> values_{};
  std::array<uint16_t, kMostEntries + 1> offsets_{};
  size_t base_ = 0;  ///< The first argument.
  size_t top_ = 0;
  std::span<TParticleFunction* const> externals_;
  TRandom& random_;
};

/// One step of a particle program. Derive from it to give scripts a value from outside; see
/// `TLuaParticleSystem::RegisterExternalFunction`.
class TParticleFunction : public TObject {
 public:
  FH50_CLASS(TParticleFunction, TObject);

  /// The number of floats that the compiler reports for the result, given those of the arguments.
  virtual uint8_t ResultWidth(std::span<const uint8_t> argumentWidths) const = 0;

  /// Reads its arguments from the context and pushes at most one result. False, for arguments that do not fit, ends the
  /// program for this particle.
  virtual bool Evaluate(TParticleState& particle, TParticleEvalContext& context) = 0;

  /// The Lua global under which an outside function is registered.
  TString name;
};

}  // namespace FH50
