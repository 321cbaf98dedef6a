#pragma once

#include <string_view>

namespace FH50 {

/// The text without the spaces and tabs at its start and end, which an author seldom means in a name or a label and
/// never sees.
constexpr std::string_view WithoutEndBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace FH50
