#include "framework/core/gui/widgets/widgetsprites.h"

#include <string_view>
#include <vector>

#include "engine/core/base/contentlog.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/characters.h"
#include "framework/platform/text/font.h"
#include "framework/platform/text/markup.h"
#include "framework/platform/textures/texturemanager.h"

std::shared_ptr<mtISprite> LoadImageSprite(const TString& fileName, bool withHitMask) {
  return CreateSprite(gTextureManager->LoadTexture(fileName, withHitMask));
}

TextAlignment ReadTextAlignment(const KeyValueTable& attributes) {
  const TString formatting = GetTableString(attributes, "textHFormatting");
  if (formatting == "left") return TextAlignment::kLeft;
  return formatting == "right" ? TextAlignment::kRight : TextAlignment::kCentre;
}

TString ReadLocalisedText(const KeyValueTable& attributes) {
  return gStringTable->GetString(GetTableString(attributes, "text"));
}

void CheckLettersOf(const TString& label, const TString& text, const mtITextSprite& sprite) {
  constexpr char32_t kSoftHyphen = 0xAD;
  TString lacking;
  for (int index = 0; index < text.Length(); ++index) {
    const char32_t letter = text.CharAt(index);
    if (letter <= U' ' || letter == kSoftHyphen || sprite.CanDraw(letter)) continue;
    if (!lacking.Contains(TString(letter))) lacking += letter;
  }
  if (lacking.IsEmpty()) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, {"strings.xml"},
                             TStringFormat::Format("the string %s, \"%s\", has letters that the typeface lacks, so "
                                                   "each shows as a stand-in mark: %s",
                                                   label, text, lacking));
}

bool TakesNoMoreLinesThan(mtITextSprite& sprite, const TString& text, const TString& other) {
  sprite.SetText(other);
  const int height = sprite.GetTextHeight();
  sprite.SetText(text);
  return sprite.GetTextHeight() <= height;
}

bool IsCombiningMark(char32_t character) { return character >= 0x300 && character <= 0x36F; }

namespace {

/// Pixels on each side that a name leaves free, so that it never touches the frame of a slot or a ribbon's fold.
constexpr int kNameMargin = 8;

/// The letter that a letter and a mark after it make, where Latin-1 or Latin Extended-A has it, as the typefaces do;
/// 0 where it has none. A file made elsewhere may spell "é" as "e" and the mark.
char32_t Composed(char32_t letter, char32_t mark) {
  static constexpr struct {
    char32_t mark;
    std::u32string_view letters, composed;
  } kComposed[] = {
      {0x300, U"AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},                              // grave accent
      {0x301, U"AEIOUYaeiouyCcLlNnRrSsZz", U"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź"},  // acute accent
      {0x302, U"AEIOUaeiouCcGgHhJjSsWwYy", U"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷ"},  // circumflex accent
      {0x303, U"ANOanoIiUu", U"ÃÑÕãñõĨĩŨũ"},                              // tilde
      {0x304, U"AaEeIiOoUu", U"ĀāĒēĪīŌōŪū"},                              // macron
      {0x306, U"AaEeGgIiOoUu", U"ĂăĔĕĞğĬĭŎŏŬŭ"},                          // breve
      {0x307, U"CcEeGgIZz", U"ĊċĖėĠġİŻż"},                                // dot above
      {0x308, U"AEIOUaeiouyY", U"ÄËÏÖÜäëïöüÿŸ"},                          // diaeresis
      {0x30A, U"AaUu", U"ÅåŮů"},                                          // ring above
      {0x30B, U"OoUu", U"ŐőŰű"},                                          // double acute accent
      {0x30C, U"CcDdEeLlNnRrSsTtZz", U"ČčĎďĚěĽľŇňŘřŠšŤťŽž"},              // caron
      {0x327, U"CcGgKkLlNnRrSsTt", U"ÇçĢģĶķĻļŅņŖŗŞşŢţ"},                  // cedilla
      {0x328, U"AaEeIiUu", U"ĄąĘęĮįŲų"},                                  // ogonek
  };
  for (const auto& [withMark, letters, composed] : kComposed) {
    const size_t found = withMark == mark ? letters.find(letter) : std::u32string_view::npos;
    if (found != std::u32string_view::npos) return composed[found];
  }
  return 0;
}

/// A name as the sprite shows it: without what shows nothing of its own, as a line break or a control from a file
/// made elsewhere, which would only push the rest of it onto a line of its own; a letter and a mark after it as the
/// one letter that the typeface has for them; and, where nothing of it would show at all, as a name of blanks or of
/// zero-width spaces, a stand-in, so that there is something to see and to click. At most `most` characters of it are
/// kept, more than a line of its box holds, and `cut` tells whether there were more.
TString ShownName(const mtITextSprite& sprite, const TString& name, int most, bool& cut) {
  std::u32string shown;
  bool visible = false;
  cut = false;
  for (int index = 0; index < name.Length(); ++index) {
    const char32_t character = name.CharAt(index);
    if (ShowsNothing(character)) continue;
    const char32_t composed = shown.empty() || !IsCombiningMark(character) ? 0 : Composed(shown.back(), character);
    if (composed != 0 && sprite.CanDraw(composed)) {
      shown.back() = composed;
      continue;
    }
    if (static_cast<int>(shown.size()) == most) {
      cut = true;
      break;
    }
    shown += character;
    visible = visible || !IsBlank(character);
  }
  if (name.HasText() && !visible && !cut) shown = kStandInCharacter;
  TString text;
  for (const char32_t character : shown) text.AppendChar(character);
  return text;
}

/// The text in a size other than its box's own, 0.
TString InSize(int size, const TString& text) {
  return size > 0 ? TStringFormat::Format("<font size=\"%d\">", size) + text + "</font>" : text;
}

/// A name as it fits its place: escaped, and shortened where it must be, and the size that it takes, 0 for the box's
/// own.
struct FittedName {
  TString name;
  int size = 0;
};

FittedName FitName(mtITextSprite& sprite, const TString& format, const TString& name, std::span<const int> sizes) {
  // A box without room to measure against shows the name as it stands.
  if (sprite.GetWidth() <= 2 * kNameMargin) {
    bool cut = false;
    return {EscapeMarkup(ShownName(sprite, name, name.Length(), cut)), 0};
  }
  int size = 0;
  const auto fits = [&sprite, &format, &size](const TString& text) {
    return TakesNoMoreLinesThan(sprite, InSize(size, text),
                                InSize(size, TStringFormat::Format(format, TString("x")))) &&
           sprite.GetTextWidth() <= sprite.GetWidth() - 2 * kNameMargin;
  };
  // Each character that is shown takes a pixel at least, but for the marks drawn over a letter.
  const int most = 4 * sprite.GetWidth();
  bool cut = false;
  const TString shown = ShownName(sprite, name, most, cut);
  const TString whole = TStringFormat::Format(format, EscapeMarkup(shown));
  if (!cut && fits(whole)) return {EscapeMarkup(shown), 0};
  for (const int smaller : sizes) {
    size = smaller;
    if (!cut && fits(whole)) return {EscapeMarkup(shown), size};
  }
  // A name too long for any of them is shortened in the box's own size.
  size = 0;
  // The lengths that the name may be cut to, longest last; where one fits, every shorter one does. A mark that the
  // typeface draws over the letter before it stays with that letter; one that it lacks shows as a mark of its own.
  std::vector<int> cuts;
  for (int length = 0; length <= shown.Length(); ++length) {
    const char32_t next = shown.CharAt(length);
    if (length == 0 || length == shown.Length() || !IsCombiningMark(next) || !sprite.CanDraw(next)) {
      cuts.push_back(length);
    }
  }
  if (!cut) cuts.pop_back();
  const auto shortenedName = [&shown](int length) {
    TString kept = shown.Substring(0, length);
    while (kept.HasText() && IsBlank(kept.CharAt(kept.Length() - 1))) kept.Erase(kept.Length() - 1);
    return EscapeMarkup(kept) + "\u2026";
  };
  const auto shortened = [&format, &shortenedName](int length) {
    return TStringFormat::Format(format, shortenedName(length));
  };
  size_t fitting = 0;
  for (size_t low = 1, high = cuts.size(); low < high;) {
    const size_t middle = (low + high) / 2;
    if (fits(shortened(cuts[middle]))) {
      fitting = middle;
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return {shortenedName(cuts[fitting]), 0};
}

}  // namespace

TString NameAsShownIn(mtITextSprite& sprite, const TString& format, const TString& name, std::span<const int> sizes) {
  return FitName(sprite, format, name, sizes).name;
}

void ShowWithName(mtITextSprite& sprite, const TString& format, const TString& name, std::span<const int> sizes) {
  const FittedName fitted = FitName(sprite, format, name, sizes);
  sprite.SetText(InSize(fitted.size, TStringFormat::Format(format, fitted.name)));
}

std::shared_ptr<mtITextSprite> CreateCaption(mtCWindow& window, const KeyValueTable& attributes, const mtPoint& boxSize,
                                             const TString& text) {
  auto caption = CreateTextSprite({
      .font = GetFont(GetTableString(attributes, "font"), GetTableInt(attributes, "lineSize", 0)),
      .text = text,
      .colour = CreateColour(1.0f, 1.0f, 1.0f, 1.0f),
      .width = boxSize.x,
      .height = boxSize.y,
      .alignment = ReadTextAlignment(attributes),
  });
  caption->SetPosition({GetTableInt(attributes, "textXOff", 0), GetTableInt(attributes, "textYOff", 0)});
  window.GetSprite()->AddTextSpriteChild(caption);
  if (const TString label = GetTableString(attributes, "text"); label.HasText()) CheckLettersOf(label, text, *caption);
  return caption;
}
