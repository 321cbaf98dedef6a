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

/// The numbers of an element's text, nothing when a word is not a finite number. A word in which an old Windows runtime
/// wrote a value that is no number ("-1.#IND", "1.#QNAN0") reads as the number before its '#', as it always did, and
/// the first such word is named in the log of `fileName` as held by `holder` ("<float_array> 'p'").
std::optional<std::vector<float>> ReadDaeFloats(std::string_view text, const TString& fileName, const TString& holder);
/// Sixteen numbers, row by row, which is column-vector form, read as `ReadDaeFloats` reads them. Nothing when a word is
/// not a finite number, or when there are fewer or more than sixteen.
std::optional<TMat4> ParseMatrix(std::string_view text, const TString& fileName, const TString& holder);
/// Takes a matrix in column-vector form to another unit of length.
TMat4 ScaleTranslation(TMat4 matrix, float scale);

/// Whether a document that announces `count` values in this text can be believed far enough to make room for them.
inline bool IsPlausibleCount(int64_t count, std::string_view text) {
  return count >= 0 && count <= static_cast<int64_t>(text.size());
}

}  // namespace FH50
