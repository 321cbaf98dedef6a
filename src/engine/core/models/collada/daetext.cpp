#include "engine/core/models/collada/daetext.h"

#include <charconv>
#include <cmath>

#include "engine/core/models/skeletons/quaternion.h"

namespace FH50 {
namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr size_t kMatrixEntries = 16;

template <typename Value>
std::vector<Value> ParseWords(std::string_view text, Value (*convert)(std::string_view)) {
  std::vector<Value> values;
  for (size_t start = text.find_first_not_of(kWhiteSpace); start != text.npos;) {
    const size_t end = text.find_first_of(kWhiteSpace, start);
    values.push_back(convert(text.substr(start, end - start)));
    start = text.find_first_not_of(kWhiteSpace, end);
  }
  return values;
}

float ToFloat(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  float value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return std::isfinite(value) ? value : 0;
}

int ToInt(std::string_view word) { return TString(word).ToInt(); }
TString ToName(std::string_view word) { return word; }

}  // namespace

std::vector<float> ParseFloats(std::string_view text) { return ParseWords(text, ToFloat); }
std::vector<int> ParseInts(std::string_view text) { return ParseWords(text, ToInt); }
std::vector<TString> ParseNames(std::string_view text) { return ParseWords(text, ToName); }

TMat4 ParseMatrix(std::string_view text) {
  std::vector<float> entries = ParseFloats(text);
  entries.resize(kMatrixEntries);
  return TMat4(entries.data());
}

TMat4 ScaleTranslation(TMat4 matrix, float scale) {
  SetColumn(matrix, kTranslationColumn, GetColumn(matrix, kTranslationColumn) * scale);
  return matrix;
}

}  // namespace FH50
