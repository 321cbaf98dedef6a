// The searching, comparing and number-reading half of TString.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/base/collation.h"
#include "engine/core/base/string.h"
#include "engine/core/base/utf8.h"

namespace FH50 {
namespace {

bool Has(TStringFlags flags, TStringFlags flag) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

char32_t Folded(char32_t character, TStringFlags flags) {
  return Has(flags, TStringFlags::IgnoreCase) && character < 0x80 ? ToLowerAscii(character) : character;
}

bool BeginsWith(const char* text, std::string_view pattern, TStringFlags flags) {
  for (const char byte : pattern) {
    if (!*text || Folded(static_cast<uint8_t>(*text++), flags) != Folded(static_cast<uint8_t>(byte), flags)) {
      return false;
    }
  }
  return true;
}

/// The first index from `position`, in the direction of the flags, that `matches` accepts.
template <typename Matcher>
int Scan(const TString& text, int position, TStringFlags flags, int matchLength, Matcher matches) {
  const int step = Has(flags, TStringFlags::Backwards) ? -1 : 1;
  for (; position >= 0; position += step) {
    const char32_t character = text.CharAt(position);
    if (character == 0) break;
    if (matches(position, character)) return position + (Has(flags, TStringFlags::IndexAfterMatch) ? matchLength : 0);
    if (Has(flags, TStringFlags::Anchored)) break;
  }
  return TString::kNotFound;
}

}  // namespace

int TString::ResolveStart(int start, TStringFlags flags) const {
  const bool backwards = Has(flags, TStringFlags::Backwards);
  if (start == kDefaultStart) return backwards ? Length() - 1 : 0;
  return std::min(NormaliseIndex(start), backwards ? Length() - 1 : Length());
}

int TString::Find(const TString& pattern, TStringFlags flags, int start) const {
  const std::string_view bytes = pattern.View();
  return Scan(*this, ResolveStart(start, flags), flags, pattern.Length(),
              [&](int index, char32_t) { return BeginsWith(TextFrom(index), bytes, flags); });
}

int TString::FindChar(char32_t codePoint, TStringFlags flags, int start) const {
  const char32_t target = Folded(codePoint, flags);
  return Scan(*this, ResolveStart(start, flags), flags, 1,
              [&](int, char32_t character) { return Folded(character, flags) == target; });
}

int TString::FindFirstOf(const TString& set, int start) const {
  return Scan(*this, ResolveStart(start, TStringFlags::None), TStringFlags::None, 1,
              [&](int, char32_t character) { return set.FindChar(character) != kNotFound; });
}

int TString::FindLast(const TString& pattern) const { return Find(pattern, TStringFlags::Backwards); }
int TString::FindLastChar(char32_t codePoint) const { return FindChar(codePoint, TStringFlags::Backwards); }
bool TString::Contains(const TString& part) const { return View().find(part.View()) != std::string_view::npos; }
bool TString::StartsWith(const TString& prefix) const { return View().starts_with(prefix.View()); }
bool TString::EndsWith(const TString& suffix) const { return View().ends_with(suffix.View()); }

TString& TString::Replace(TString what, TString with, TStringFlags flags, int start) {
  if (what.IsEmpty()) return *this;
  const bool backwards = Has(flags, TStringFlags::Backwards);
  // Forwards, the untouched original is searched, which spares measuring the text anew after each replacement.
  const TString original = backwards ? TString() : *this;
  const TString& searched = backwards ? *this : original;
  int found = searched.Find(what, flags, start);
  while (found != kNotFound) {
    const size_t offset = searched.ByteOffsetOf(found) + ByteLength() - searched.ByteLength();
    Edit().replace(offset, what.ByteLength(), with.View());
    const int next = backwards ? found - 1 : found + what.Length();
    found = Has(flags, TStringFlags::AllOccurrences) && next >= 0 ? searched.Find(what, flags, next) : kNotFound;
  }
  return *this;
}

TString& TString::ReplaceAll(const TString& what, const TString& with) {
  return Replace(what, with, TStringFlags::AllOccurrences);
}

TString TakeToken(TString& source, const TString& delimiter) {
  const size_t end = source.View().find(delimiter.View());
  const TString token = source.View().substr(0, end);
  source = end == std::string_view::npos ? TString() : TString(source.View().substr(end + delimiter.ByteLength()));
  return token;
}

int32_t TString::ToLong(int index, int base) const {
  using Limits = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(
      std::clamp<long long>(std::strtoll(TextFrom(index), nullptr, base), Limits::min(), Limits::max()));
}

uint32_t TString::ToUnsigned(int index, int base) const {
  constexpr long long kLargest = std::numeric_limits<uint32_t>::max();
  const long long value = std::strtoll(TextFrom(index), nullptr, base);
  return static_cast<uint32_t>(value > kLargest || value < -kLargest ? kLargest : value);
}

float TString::ToFloat(int index) const {
  // Only what a decimal number is made of, for the C library would also read "info" as infinity and "0x1" as 1.
  const char* text = TextFrom(index);
  const std::string number(text, std::strspn(text, " \t\n\v\f\r+-0123456789.eE"));
  return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

int TString::Compare(const TString& other, TStringFlags flags) const {
  if (buffer_ == other.buffer_) return 0;
  if (IsEmpty() || other.IsEmpty()) return int{HasText()} - int{other.HasText()};
  return CollateCompare(CStr(), other.CStr(), Has(flags, TStringFlags::IgnoreCase));
}

bool TString::Equals(const char* text) const {
  return text ? Equals(text, static_cast<int>(std::strlen(text))) : IsEmpty();
}

bool TString::Equals(const char* text, int byteLength) const {
  if (ByteLength() != byteLength) return false;
  if (std::memcmp(CStr(), text, byteLength) == 0) return true;
  const TDllCollateHandler* handler = TDllCollateHandler::Installed();
  return handler && handler->Compare(CStr(), text) == 0;
}

}  // namespace FH50
