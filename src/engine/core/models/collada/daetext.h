#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/base/numbertext.h"
#include "engine/core/base/string.h"
#include "engine/core/math/matrix.h"

// The lists in the text of Collada elements. Any run of white space separates two values; numbers are read as the
// numbers of other content files are (see numbertext.h).

namespace FH50 {

std::vector<TString> ParseNames(std::string_view text);

/// Sixteen numbers, row by row, which is column-vector form. Nothing when a word is not a finite number, or when there
/// are fewer or more than sixteen.
std::optional<TMat4> ParseMatrix(std::string_view text);
/// Takes a matrix in column-vector form to another unit of length.
TMat4 ScaleTranslation(TMat4 matrix, float scale);

/// Whether a document that announces `count` values in this text can be believed far enough to make room for them.
inline bool IsPlausibleCount(int64_t count, std::string_view text) {
  return count >= 0 && count <= static_cast<int64_t>(text.size());
}

}  // namespace FH50
