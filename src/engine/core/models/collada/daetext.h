#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/math/matrix.h"

// The lists in the text of Collada elements. Any run of white space separates two values.

namespace FH50 {

/// A word that is no finite number reads as 0.
std::vector<float> ParseFloats(std::string_view text);
/// Nothing when a number is NaN or infinite. A word that is no number at all reads as 0.
std::optional<std::vector<float>> ParseFiniteFloats(std::string_view text);
/// Nothing when a word is no integer.
std::optional<std::vector<int>> ParseInts(std::string_view text);
std::vector<TString> ParseNames(std::string_view text);

/// Sixteen numbers, row by row, which is column-vector form. Those that are missing are 0.
TMat4 ParseMatrix(std::string_view text);
/// Takes a matrix in column-vector form to another unit of length.
TMat4 ScaleTranslation(TMat4 matrix, float scale);

/// Whether a document that announces `count` values in this text can be believed far enough to make room for them.
inline bool IsPlausibleCount(int64_t count, std::string_view text) {
  return count >= 0 && count <= static_cast<int64_t>(text.size());
}

}  // namespace FH50
