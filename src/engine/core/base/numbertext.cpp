#include "engine/core/base/numbertext.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace FH50 {
namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
/// What follows the '#' of a value that is no number, as the runtime of old Windows compilers printed it.
constexpr std::string_view kWindowsNonNumbers[] = {"IND", "QNAN", "SNAN", "INF"};

/// Nothing when a word cannot be converted.
template <typename Value, typename Convert>
std::optional<std::vector<Value>> ParseWords(std::string_view text, Convert convert) {
  std::vector<Value> values;
  for (size_t start = text.find_first_not_of(kWhiteSpace); start != text.npos;) {
    const size_t end = text.find_first_of(kWhiteSpace, start);
    const std::optional<Value> value = convert(text.substr(start, end - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    start = text.find_first_not_of(kWhiteSpace, end);
  }
  return values;
}

/// False when a sign follows the plus sign, which the conversions below would take.
bool DropPlusSign(std::string_view& word) {
  if (!word.starts_with('+')) return true;
  word.remove_prefix(1);
  return !word.starts_with('+') && !word.starts_with('-');
}

/// Exporters write "1.5e-05" and "+2", and the odd "1.0f". Nothing when the word is no decimal number as a whole.
std::optional<float> ToNumber(std::string_view word) {
  if (!DropPlusSign(word)) return std::nullopt;
  const bool suffixed = word.size() > 1 && (word.back() == 'f' || word.back() == 'F');
  if (suffixed && (std::isdigit(static_cast<unsigned char>(word[word.size() - 2])) || word[word.size() - 2] == '.')) {
    word.remove_suffix(1);
  }
  const char* end = word.data() + word.size();
  float value = 0;
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (stop != end) return std::nullopt;
  if (error != std::errc::result_out_of_range) return value;
  // Beyond a float's range: one too large is infinite, which the arrays refuse, and one too small is 0.
  double wide = 0;
  if (std::from_chars(word.data(), end, wide).ec == std::errc::result_out_of_range) {
    const bool tiny = word.find("e-") != word.npos || word.find("E-") != word.npos;
    wide = tiny ? 0.0 : HUGE_VAL;
  }
  const float magnitude = std::fabs(wide) > FLT_MAX ? HUGE_VALF : static_cast<float>(std::fabs(wide));
  return word.starts_with('-') ? -magnitude : magnitude;
}

std::optional<float> ToFiniteNumber(std::string_view word) {
  const std::optional<float> value = ToNumber(word);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

/// The number before the '#' of "-1.#IND" and its like; nothing for any other word.
std::optional<float> WindowsNonNumber(std::string_view word) {
  const size_t mark = word.find('#');
  if (mark == word.npos) return std::nullopt;
  std::string_view kind = word.substr(mark + 1);
  const auto known = [&kind](std::string_view name) { return kind.starts_with(name); };
  const auto found = std::find_if(std::begin(kWindowsNonNumbers), std::end(kWindowsNonNumbers), known);
  if (found == std::end(kWindowsNonNumbers)) return std::nullopt;
  kind.remove_prefix(found->size());
  if (!std::all_of(kind.begin(), kind.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  return ToFiniteNumber(word.substr(0, mark));
}

std::optional<int> ToInt(std::string_view word) {
  if (!DropPlusSign(word)) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<float>> ParseFloats(std::string_view text, std::string_view* windowsNonNumber) {
  return ParseWords<float>(text, [windowsNonNumber](std::string_view word) {
    std::optional<float> value = ToFiniteNumber(word);
    if (value || !windowsNonNumber) return value;
    value = WindowsNonNumber(word);
    if (value && windowsNonNumber->empty()) *windowsNonNumber = word;
    return value;
  });
}
std::optional<std::vector<int>> ParseInts(std::string_view text) { return ParseWords<int>(text, ToInt); }

std::optional<int> ParseInt(std::string_view text) {
  const std::optional<std::vector<int>> values = ParseInts(text);
  return values && values->size() == 1 ? std::optional(values->front()) : std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<std::vector<float>> values = ParseFloats(text);
  return values && values->size() == 1 ? std::optional(values->front()) : std::nullopt;
}

}  // namespace FH50
