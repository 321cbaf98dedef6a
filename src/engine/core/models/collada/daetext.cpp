#include "engine/core/models/collada/daetext.h"

#include "engine/core/models/skeletons/quaternion.h"

namespace FH50 {
namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr size_t kMatrixEntries = 16;

}  // namespace

std::vector<TString> ParseNames(std::string_view text) {
  std::vector<TString> names;
  for (size_t start = text.find_first_not_of(kWhiteSpace); start != text.npos;) {
    const size_t end = text.find_first_of(kWhiteSpace, start);
    names.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(kWhiteSpace, end);
  }
  return names;
}

std::optional<TMat4> ParseMatrix(std::string_view text) {
  const std::optional<std::vector<float>> entries = ParseFloats(text);
  if (!entries || entries->size() != kMatrixEntries) return std::nullopt;
  return TMat4(entries->data());
}

TMat4 ScaleTranslation(TMat4 matrix, float scale) {
  SetColumn(matrix, kTranslationColumn, GetColumn(matrix, kTranslationColumn) * scale);
  return matrix;
}

}  // namespace FH50
