#include "framework/core/gui/infobox.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr const char* kParagraphBreak = "<br>";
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

/// Lays out the pages of a message in one text box, at the box's own size or, where a word would not fit one of its
/// lines, in the largest smaller one where every word does.
class PageLayout {
 public:
  explicit PageLayout(mtCTextBox& box) : box_(box) {}

  /// Picks the size from the words of the message.
  void ChooseSize(const TString& message) {
    // A player can still read the smallest of them.
    constexpr int kSizes[] = {22, 20, 18, 16, 14};
    std::vector<TString> words = SplitAfterEach({message}, {kParagraphBreak, " ", "\u200B"});
    // A word that holds markup is laid out where it stands.
    std::erase_if(words, [](const TString& word) { return word.Contains("<"); });
    const int ownLine = LineHeight();
    if (EveryWordFits(words)) return;
    for (const int size : kSizes) {
      sizeTag_ = TStringFormat::Format("<font size=\"%d\">", size);
      if (LineHeight() < ownLine && EveryWordFits(words)) return;
    }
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

  /// Whether each word takes one line, as a word that is wider than the box is broken into more.
  bool EveryWordFits(const std::vector<TString>& words) {
    const int line = LineHeight();
    return std::all_of(words.begin(), words.end(), [this, line](const TString& word) {
      Show(word);
      return box_.GetTextSprite()->GetTextHeight() <= line;
    });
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

}  // namespace

std::vector<TString> SplitIntoPages(mtCTextBox& box, const TString& message) {
  // A box without a size has nothing to measure against.
  if (box.GetWidth() <= 0 || box.GetHeight() <= 0) {
    box.SetText(message);
    return {message};
  }
  PageLayout layout(box);
  layout.ChooseSize(message);
  if (layout.Fits(message)) return {layout.Shown(message)};
  // Each piece that does not fit alone is split at the next finer place: paragraphs, sentences, then words.
  std::vector<TString> pieces;
  for (const TString& paragraph : SplitAfter(message, kParagraphBreak)) {
    if (layout.Fits(paragraph)) {
      pieces.push_back(paragraph);
      continue;
    }
    for (const TString& sentence : SplitAfter(paragraph, kSentenceEnd)) {
      // Markup is never split, and a notice's sentences hold none but the escapes of their names.
      if (layout.Fits(sentence) || sentence.Contains("<")) {
        pieces.push_back(sentence);
        continue;
      }
      const std::vector<TString> words = SplitAfterEach({sentence}, {" ", "\u200B"});
      pieces.insert(pieces.end(), words.begin(), words.end());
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

mtCWindow* ShowInfoBox(const TString& title, const TString& message, mtCWindow* parent) {
  mtCWindow* box = LoadLayout("gui/infoBox/infoBox.txt", true, parent ? parent : GetRootWindow());
  if (!box) return nullptr;
  if (auto* titleBox = box->FindChild<mtCTextBox>("InfoBoxTitle")) titleBox->SetText(title);
  auto* messageBox = box->FindChild<mtCTextBox>("InfoBoxMessage");
  if (!messageBox) return box;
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
