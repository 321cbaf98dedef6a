#include "engine/core/base/widetext.h"

#include "engine/core/base/utf8.h"

namespace FH50 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

bool IsHigh(char32_t unit) { return (unit & ~kSurrogateMask) == kHighSurrogates; }
bool IsLow(char32_t unit) { return (unit & ~kSurrogateMask) == kLowSurrogates; }

}  // namespace

TWideText Utf8ToWide(const TString& text) {
  TWideText wide;
  for (int i = 0; i < text.Length(); ++i) {
    char32_t codePoint = text.CharAt(i);
    if (codePoint == 0 || codePoint > kLastCodePoint || IsHigh(codePoint) || IsLow(codePoint)) codePoint = kReplacement;
    if (codePoint >= kFirstPaired) {
      wide += static_cast<char16_t>(kHighSurrogates + ((codePoint - kFirstPaired) >> kSurrogateBits));
      codePoint = kLowSurrogates + (codePoint & kSurrogateMask);
    }
    wide += static_cast<char16_t>(codePoint);
  }
  return wide;
}

TString WideToUtf8(const char16_t* text) {
  TString utf8;
  for (; text && *text; ++text) {
    char32_t codePoint = *text;
    if (IsHigh(codePoint) && IsLow(text[1])) {
      codePoint = kFirstPaired + ((codePoint & kSurrogateMask) << kSurrogateBits) + (*++text & kSurrogateMask);
    } else if (IsHigh(codePoint) || IsLow(codePoint)) {
      codePoint = kReplacement;
    }
    utf8.AppendChar(codePoint);
  }
  return utf8;
}

}  // namespace FH50
