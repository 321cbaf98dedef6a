#include "engine/core/base/format.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/base/utf8.h"
#include "engine/core/math/convert.h"

namespace FH50 {
namespace {

using Type = TFormatArgument::Type;

constexpr size_t kStackBufferSize = 4096;
constexpr std::string_view kConversionLetters = "cdieEfgGosuxXpn";
constexpr size_t kNone = std::string_view::npos;
/// Of a width or a precision, so that a damaged text cannot ask for gigabytes.
constexpr size_t kMaxDigits = 4;

/// Walks a format from one specification to the next.
class FormatCursor {
 public:
  explicit FormatCursor(std::string_view format) : rest_(format) {}

  /// Appends the literal text up to the next specification and stops on that; false at the end of the format. With
  /// `asWritten`, the text keeps its "%%".
  bool Next(std::string& output, bool asWritten = false);
  /// The argument of the conversion stopped on, counted from 0 among `arguments`; a missing one is the first.
  size_t ArgumentIndex(size_t arguments) const {
    return argumentNumber_ >= 1 && argumentNumber_ <= arguments ? argumentNumber_ - 1 : 0;
  }
  std::string_view Spec() const { return spec_; }

 private:
  bool ParseNextSpec();

  std::string_view rest_;
  std::string_view spec_;
  size_t argumentNumber_ = 0;
  size_t nextArgument_ = 1;
};

bool FormatCursor::Next(std::string& output, bool asWritten) {
  while (!rest_.empty()) {
    const bool escaped = rest_.starts_with("%%");
    if (rest_[0] == '%' && !escaped) {
      if (ParseNextSpec()) return true;
      break;
    }
    output += rest_.substr(0, escaped && asWritten ? 2 : 1);
    rest_.remove_prefix(escaped ? 2 : 1);
  }
  // After a '%' that no conversion letter follows, all is literal.
  output += asWritten ? rest_ : CollapsePercentSigns(rest_).View();
  return false;
}

bool FormatCursor::ParseNextSpec() {
  if (rest_.size() >= 3 && IsAsciiDigit(rest_[1]) && rest_[2] == '%') {
    spec_ = "%s";
    argumentNumber_ = rest_[1] - '0';
    rest_.remove_prefix(3);
    return true;
  }
  const size_t letter = rest_.find_first_of(kConversionLetters);
  if (letter == kNone) return false;
  spec_ = rest_.substr(0, letter + 1);
  argumentNumber_ = nextArgument_++;
  rest_.remove_prefix(letter + 1);
  return true;
}

/// The '%', flags, width and precision of a specification. Nothing if it holds anything but those and length letters.
std::optional<std::string> LayoutOf(std::string_view spec) {
  constexpr std::string_view kDigits = "0123456789";
  const size_t width = spec.find_first_not_of("-+ #0", 1);
  size_t end = spec.find_first_not_of(kDigits, width);
  if (end - width > kMaxDigits) return std::nullopt;
  if (spec[end] == '.') {
    const size_t precision = end + 1;
    end = spec.find_first_not_of(kDigits, precision);
    if (end - precision > kMaxDigits) return std::nullopt;
  }
  if (spec.find_first_not_of("hlLwjztI2346", end) != spec.size() - 1) return std::nullopt;
  return std::string(spec.substr(0, end));
}

/// The argument as an integer of its own width.
TFormatArgument AsInteger(const TFormatArgument& argument) {
  if (argument.type == Type::kText) return argument.text.ToInt();
  if (argument.type != Type::kFloating) return argument;
  const auto whole = SaturateTo<int64_t>(argument.real);
  return whole == static_cast<int32_t>(whole) ? TFormatArgument(static_cast<int32_t>(whole)) : TFormatArgument(whole);
}

double AsDouble(const TFormatArgument& argument) {
  switch (argument.type) {
    case Type::kText: return argument.text.ToFloat();
    case Type::kFloating: return argument.real;
    case Type::kSigned: return static_cast<double>(static_cast<int64_t>(argument.bits));
    default: return static_cast<double>(argument.bits);
  }
}

char32_t AsCharacter(const TFormatArgument& argument) {
  if (argument.type == Type::kText) return argument.text.CharAt(0);
  if (argument.type == Type::kPointer) return '#';
  return static_cast<char32_t>(AsInteger(argument).bits);
}

TString AsText(const TFormatArgument& argument) {
  const auto bits = static_cast<unsigned long long>(argument.bits);
  switch (argument.type) {
    case Type::kSigned: return std::to_string(static_cast<long long>(bits));
    case Type::kUnsigned: return std::to_string(bits);
    case Type::kBool: return bits ? "[true]" : "[false]";
    case Type::kFloating: return TString::FormatPrintf("%f", argument.real);
    case Type::kPointer: return bits ? TString::FormatPrintf("[%llx]", bits) : "[null]";
    case Type::kText: break;
  }
  return argument.text;
}

TString ConvertInteger(const std::string& layout, char letter, const TFormatArgument& integer) {
  if (integer.wide) {
    return TString::FormatPrintf((layout + "ll" + letter).c_str(), static_cast<unsigned long long>(integer.bits));
  }
  return TString::FormatPrintf((layout + letter).c_str(), static_cast<unsigned>(integer.bits));
}

/// What cannot be formatted from one value, such as a '*' width, "%n" or stray words, is copied as it stands.
TString Convert(std::string_view spec, const TFormatArgument& argument) {
  if (spec == "%s") return AsText(argument);
  const char letter = spec.back();
  const std::optional<std::string> layout = LayoutOf(spec);
  if (!layout || letter == 'n') return spec;
  switch (letter) {
    case 'c': return TString(AsCharacter(argument));
    case 's': return TString::FormatPrintf((*layout + letter).c_str(), AsText(argument).CStr());
    case 'p': return ConvertInteger("%08", 'X', AsInteger(argument));
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': return ConvertInteger(*layout, letter, AsInteger(argument));
    default: return TString::FormatPrintf((*layout + letter).c_str(), AsDouble(argument));
  }
}

}  // namespace

TString TString::FormatPrintf(const char* format, ...) {
  char buffer[kStackBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < static_cast<int>(sizeof buffer)) return TString(buffer, length);

  std::string text(length, '\0');
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

TString& TString::AssignFormat(const TString& format, int value) {
  FormatString(*this, format, value);
  return *this;
}

TString TStringFormat::FormatList(const TString& format, std::initializer_list<TFormatArgument> arguments) {
  if (arguments.size() == 0) return format;
  std::string output;
  for (FormatCursor cursor(format.View()); cursor.Next(output);) {
    output += Convert(cursor.Spec(), arguments.begin()[cursor.ArgumentIndex(arguments.size())]).View();
  }
  return output;
}

TString TStringFormat::ReplaceSpecifications(
    const TString& format, size_t arguments,
    const std::function<std::optional<TString>(size_t argument)>& replacement) {
  std::string output;
  for (FormatCursor cursor(format.View()); cursor.Next(output, /*asWritten=*/true);) {
    const std::optional<TString> text = replacement(cursor.ArgumentIndex(arguments));
    output += text ? text->View() : cursor.Spec();
  }
  return output;
}

TString Counted(int64_t count, std::string_view singular, std::string_view plural) {
  const std::string_view noun = count == 1 ? singular : plural;
  return std::to_string(count) + " " + (noun.empty() ? std::string(singular) + "s" : std::string(noun));
}

TString CollapsePercentSigns(TString text) { return text.ReplaceAll("%%", "%"); }

TString EscapePercentSigns(TString text) { return text.ReplaceAll("%", "%%"); }

}  // namespace FH50
