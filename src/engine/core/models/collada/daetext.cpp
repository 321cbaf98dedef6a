#include "engine/core/models/collada/daetext.h"

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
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

std::optional<std::vector<float>> ReadDaeFloats(std::string_view text, const TString& fileName, const TString& holder) {
  std::string_view nonNumber;
  std::optional<std::vector<float>> values = ParseFloats(text, &nonNumber);
  if (values && !nonNumber.empty()) {
    const float read = ParseFloat(nonNumber.substr(0, nonNumber.find('#'))).value_or(0);
    LogFault(
        "Warning: Collada File %s: %s holds '%s', which an old exporter wrote for a value that is no number; it is "
        "read as %g, the number before its '#'",
        fileName, holder, TString(nonNumber), read);
  }
  return values;
}

std::optional<TMat4> ParseMatrix(std::string_view text, const TString& fileName, const TString& holder) {
  const std::optional<std::vector<float>> entries = ReadDaeFloats(text, fileName, holder);
  if (!entries || entries->size() != kMatrixEntries) return std::nullopt;
  return TMat4(entries->data());
}

TMat4 ScaleTranslation(TMat4 matrix, float scale) {
  SetColumn(matrix, kTranslationColumn, GetColumn(matrix, kTranslationColumn) * scale);
  return matrix;
}

}  // namespace FH50
