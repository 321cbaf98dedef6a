#pragma once

#include <string>
#include <string_view>

namespace FH50 {

inline constexpr int kMaxUtf8Bytes = 4;

/// Writes up to `kMaxUtf8Bytes` bytes and returns how many. U+FEFF, U+FFFE, U+FFFF and everything beyond U+10FFFF are
/// rejected with 0.
int EncodeUtf8(char32_t codePoint, char* out);

/// The code point that starts at `text`; 0 at the terminator. A byte that starts no sequence that `EncodeUtf8` writes,
/// as a Latin-1 letter from a file made elsewhere, is a character of its own, read as U+FFFD, and takes none of the
/// bytes after it along: each such byte shows as one stand-in, and the bytes themselves stay as they are.
char32_t DecodeUtf8(const char* text);

/// The bytes that the code point takes in UTF-8.
int Utf8SequenceLength(char32_t codePoint);

/// The characters before the terminator, each malformed byte counting as one (see DecodeUtf8).
int CountUtf8Chars(const char* text);

/// The bytes that the first `count` characters cover, stopping at the terminator.
int Utf8SpanBytes(const char* text, int count);

/// Whether the bytes are well-formed UTF-8: every sequence complete, as short as it can be, and no surrogate or code
/// point beyond U+10FFFF.
bool IsUtf8(std::string_view text);

/// The bytes read as Latin-1, each the code point of its value, in UTF-8.
std::string Latin1ToUtf8(std::string_view text);

/// The lower-case form of an ASCII character; 0 for anything beyond ASCII.
constexpr char32_t ToLowerAscii(char32_t codePoint) {
  if (codePoint >= 0x80) return 0;
  return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
}

constexpr bool IsAsciiDigit(char32_t codePoint) { return codePoint >= '0' && codePoint <= '9'; }

}  // namespace FH50
