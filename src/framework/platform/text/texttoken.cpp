#include "framework/platform/text/texttoken.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace {

constexpr uint8_t kFirstNonAscii = 0x80;
constexpr int kBitsPerContinuation = 6;
constexpr uint8_t kContinuationMask = 0x3F;

// Each of these starts just behind the token's first byte.

void AppendRestOfTag(std::string_view text, size_t& position, TString& out) {
  while (position < text.size()) {
    const auto byte = static_cast<uint8_t>(text[position++]);
    if (byte < kFirstNonAscii) out.AppendChar(byte);
    if (byte == '>') return;
  }
}

void AppendMultiByteCharacter(uint8_t lead, std::string_view text, size_t& position, TString& out) {
  const int leadingOnes = std::countl_one(lead);
  char32_t codePoint = lead & (0xFFu >> leadingOnes);
  for (int continuation = 1; continuation < leadingOnes; ++continuation) {
    if (position == text.size()) return;
    codePoint = codePoint << kBitsPerContinuation | (static_cast<uint8_t>(text[position++]) & kContinuationMask);
  }
  out.AppendChar(codePoint);
}

}  // namespace

void NextTextToken(const TString& text, TString& out, int& position) {
  if (position < 0 || position >= text.ByteLength()) return;

  const std::string_view bytes = text.View();
  auto next = static_cast<size_t>(position);
  const auto lead = static_cast<uint8_t>(bytes[next++]);
  if (lead >= kFirstNonAscii) {
    AppendMultiByteCharacter(lead, bytes, next, out);
  } else {
    out.AppendChar(lead);
    if (lead == '<') AppendRestOfTag(bytes, next, out);
  }
  position = static_cast<int>(next);
}
