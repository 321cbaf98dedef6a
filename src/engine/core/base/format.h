#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/base/string.h"

namespace FH50 {

/// One argument of the formatter: a number, an enumerator, a bool, a text or a pointer, together with its type.
class TFormatArgument {
 public:
  enum class Type { kSigned, kUnsigned, kBool, kFloating, kText, kPointer };

  template <typename T>
  TFormatArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      type = Type::kBool;
      bits = value;
    } else if constexpr (std::is_enum_v<T>) {
      *this = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
      type = std::is_signed_v<T> ? Type::kSigned : Type::kUnsigned;
      bits = static_cast<uint64_t>(value);
      wide = sizeof(T) > sizeof(uint32_t);
    } else if constexpr (std::is_floating_point_v<T>) {
      type = Type::kFloating;
      real = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, TString>) {
      text = value;
    } else {
      type = Type::kPointer;
      bits = reinterpret_cast<uintptr_t>(static_cast<const void*>(value));
      wide = true;
    }
  }

  Type type = Type::kText;
  bool wide = false;  ///< `bits` came from a value of more than 32 bits.
  uint64_t bits = 0;
  double real = 0;
  TString text;
};

namespace TStringFormat {

TString FormatList(const TString& format, std::initializer_list<TFormatArgument> arguments);

/// Fills in printf-style specifications ("%s", "%5.2f", "%08x") in turn, and "%1%" to "%9%" by argument number; "%%"
/// is a percent sign. Each argument is converted from its own type, so any specification is safe with any argument
/// and length letters do not matter. A missing argument is replaced by the first.
template <typename First, typename... Rest>
[[nodiscard]] TString Format(const TString& format, const First& first, const Rest&... rest) {
  return FormatList(format, {TFormatArgument(first), TFormatArgument(rest)...});
}

/// The format with each specification whose argument `replacement` gives text for replaced by that text, and all else
/// as it stands, "%%" included. The argument is counted from 0 as Format counts it among `arguments` of them.
[[nodiscard]] TString ReplaceSpecifications(const TString& format, size_t arguments,
                                            const std::function<std::optional<TString>(size_t argument)>& replacement);

}  // namespace TStringFormat

/// Assigns `TStringFormat::Format(format, arguments...)` to `out`.
template <typename First, typename... Rest>
void FormatString(TString& out, const TString& format, const First& first, const Rest&... rest) {
  out = TStringFormat::Format(format, first, rest...);
}

/// The count and the noun, in the plural unless the count is 1: "1 warning", "2 warnings". Without a `plural`, the
/// plural adds an "s".
[[nodiscard]] TString Counted(int64_t count, std::string_view singular, std::string_view plural = {});

/// Turns every "%%" into "%".
[[nodiscard]] TString CollapsePercentSigns(TString text);

/// Doubles every "%", so that the text survives the formatter or the log unchanged.
[[nodiscard]] TString EscapePercentSigns(TString text);

}  // namespace FH50
