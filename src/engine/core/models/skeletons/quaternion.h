#pragma once

#include "engine/core/math/matrix.h"

// Bones and skins keep their matrices in column-vector form: a point transforms as M * p, the translation is the last
// column, and in A * B it is B that applies first. Such a matrix is transposed before it reaches the renderer.
//
// The two conversions are each other's inverse, but transposed against the textbook's: a quaternion stands for the
// opposite turn. The rotations in model files depend on that.

namespace FH50 {

/// The quaternion is used as it is, without being normalised.
TMat4 QuatToMatrix(const TVec4& quaternion);

/// The rotation alone: translation, scale and shear are dropped.
TVec4 QuatFromMatrix(const TMat4& matrix);

/// Turns from `a` (at 0) to `b` (at 1) the short way.
TVec4 QuatSlerp(const TVec4& a, TVec4 b, float t);

constexpr TVec3 GetColumn(const TMat4& matrix, int column) {
  return {matrix[0][column], matrix[1][column], matrix[2][column]};
}

constexpr void SetColumn(TMat4& matrix, int column, const TVec3& value) {
  for (int row = 0; row < 3; ++row) matrix[row][column] = value[row];
}

inline constexpr int kTranslationColumn = 3;

}  // namespace FH50
