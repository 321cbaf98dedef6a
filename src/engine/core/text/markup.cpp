#include "engine/core/text/markup.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>

#include "engine/core/base/utf8.h"
#include "engine/core/text/spanrasteriser.h"
#include "engine/core/text/textflags.h"

namespace FH50 {
namespace {

constexpr int kLongestTag = 128;
constexpr int kDefaultOutlineWidth = 2;

/// Reads the tag at `position` with its names in lower case and without blanks, and returns its length; 0 for no tag.
size_t ReadTag(std::u32string_view text, size_t position, TString& tag) {
  if (text[position] != U'<') return 0;
  bool inValue = false;
  bool quoted = false;
  int tagLength = 0;
  for (size_t index = position; index < text.size(); ++index) {
    const char32_t c = text[index];
    if (c == U'=' || c == U' ') inValue = c == U'=';
    if (c != U' ' || quoted) {
      tag += inValue || c > 0x7F ? c : ToLowerAscii(c);
      ++tagLength;
    }
    if (c == U'"' || c == U'\'') quoted = !quoted;
    if (c == U'>' || tagLength == kLongestTag) return index + 1 - position;
  }
  return 0;
}

bool IsTag(const TString& tag, std::string_view name) { return tag.View().substr(1).starts_with(name); }

std::optional<TString> GetTagAttribute(const TString& tag, std::string_view name) {
  constexpr std::string_view kQuotes = "\"'";
  const std::string_view text = tag.View();
  const size_t opening = text.find_first_of(kQuotes, text.find(name));
  if (opening == std::string_view::npos) return std::nullopt;

  size_t closing = text.find(text[opening], opening + 1);
  if (closing == std::string_view::npos) closing = text.find_first_of(kQuotes, opening + 1);
  if (closing == std::string_view::npos) return std::nullopt;
  return TString(text.substr(opening + 1, closing - opening - 1));
}

/// Limited to 16 bits, which is beyond any screen and keeps the layout's sums in range.
std::optional<int> GetPixels(const TString& tag, std::string_view name) {
  const std::optional<TString> value = GetTagAttribute(tag, name);
  if (!value) return std::nullopt;
  return std::clamp<int>(value->ToInt(), INT16_MIN, INT16_MAX);
}

enum class Alpha { kOpaque, kOptional };

std::optional<TColor> GetColour(const TString& tag, Alpha alpha) {
  constexpr int kDigitsWithAlpha = 8;
  std::optional<TString> digits = GetTagAttribute(tag, "color");
  if (!digits) return std::nullopt;
  if (digits->StartsWith("#")) digits->Erase(0, 1);

  const std::string_view text = digits->View();
  const auto end = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
  const bool hasAlpha = alpha == Alpha::kOptional && end - text.begin() == kDigitsWithAlpha;
  const uint32_t value = digits->ToUnsigned(0, 16);
  return TColor::FromColor32(TColor32(hasAlpha ? std::rotr(value, 8) : value | 0xFF000000));
}

}  // namespace

TString EscapeMarkup(TString text) { return text.ReplaceAll("\\", "\\\\").ReplaceAll("<", "\\<"); }

std::optional<TMarkupEffect> TMarkupState::ParseTextMarkup(std::u32string_view text, size_t position) {
  TString tag;
  TMarkupEffect effect;
  effect.consumed = ReadTag(text, position, tag);
  if (effect.consumed == 0) return std::nullopt;
  ApplyTag(tag, effect);
  return effect;
}

std::optional<int> TMarkupState::GetAlignment() const {
  if (alignments_.empty()) return std::nullopt;
  return alignments_.back();
}

void TMarkupState::ApplyTag(const TString& tag, TMarkupEffect& effect) {
  // "br" must be tried before "b", which is a prefix of it.
  if (IsTag(tag, "br")) {
    effect.lineBreak = true;
    effect.pad = GetPixels(tag, "pad").value_or(0);
  } else if (IsTag(tag, "/p")) {
    effect.lineBreak = true;
  } else if (IsTag(tag, "a")) {
    OpenLink(tag);
  } else if (IsTag(tag, "/a")) {
    style_.linkId = {};
    style_.linkColour = GetFont().colour;
  } else if (IsTag(tag, "cursor")) {
    effect.cursor = true;
  } else if (IsTag(tag, "font")) {
    OpenFont(tag);
  } else if (IsTag(tag, "/font")) {
    if (fonts_.size() > 1) fonts_.pop_back();
  } else if (IsTag(tag, "outline")) {
    OpenOutline(tag);
  } else if (IsTag(tag, "/outline")) {
    style_.wide = false;
    style_.outlineWidth = 0;
    style_.outlineColour = {};
  } else if (IsTag(tag, "tab")) {
    effect.tabPosition = GetPixels(tag, "pos").value_or(0) * kSubPixels;
  } else if (!ApplySwitchTag(tag)) {
    effect.alignmentChanged = ApplyAlignmentTag(tag);
  }
}

bool TMarkupState::ApplySwitchTag(const TString& tag) {
  static constexpr struct {
    const char* opening;
    const char* closing;
    bool TTextStyle::*flag;
  } kSwitches[] = {
      {"b", "/b", &TTextStyle::bold}, {"i", "/i", &TTextStyle::italic}, {"u", "/u", &TTextStyle::underline}};

  for (const auto& entry : kSwitches) {
    if (!IsTag(tag, entry.opening) && !IsTag(tag, entry.closing)) continue;
    style_.*entry.flag = IsTag(tag, entry.opening);
    return true;
  }
  return false;
}

bool TMarkupState::ApplyAlignmentTag(const TString& tag) {
  static constexpr struct {
    const char* opening;
    const char* closing;
    int flag;
  } kAlignments[] = {
      {"center", "/center", kHAlignCenter}, {"left", "/left", kHAlignLeft}, {"right", "/right", kHAlignRight}};

  for (const auto& entry : kAlignments) {
    if (IsTag(tag, entry.opening)) {
      alignments_.push_back(entry.flag);
      return true;
    }
    if (IsTag(tag, entry.closing)) {
      if (!alignments_.empty()) alignments_.pop_back();
      return true;
    }
  }
  return false;
}

void TMarkupState::OpenLink(const TString& tag) {
  style_.linkId = GetTagAttribute(tag, "id").value_or(style_.linkId);
  style_.linkColour = GetColour(tag, Alpha::kOpaque).value_or(GetFont().colour);
}

void TMarkupState::OpenFont(const TString& tag) {
  const TFontSpec& outer = GetFont();
  fonts_.push_back({GetTagAttribute(tag, "face").value_or(outer.face), GetPixels(tag, "size").value_or(outer.size),
                    GetColour(tag, Alpha::kOptional).value_or(outer.colour)});
}

void TMarkupState::OpenOutline(const TString& tag) {
  style_.outlineColour = GetColour(tag, Alpha::kOpaque).value_or(style_.outlineColour);
  const int width = GetPixels(tag, "size").value_or(kDefaultOutlineWidth);
  style_.outlineWidth = static_cast<float>(std::clamp(width, -kWidestOutline, kWidestOutline));
  const TString track = GetTagAttribute(tag, "track").value_or("narrow");
  if (track == "wide" || track == "narrow") style_.wide = track == "wide";
}

}  // namespace FH50
