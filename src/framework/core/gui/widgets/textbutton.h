#pragma once

#include <memory>

#include "framework/core/gui/widgets/button.h"

class mtITextSprite;

/// A button with a caption. It can turn into a one-line field for any printable character that its typeface draws.
class mtCTextButton : public mtCButton {
 public:
  static constexpr const char* kTypeName = "TextButton";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCTextButton>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void Update(int elapsedMs) override;
  bool CharacterTyped(char32_t code) override;

  /// The caption, which is markup. It follows typing once per update.
  TString GetText() const;
  /// A leading "&" marks the shortcut key. During text entry this replaces the entry, as it stands.
  void SetText(const TString& text);
  /// Shows every character of the text, taking none as markup or as a shortcut, or where it would take more than a
  /// line, as many of its first characters as fit it, followed by "…".
  void SetPlainText(const TString& text);
  /// Shows the string table's text for a label, as it stands.
  void SetTextFromTable(const TString& key);

  /// Turns the button into a text field for good. Without an initial text it shows the prompt until the first key.
  /// Enter runs the button's action; `changeAction` runs in the update that shows a change.
  void BeginTextEntry(const TString& initialText, const TString& promptText, int maxLength,
                      fncButtonAction changeAction = {});

  /// What has been typed so far; the prompt until then.
  const TString& GetEntry() const { return entryText_; }
  /// In text entry, whether the entry has as many characters as it may hold.
  bool IsEntryFull() const;

  const std::shared_ptr<mtITextSprite>& GetCaption() const { return caption_; }

 private:
  bool EraseLastCharacter();
  bool CanTake(char32_t character) const;
  bool AppendCharacter(char32_t character);

  std::shared_ptr<mtITextSprite> caption_;
  bool textEntry_ = false;
  bool clearOnFirstCharacter_ = false;
  bool entryChanged_ = false;
  int maxLength_ = 0;
  TString entryText_;
  fncButtonAction changeAction_;
};
