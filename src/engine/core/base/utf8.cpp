#include "engine/core/base/utf8.h"

#include <cstdint>

namespace FH50 {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kPayloadBits = 6;
/// The lead byte of U+10FFFF; those above it start only what lies beyond.
constexpr uint8_t kLastLeadByte = 0xF4;

/// By sequence length: the marker bits of the lead byte, and what all the markers add up to when decoding.
constexpr uint8_t kLeadMarkers[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
constexpr char32_t kMarkerSums[] = {0, 0, 0x3080, 0xE2080, 0x3C82080};

int LengthByLeadByte(char lead) {
  const auto byte = static_cast<uint8_t>(lead);
  return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

bool HasTopBit(char byte) { return static_cast<uint8_t>(byte) >= 0x80; }

const char* NextChar(const char* text) {
  for (int left = LengthByLeadByte(*text); left > 0 && *text; --left) ++text;
  return text;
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
  const int length = LengthByLeadByte(*text);
  if (length == 1) return HasTopBit(*text) ? 0 : *text;
  char32_t sum = 0;
  for (int i = 0; i < length; ++i) {
    if (!HasTopBit(text[i])) return 0;
    sum = (sum << kPayloadBits) + static_cast<uint8_t>(text[i]);
  }
  return sum - kMarkerSums[length];
}

bool IsUtf8(std::string_view text) {
  constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  for (size_t at = 0; at < text.size();) {
    const int length = HasTopBit(text[at]) ? LengthByLeadByte(text[at]) : 1;
    if ((length == 1 && HasTopBit(text[at])) || static_cast<uint8_t>(text[at]) > kLastLeadByte) return false;
    if (at + length > text.size()) return false;
    char32_t codePoint = static_cast<uint8_t>(text[at]) & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const auto byte = static_cast<uint8_t>(text[at + i]);
      if ((byte & 0xC0) != 0x80) return false;
      codePoint = (codePoint << kPayloadBits) | (byte & 0x3F);
    }
    if (length > 1 && codePoint < kSmallestOfLength[length]) return false;
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > kLastCodePoint) return false;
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
