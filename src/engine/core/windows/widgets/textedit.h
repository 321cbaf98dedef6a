#pragma once

#include <memory>
#include <vector>

#include "engine/core/windows/widgets/text.h"

namespace FH50 {

/// One line of text entry with a blinking caret; "TextEdit" in scripts. Each typed character posts kTextEditChanged,
/// and Tab moves the focus round the edits of the same modal window.
class TTextEdit : public TText {
 public:
  FH50_CLASS(TTextEdit, TText);

  TTextEdit();
  ~TTextEdit() override;

  /// Puts the caret at the end.
  void SetText(const TString& text) override;
  /// The text being edited, not what is shown of it.
  TString GetText() const override { return text_; }
  /// Shows one "*" for each character.
  void SetPassword(bool on);

  void Init(const TWindowStyle& style) override;
  bool OnAttached() override;
  void Draw() override;
  bool Animate() override;
  bool OnChar(const TString& text) override;
  bool OnKeyDown(int32_t key, uint32_t modifiers) override;

 protected:
  enum class EditKind { kInsert, kMoveOrDelete, kEnter, kTab, kPaste, kRefused };

  /// Asked before each change, and told of each key that had no effect (kRefused). `code` is the character or the key.
  virtual bool AllowEdit(EditKind kind, int32_t code);

 private:
  struct TextSpider;
  static constexpr int kDefaultMaxLength = 10;

  void JoinGroup();
  void FocusNextInGroup();
  void UpdateDisplay();
  bool TakeCharacter(char32_t character);
  bool DeleteBackwards();
  bool MoveCursor(int step, int32_t key);
  bool Paste();

  TString text_;
  int cursor_ = 0;
  int maxLength_ = kDefaultMaxLength;
  TString ignored_;  ///< Characters that typing swallows and pasting removes.
  bool acceptsNonAscii_ = false;
  bool password_ = false;
  std::shared_ptr<std::vector<TTextEdit*>> group_;  ///< Shared by the edits of one modal window.
  TClock blinkClock_;
};

}  // namespace FH50
