#pragma once

#include "framework/platform/types.h"

// The pieces that a scene's saved state is made of: values between commas, in lines.

/// Appends the values, with commas between them, as one line.
template <typename First, typename... Rest>
void AppendLine(TString& text, const First& first, const Rest&... rest) {
  const auto toText = []<typename Value>(const Value& value) -> TString {
    if constexpr (std::is_convertible_v<Value, TString>) {
      return value;
    } else {
      return std::to_string(static_cast<int64_t>(value));
    }
  };
  text += toText(first);
  ((text += "," + toText(rest)), ...);
  text += "\n";
}

// Each removes a value and the delimiter behind it. What is missing reads as empty, and what is no number as 0.
inline TString TakeField(TString& reader) { return FH50::TakeToken(reader, ","); }
inline TString TakeLine(TString& reader) { return FH50::TakeToken(reader, "\n"); }

/// Reads a line "x,y".
inline mtPoint TakePointLine(TString& reader) {
  const int x = TakeField(reader).ToInt();
  return {x, TakeLine(reader).ToInt()};
}
