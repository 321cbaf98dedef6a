#include "framework/core/gui/widgets/textbutton.h"

#include <utility>

#include "framework/core/gui/widgets/widgetsprites.h"
#include "framework/platform/audio/audiomanager.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/characters.h"
#include "framework/platform/text/markup.h"

namespace {

constexpr const char* kTypingSound = "audio/sfx/click.ogg";
constexpr char32_t kBackspace = U'\b';
constexpr char32_t kEnter = U'\r';

/// Control characters, and the soft hyphen, which shows only where a line breaks, as a field never does.
bool IsControl(char32_t character) {
  return character < U' ' || (character >= 0x7F && character <= 0x9F) || character == 0xAD;
}

}  // namespace

void mtCTextButton::ReadAttributes(const KeyValueTable& attributes) {
  ReadImages(attributes);
  const auto& upImage = GetImage(State::kUp);
  mtPoint boxSize = upImage ? mtPoint(upImage->GetWidth(), upImage->GetHeight())
                            : mtPoint(GetTableInt(attributes, "width", 0), GetTableInt(attributes, "height", 0));
  boxSize.x = GetTableInt(attributes, "textWidth", boxSize.x);
  caption_ = CreateCaption(*this, attributes, boxSize, TakeShortcutFromCaption(ReadLocalisedText(attributes)));
  mtStereoPlacement::Read(attributes).ApplyTo(*caption_);
  ReadShortcutKey(attributes);
  mtCWindow::ReadAttributes(attributes);
}

TString mtCTextButton::GetText() const { return caption_->GetText(); }

void mtCTextButton::SetText(const TString& text) {
  if (textEntry_) {
    entryText_ = text;
    clearOnFirstCharacter_ = false;
  }
  caption_->SetText(textEntry_ ? EscapeMarkup(text) : TakeShortcutFromCaption(text));
  entryChanged_ = false;
}

void mtCTextButton::SetPlainText(const TString& text) { ShowWithName(*caption_, "%s", text); }

void mtCTextButton::SetTextFromTable(const TString& key) {
  caption_->SetText(gStringTable->GetString(key));
  CheckLettersOf(key, caption_->GetText(), *caption_);
}

void mtCTextButton::BeginTextEntry(const TString& initialText, const TString& promptText, int maxLength,
                                   fncButtonAction changeAction) {
  textEntry_ = true;
  maxLength_ = maxLength;
  changeAction_ = std::move(changeAction);
  clearOnFirstCharacter_ = initialText.IsEmpty();
  entryText_ = clearOnFirstCharacter_ ? promptText : initialText;
  caption_->SetText(clearOnFirstCharacter_ ? promptText : EscapeMarkup(initialText));
}

void mtCTextButton::Update(int /*elapsedMs*/) {
  if (!textEntry_ || !entryChanged_) return;
  SetText(entryText_);
  changeAction_.Run();
}

bool mtCTextButton::CharacterTyped(char32_t code) {
  if (!textEntry_ || !IsInTopModalWindow()) return false;
  if (std::exchange(clearOnFirstCharacter_, false)) {
    entryText_ = {};
    entryChanged_ = true;
  }
  if (code == kBackspace) return EraseLastCharacter();
  if (code != kEnter) return AppendCharacter(code);

  // The action reads the caption, which must not lag behind what was typed in this same tick.
  const mtCWindowRef self(this);
  mtCTextButton::Update(0);
  if (self) RunAction();
  return true;
}

bool mtCTextButton::IsEntryFull() const {
  return textEntry_ && !clearOnFirstCharacter_ && entryText_.Length() >= maxLength_;
}

bool mtCTextButton::EraseLastCharacter() {
  if (entryText_.IsEmpty()) return false;
  // A letter and the marks on it go together.
  for (bool erasedMark = true; erasedMark && entryText_.HasText();) {
    erasedMark = IsCombiningMark(entryText_.CharAt(entryText_.Length() - 1));
    entryText_.Erase(entryText_.Length() - 1);
  }
  entryChanged_ = true;
  return true;
}

bool mtCTextButton::CanTake(char32_t character) const {
  // A backslash would start an escape in the markup that shows the entry.
  if (IsControl(character) || character == U'\\' || !caption_->HasGlyph(character)) return false;
  return !IsEntryFull();
}

bool mtCTextButton::AppendCharacter(char32_t character) {
  if (!CanTake(character)) return false;
  // A name does not begin with a blank.
  if (IsBlank(character) && entryText_.IsEmpty()) return true;
  entryText_.AppendChar(character);
  entryChanged_ = true;
  gAudioManager->PlayEffect(kTypingSound);
  return true;
}
