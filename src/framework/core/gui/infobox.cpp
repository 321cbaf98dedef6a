#include "framework/core/gui/infobox.h"

#include <memory>
#include <utility>

#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/gui/widgets/textbutton.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/platform/system/stringtable.h"

namespace {

constexpr const char* kParagraphBreak = "<br>";
constexpr const char* kSentenceEnd = ". ";
/// Where a line may break: after a blank, and after the zero-width space that follows a path's separator.
constexpr const char* kWordEnds[] = {" ", "\u200B"};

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

bool Fits(mtCTextBox& box, const TString& text) {
  box.SetText(text);
  return box.GetTextSprite()->GetTextHeight() <= box.GetHeight();
}

/// The line under every page but the last, so that the player knows that more follows.
TString PageLine(size_t page, size_t pages) {
  return TString(kParagraphBreak) + TStringFormat::Format(gStringTable->GetString("pageOf"), page + 1, pages);
}

/// Fills pages with the pieces in order, each page with as many as fit beside a page line of `pages` pages.
std::vector<TString> FillPages(mtCTextBox& box, const std::vector<TString>& pieces, size_t pages) {
  std::vector<TString> filled(1);
  for (const TString& piece : pieces) {
    const TString longer = filled.back() + piece;
    if (filled.back().HasText() && !Fits(box, longer + PageLine(filled.size() - 1, pages))) {
      filled.push_back(piece);
    } else {
      filled.back() = longer;
    }
  }
  return filled;
}

}  // namespace

std::vector<TString> SplitIntoPages(mtCTextBox& box, const TString& message) {
  if (Fits(box, message)) return {message};
  // Each piece that does not fit alone is split at the next finer place: paragraphs, sentences, then words.
  std::vector<TString> pieces;
  for (const TString& paragraph : SplitAfter(message, kParagraphBreak)) {
    if (Fits(box, paragraph)) {
      pieces.push_back(paragraph);
      continue;
    }
    for (const TString& sentence : SplitAfter(paragraph, kSentenceEnd)) {
      // Markup is never split, and a notice's sentences hold none but the escapes of their names.
      if (Fits(box, sentence) || sentence.Contains("<")) {
        pieces.push_back(sentence);
        continue;
      }
      std::vector<TString> words{sentence};
      for (const char* end : kWordEnds) {
        std::vector<TString> finer;
        for (const TString& word : words) {
          for (const TString& part : SplitAfter(word, end)) finer.push_back(part);
        }
        words = std::move(finer);
      }
      pieces.insert(pieces.end(), words.begin(), words.end());
    }
  }
  // The page line names the count of pages, which the filling itself decides: fill again until the two agree.
  size_t guess = 2;
  std::vector<TString> pages = FillPages(box, pieces, guess);
  for (int tries = 0; pages.size() != guess && tries < 3; ++tries) {
    guess = pages.size();
    pages = FillPages(box, pieces, guess);
  }
  for (size_t page = 0; page + 1 < pages.size(); ++page) pages[page] += PageLine(page, pages.size());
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
