#include "framework/core/gui/infobox.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/markup.h"

namespace {

constexpr const char* kParagraphBreak = "<br>";
/// The sizes in which a word wider than a line of a message is set alone, where it fits.
constexpr int kWordSizes[] = {13, 12, 11, 10};
/// What encloses a player's name in a message until its box shortens it. A name is escaped, so it holds no tag.
constexpr const char* kNameStart = "<name>";
constexpr const char* kNameEnd = "</name>";
constexpr const char* kSentenceEnd = ". ";

/// The pieces of a text that end with each `separator`, each with its separator.
std::vector<TString> SplitAfter(const TString& text, const TString& separator) {
  std::vector<TString> pieces;
  int start = 0;
  for (int found = text.Find(separator); found != TString::kNotFound;
       found = text.Find(separator, TStringFlags::None, start)) {
    pieces.push_back(text.Substring(start, found + separator.Length() - start));
    start = found + separator.Length();
  }
  if (start < text.Length()) pieces.push_back(text.Substring(start));
  return pieces;
}

/// Splits each text at every one of the separators, keeping them.
std::vector<TString> SplitAfterEach(std::vector<TString> texts, std::initializer_list<const char*> separators) {
  for (const char* separator : separators) {
    std::vector<TString> finer;
    for (const TString& text : texts) {
      for (const TString& part : SplitAfter(text, separator)) finer.push_back(part);
    }
    texts = std::move(finer);
  }
  return texts;
}

/// Where a line may break, and what ends a word.
constexpr std::initializer_list<const char*> kWordEnds = {kParagraphBreak, " ", "\u200B"};

/// A piece of a text split at `kWordEnds`: the word, and what ends it.
std::pair<TString, TString> WordAndEnd(const TString& piece) {
  for (const char* end : kWordEnds) {
    if (piece.EndsWith(end)) return {piece.Substring(0, piece.Length() - TString(end).Length()), end};
  }
  return {piece, {}};
}

/// Lays out the pages of a message in one text box, at the box's own size or, where a word would not fit one of its
/// lines, in the largest smaller one where every word does. A word that fits in none of them, as a name of 60 wide
/// letters, is set alone in the largest of a few smaller sizes still where it fits, and is broken across lines only
/// where it fits in none.
class PageLayout {
 public:
  explicit PageLayout(mtCTextBox& box) : box_(box) {}

  /// Picks the size from the words of the message.
  void ChooseSize(const TString& message) {
    // A player can still read the smallest of them.
    constexpr int kSizes[] = {22, 20, 18, 16, 14};
    std::vector<TString> words;
    for (const TString& piece : SplitAfterEach({message}, kWordEnds)) words.push_back(WordAndEnd(piece).first);
    // A word that holds markup is laid out where it stands.
    std::erase_if(words, [](const TString& word) { return word.Contains("<"); });
    // A word too wide for the smallest of them is shrunk alone, and the rest of the message keeps the size that it
    // would have without it.
    sizeTag_ = SizeTag(std::end(kSizes)[-1]);
    std::erase_if(words, [this](const TString& word) { return !TakesOneLine(word); });
    sizeTag_ = {};
    const int ownLine = LineHeight();
    if (EveryWordFits(words)) return;
    for (const int size : kSizes) {
      sizeTag_ = SizeTag(size);
      if (LineHeight() < ownLine && EveryWordFits(words)) return;
    }
  }

  /// The message with each word that is wider than a line at the chosen size in the largest of a few smaller sizes in
  /// which it fits one; the rest stays as it is, and so does a word that fits in none of them.
  TString ShrinkWordsWiderThanALine(const TString& message) {
    TString shrunk;
    for (const TString& piece : SplitAfterEach({message}, kWordEnds)) {
      // Named rather than bound, so that the lambda below may take the word.
      const std::pair<TString, TString> wordAndEnd = WordAndEnd(piece);
      const TString& word = wordAndEnd.first;
      TString shown = word;
      if (!word.Contains("<") && !TakesOneLine(word)) {
        const auto fitting = std::find_if(std::begin(kWordSizes), std::end(kWordSizes),
                                          [this, &word](int size) { return TakesOneLine(word, SizeTag(size)); });
        if (fitting != std::end(kWordSizes)) shown = SizeTag(*fitting) + word + "</font>";
      }
      shrunk += shown + wordAndEnd.second;
    }
    return shrunk;
  }

  bool Fits(const TString& text) {
    Show(text);
    return box_.GetTextSprite()->GetTextHeight() <= box_.GetHeight();
  }

  void Show(const TString& text) { box_.SetText(sizeTag_ + text); }
  TString Shown(const TString& text) const { return sizeTag_ + text; }

 private:
  int LineHeight() {
    Show("x");
    return box_.GetTextSprite()->GetTextHeight();
  }

  static TString SizeTag(int size) { return TStringFormat::Format("<font size=\"%d\">", size); }

  /// Whether each word takes one line, as a word that is wider than the box is broken into more.
  bool EveryWordFits(const std::vector<TString>& words) {
    return std::all_of(words.begin(), words.end(), [this](const TString& word) { return TakesOneLine(word); });
  }

  /// Whether the text takes no more than a line of the chosen size, or of the size that `font` sets.
  bool TakesOneLine(const TString& text, const TString& font = {}) {
    return TakesNoMoreLinesThan(*box_.GetTextSprite(), Shown(font + text), Shown(font + "x"));
  }

  mtCTextBox& box_;
  TString sizeTag_;
};

/// The line under every page but the last, so that the player knows that more follows.
TString PageLine(size_t page, size_t pages) {
  return TString(kParagraphBreak) + TStringFormat::Format(gStringTable->GetString("pageOf"), page + 1, pages);
}

/// Fills pages with the pieces in order, each page with as many as fit beside a page line of `pages` pages.
std::vector<TString> FillPages(PageLayout& layout, const std::vector<TString>& pieces, size_t pages) {
  std::vector<TString> filled(1);
  for (const TString& piece : pieces) {
    const TString longer = filled.back() + piece;
    if (filled.back().HasText() && !layout.Fits(longer + PageLine(filled.size() - 1, pages))) {
      filled.push_back(piece);
    } else {
      filled.back() = longer;
    }
  }
  return filled;
}

/// The text that an escaped one shows.
TString Unescaped(const TString& escaped) {
  TString text;
  for (int index = 0; index < escaped.Length(); ++index) {
    if (escaped.CharAt(index) == U'\\' && index + 1 < escaped.Length()) ++index;
    text.AppendChar(escaped.CharAt(index));
  }
  return text;
}

/// The message with each name that NameInNotice marked as the box shows it, shortened where it would take more than a
/// line of the box.
TString WithNamesShown(mtCTextBox& box, const TString& message) {
  const TString start = kNameStart;
  const TString end = kNameEnd;
  const auto isAt = [&message](int index, const TString& tag) { return message.Substring(index, tag.Length()) == tag; };
  TString shown;
  int from = 0;
  int nameAt = -1;
  // An escaped "<" is a letter, of a name or of a file's name, and never starts a tag.
  for (int index = 0; index < message.Length(); ++index) {
    if (message.CharAt(index) == U'\\') {
      ++index;
    } else if (nameAt < 0 && isAt(index, start)) {
      shown += message.Substring(from, index - from);
      nameAt = index + start.Length();
      index = nameAt - 1;
    } else if (nameAt >= 0 && isAt(index, end)) {
      // Whole where it fits a line in one of the sizes that a word of a message is set in alone, which the pages then
      // give it; else shortened in the message's own size.
      shown +=
          NameAsShownIn(*box.GetTextSprite(), "%s", Unescaped(message.Substring(nameAt, index - nameAt)), kWordSizes);
      from = index + end.Length();
      index = from - 1;
      nameAt = -1;
    }
  }
  return shown + message.Substring(nameAt < 0 ? from : nameAt - start.Length());
}

}  // namespace

TString NameInNotice(const TString& name) { return kNameStart + EscapeMarkup(name) + kNameEnd; }

std::vector<TString> SplitIntoPages(mtCTextBox& box, const TString& marked) {
  const TString original = WithNamesShown(box, marked);
  // A box without a size has nothing to measure against.
  if (box.GetWidth() <= 0 || box.GetHeight() <= 0) {
    box.SetText(original);
    return {original};
  }
  PageLayout layout(box);
  layout.ChooseSize(original);
  const auto shrunk = [&layout](const TString& text) { return layout.ShrinkWordsWiderThanALine(text); };
  const TString message = shrunk(original);
  if (layout.Fits(message)) return {layout.Shown(message)};
  // Each piece that does not fit alone is split at the next finer place: paragraphs, sentences, then words. The words
  // are shrunk in each piece, so that the markup of a shrunk one is never split.
  std::vector<TString> pieces;
  for (const TString& paragraph : SplitAfter(original, kParagraphBreak)) {
    if (layout.Fits(shrunk(paragraph))) {
      pieces.push_back(shrunk(paragraph));
      continue;
    }
    for (const TString& sentence : SplitAfter(paragraph, kSentenceEnd)) {
      // Markup is never split, and a notice's sentences hold none but the escapes of their names.
      if (layout.Fits(shrunk(sentence)) || sentence.Contains("<")) {
        pieces.push_back(shrunk(sentence));
        continue;
      }
      for (const TString& word : SplitAfterEach({sentence}, {" ", "\u200B"})) pieces.push_back(shrunk(word));
    }
  }
  // The page line names the count of pages, which the filling itself decides: fill again until the two agree.
  size_t guess = 2;
  std::vector<TString> pages = FillPages(layout, pieces, guess);
  for (int tries = 0; pages.size() != guess && tries < 3; ++tries) {
    guess = pages.size();
    pages = FillPages(layout, pieces, guess);
  }
  for (size_t page = 0; page < pages.size(); ++page) {
    pages[page] = layout.Shown(pages[page] + (page + 1 < pages.size() ? PageLine(page, pages.size()) : TString()));
  }
  box.SetText(pages.front());
  return pages;
}

mtCWindow* ShowInfoBox(const TString& title, const TString& marked, mtCWindow* parent) {
  mtCWindow* box = LoadLayout("gui/infoBox/infoBox.txt", true, parent ? parent : GetRootWindow());
  if (!box) return nullptr;
  if (auto* titleBox = box->FindChild<mtCTextBox>("InfoBoxTitle")) titleBox->SetText(title);
  auto* messageBox = box->FindChild<mtCTextBox>("InfoBoxMessage");
  if (!messageBox) return box;
  const TString message = WithNamesShown(*messageBox, marked);
  auto pages = std::make_shared<std::vector<TString>>(SplitIntoPages(*messageBox, message));
  auto* button = box->FindChild<mtCTextButton>("InfoBoxButton");
  if (pages->size() == 1) return box;
  if (!button) {
    // Without a button to turn the pages, the box shows the whole of it.
    messageBox->SetText(message);
    return box;
  }

  // Until the last page, the button turns the page; there it does what the box's screen bound it to.
  const fncButtonAction close = button->GetAction();
  const TString closeCaption = button->GetCaption() ? button->GetCaption()->GetText() : TString();
  button->SetTextFromTable("next");
  auto page = std::make_shared<size_t>(0);
  button->SetAction([messageBox, button, pages, page, close, closeCaption] {
    messageBox->SetText((*pages)[++*page]);
    if (*page + 1 < pages->size()) return;
    button->SetText(closeCaption);
    button->SetAction(close);
  });
  return box;
}
