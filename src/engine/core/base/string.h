#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace FH50 {

/// Options of searching, replacing and comparing. Combine them with `|`.
enum class TStringFlags : uint32_t {
  None = 0,
  IgnoreCase = 1,       ///< Only ASCII letters fold.
  AllOccurrences = 2,   ///< `Replace` goes on after the first match.
  Backwards = 4,        ///< Search from the start position towards the beginning.
  IndexAfterMatch = 8,  ///< Answer with the index just after the match.
  Anchored = 16,        ///< Try the start position only.
};

constexpr TStringFlags operator|(TStringFlags a, TStringFlags b) {
  return static_cast<TStringFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

class TStringBuffer;

/// UTF-8 text. Copies share one buffer until one of them is changed, so passing by value is cheap.
///
/// Indices and counts are in characters (code points), and walking a text in order costs O(1) a step. A negative
/// index counts from the end. Nothing fails: arguments out of range and malformed UTF-8 are absorbed as each operation
/// says. Any number of threads may read a string or its copies; changing one handle needs that handle to oneself.
class TString {
 public:
  static constexpr int kNotFound = -1;
  /// As a count: everything up to the end.
  static constexpr int kRest = -1;
  /// As the start of a search: the first character, or the last when searching backwards.
  static constexpr int kDefaultStart = -100000000;

  constexpr TString() = default;
  /// A null pointer is the empty text.
  TString(const char* utf8);
  TString(std::string_view bytes);
  TString(const std::string& bytes);
  /// Exactly `length` bytes. Zero bytes are kept, though characters are only counted up to the first.
  TString(const char* bytes, int length);
  /// One character; empty for a code point that `EncodeUtf8` rejects.
  explicit TString(char32_t codePoint);
  TString(const TString& other);
  TString(TString&& other) noexcept;
  TString& operator=(const TString& other);
  TString& operator=(TString&& other) noexcept;
  ~TString();

  /// printf formatting of any length. Prefer `TStringFormat::Format`, which knows the types of its arguments.
  [[gnu::format(printf, 1, 2)]] static TString FormatPrintf(const char* format, ...);

  // Reading. Pointers and views stay valid until this handle is changed or destroyed.

  const char* CStr() const;
  std::string_view View() const;
  std::string Str() const;
  int ByteLength() const;
  int Length() const;
  bool IsEmpty() const;
  bool HasText() const { return !IsEmpty(); }
  bool IsAscii() const;
  /// 0 at or past the end.
  char32_t CharAt(int index) const;
  /// Cut to the text's end; empty when `start` lies beyond it.
  [[nodiscard]] TString Substring(int start, int count = kRest) const;
  /// A copy with `ToLower` applied.
  [[nodiscard]] TString Lowered() const;
  [[nodiscard]] static TString Concat(const TString& a, const TString& b);

  // Changing.

  TString& Assign(const char* bytes, int length);
  /// Becomes `TStringFormat::Format(format, value)`.
  TString& AssignFormat(const TString& format, int value);
  /// Makes room for `size` bytes, the terminator included.
  TString& Reserve(unsigned size);
  TString& operator+=(const TString& other);
  TString& operator+=(char32_t codePoint) { return AppendChar(codePoint); }
  TString& Append(const char* bytes, int length);
  /// Ignores 0 and code points that `EncodeUtf8` rejects.
  TString& AppendChar(char32_t codePoint);
  /// Inserts before `index`; appends when that lies beyond the end.
  TString& Insert(int index, TString inserted);
  /// A negative count removes everything from `index` on.
  TString& Erase(int index, int count = kRest);
  /// Appends at index `Length()`; the code point 0 cuts the text off.
  TString& SetCharAt(int index, char32_t codePoint);
  /// Lowers the letters A to Z in place.
  TString& ToLower();
  /// A replacement is never searched again. An empty `what` changes nothing.
  TString& Replace(TString what, TString with, TStringFlags flags = TStringFlags::None, int start = kDefaultStart);
  TString& ReplaceAll(const TString& what, const TString& with);

  // Searching: a character index, or `kNotFound`. Nothing is ever found in an empty text.

  int Find(const TString& pattern, TStringFlags flags = TStringFlags::None, int start = kDefaultStart) const;
  int FindLast(const TString& pattern) const;
  int FindChar(char32_t codePoint, TStringFlags flags = TStringFlags::None, int start = kDefaultStart) const;
  int FindLastChar(char32_t codePoint) const;
  /// The first character at or after `start` that occurs in `set`.
  int FindFirstOf(const TString& set, int start = kDefaultStart) const;

  // Byte-wise tests; every text contains, starts with and ends with the empty text.

  bool Contains(const TString& part) const;
  bool StartsWith(const TString& prefix) const;
  bool EndsWith(const TString& suffix) const;

  // Numbers, read from `index` as the C library reads them: 0 without digits, trailing text ignored.

  /// Saturates at the limits of 32 bits.
  int32_t ToLong(int index = 0, int base = 10) const;
  /// Saturates at 0xFFFFFFFF; a negative number wraps.
  uint32_t ToUnsigned(int index = 0, int base = 10) const;
  int32_t ToInt(int index = 0) const { return ToLong(index); }
  float ToFloat(int index = 0) const;

  /// -1, 0 or 1, in the order of `CollateCompare`. Only `IgnoreCase` is looked at.
  int Compare(const TString& other, TStringFlags flags = TStringFlags::None) const;

  friend bool operator==(const TString& a, const TString& b) { return a.Equals(b.CStr(), b.ByteLength()); }
  friend bool operator==(const TString& a, const char* b) { return a.Equals(b); }
  friend bool operator<(const TString& a, const TString& b) { return a.Compare(b) < 0; }
  friend bool operator>(const TString& a, const TString& b) { return a.Compare(b) > 0; }
  friend bool operator<=(const TString& a, const TString& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const TString& a, const TString& b) { return a.Compare(b) >= 0; }
  friend TString operator+(const TString& a, const TString& b) { return Concat(a, b); }
  friend TString operator+(TString text, char32_t codePoint) { return text.AppendChar(codePoint); }

 private:
  bool Equals(const char* text) const;
  bool Equals(const char* text, int byteLength) const;
  int NormaliseIndex(int index) const;
  int ResolveStart(int start, TStringFlags flags) const;
  size_t ByteOffsetOf(int index) const;
  const char* TextFrom(int index) const;
  std::string& Edit();

  TStringBuffer* buffer_ = nullptr;
};

/// Removes and returns the text before the first `delimiter`, and drops the delimiter too. Without one, the token is
/// the whole text and `source` ends up empty.
TString TakeToken(TString& source, const TString& delimiter);

std::ostream& operator<<(std::ostream& stream, const TString& text);

}  // namespace FH50

template <>
struct std::hash<FH50::TString> {
  size_t operator()(const FH50::TString& text) const noexcept { return std::hash<std::string_view>()(text.View()); }
};
