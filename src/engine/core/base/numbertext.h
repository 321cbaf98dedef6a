#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Strict readers of numbers in the text of content files: a word is a number as a whole or it is none, so that "1,5"
// is not read as 1 nor "0x10" as 0. Any run of white space separates two words.

namespace FH50 {

/// Nothing when a word is not a finite number in decimal, such as "1,5", "0x1p3" or "nan". Exporters write "1.5e-05"
/// and "+2", and the odd "1.0f", which are numbers. Given `windowsNonNumber`, a word in which an old Windows runtime
/// wrote a value that is no number ("-1.#IND", "1.#QNAN", "1.#INF00") reads as the number before its '#', as it was
/// always read, and the first such word is kept there for the caller to name.
std::optional<std::vector<float>> ParseFloats(std::string_view text, std::string_view* windowsNonNumber = nullptr);
/// Nothing when a word is no integer in decimal.
std::optional<std::vector<int>> ParseInts(std::string_view text);
/// One integer, with white space around it or none.
std::optional<int> ParseInt(std::string_view text);
/// One finite number, with white space around it or none.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace FH50
