#include "engine/core/base/utf8.h"

#include <cstdint>

namespace FH50 {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
/// What a malformed byte reads as.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kPayloadBits = 6;
/// The lead byte of U+10FFFF; those above it start only what lies beyond.
constexpr uint8_t kLastLeadByte = 0xF4;

/// By sequence length: the marker bits of the lead byte, and what all the markers add up to when decoding.
constexpr uint8_t kLeadMarkers[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
constexpr char32_t kMarkerSums[] = {0, 0, 0x3080, 0xE2080, 0x3C82080};

/// Whether the text starts with a surrogate, which `EncodeUtf8` writes but standard UTF-8 has not.
bool IsSurrogate(std::string_view text) {
  return text.size() > 1 && static_cast<uint8_t>(text[0]) == 0xED && static_cast<uint8_t>(text[1]) >= 0xA0;
}

/// The bytes of the sequence that starts the text, when it is one that `EncodeUtf8` writes for some code point: a lead
/// byte and as many continuation bytes as it announces, as short as the code point allows and not beyond U+10FFFF.
/// 0 for anything else, as a stray continuation byte, a Latin-1 letter or a sequence cut short.
int SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return 1;
  const int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead <= kLastLeadByte ? 4 : 0;
  if (length == 0 || text.size() < static_cast<size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return 0;
  }
  // The second byte's payload is what tells a sequence that could be shorter or lies beyond the last code point.
  const auto second = static_cast<uint8_t>(text[1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) || (lead == kLastLeadByte && second >= 0x90)) {
    return 0;
  }
  return length;
}

/// The sequence at a terminated text, which never reaches past the terminator.
int SequenceLength(const char* text) {
  size_t available = 0;
  while (available < kMaxUtf8Bytes && text[available]) ++available;
  return SequenceLength(std::string_view(text, available));
}

/// A malformed byte is a character of its own, so that it never takes the letters after it along.
const char* NextChar(const char* text) {
  if (!*text) return text;
  const int length = SequenceLength(text);
  return text + (length > 0 ? length : 1);
}

}  // namespace

int Utf8SequenceLength(char32_t codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

int EncodeUtf8(char32_t codePoint, char* out) {
  if (codePoint == 0xFEFF || codePoint == 0xFFFE || codePoint == 0xFFFF || codePoint > kLastCodePoint) return 0;
  const int length = Utf8SequenceLength(codePoint);
  for (int i = length - 1; i > 0; --i, codePoint >>= kPayloadBits) {
    out[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  out[0] = static_cast<char>(kLeadMarkers[length] | codePoint);
  return length;
}

char32_t DecodeUtf8(const char* text) {
  const int length = SequenceLength(text);
  if (length == 0) return *text ? kReplacement : 0;
  if (length == 1) return static_cast<uint8_t>(*text);
  char32_t sum = 0;
  for (int i = 0; i < length; ++i) sum = (sum << kPayloadBits) + static_cast<uint8_t>(text[i]);
  return sum - kMarkerSums[length];
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const int length = SequenceLength(text.substr(at));
    if (length == 0 || IsSurrogate(text.substr(at))) return false;
    at += length;
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string converted;
  for (const char byte : text) {
    char encoded[kMaxUtf8Bytes];
    converted.append(encoded, EncodeUtf8(static_cast<uint8_t>(byte), encoded));
  }
  return converted;
}

int CountUtf8Chars(const char* text) {
  int count = 0;
  for (; *text; text = NextChar(text)) ++count;
  return count;
}

int Utf8SpanBytes(const char* text, int count) {
  const char* end = text;
  for (; count > 0 && *end; --count) end = NextChar(end);
  return static_cast<int>(end - text);
}

}  // namespace FH50
