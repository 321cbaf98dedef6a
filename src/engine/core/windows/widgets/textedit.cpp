#include "engine/core/windows/widgets/textedit.h"

#include <algorithm>
#include <string>

#include "engine/core/text/markup.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/windows/message.h"
#include "engine/core/windows/modalwindow.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowspiders.h"
#include "engine/core/windows/windowstyle.h"
#include "engine/platform/app/engineevent.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr uint32_t kBlinkPeriodMs = 800;
constexpr uint32_t kRefreshIntervalMs = 200;
constexpr char32_t kFirstPrintable = U' ';
constexpr char32_t kLastAscii = 127;

}  // namespace

// Looks for an edit of the same modal window that has a group, and shares that group.
struct TTextEdit::TextSpider : TWindowSpider {
  explicit TextSpider(TTextEdit& joiner) : joiner(joiner) {}

  bool Visit(TWindow& window) override {
    if (const auto* edit = ClassCast<TTextEdit>(&window); edit && edit->group_) {
      joiner.group_ = edit->group_;
    } else if (!window.HasFlag(kModal)) {
      window.ForEachChild(*this);
    }
    return !joiner.group_;
  }

  TTextEdit& joiner;
};

TTextEdit::TTextEdit() : TText(kEditKind) { blinkClock_.Start(); }

TTextEdit::~TTextEdit() {
  if (group_) std::erase(*group_, this);
}

void TTextEdit::Init(const TWindowStyle& style) {
  JoinGroup();
  maxLength_ = style.GetInt("length", kDefaultMaxLength);
  ignored_ = style.GetString("ignore");
  acceptsNonAscii_ = style.GetBool("utf8", true);
  if (style.GetBool("password")) SetPassword(true);

  // The label is the text to edit, so it is taken literally.
  TWindowManager* manager = TWindowManager::Instance();
  const bool translated = manager->SetTranslateLabels(false);
  TText::Init(style);
  manager->SetTranslateLabels(translated);
}

bool TTextEdit::OnAttached() {
  JoinGroup();
  return true;
}

void TTextEdit::Draw() {
  JoinGroup();
  TText::Draw();
}

bool TTextEdit::Animate() {
  UpdateDisplay();
  return true;
}

void TTextEdit::SetText(const TString& text) {
  text_ = text;
  cursor_ = text_.Length();
  UpdateDisplay();
}

void TTextEdit::SetPassword(bool on) {
  password_ = on;
  UpdateDisplay();
}

void TTextEdit::UpdateDisplay() {
  const TString shown = password_ ? TString(std::string(static_cast<size_t>(text_.Length()), '*')) : text_;
  const bool focused = TWindowManager::Instance()->GetFocus() == this;
  const bool showsCaret = focused && blinkClock_.GetTime() % kBlinkPeriodMs > kBlinkPeriodMs / 2;
  TText::SetText(EscapeMarkup(shown.Substring(0, cursor_)) + (showsCaret ? "<cursor>" : "") +
                 EscapeMarkup(shown.Substring(cursor_)));
}

void TTextEdit::JoinGroup() {
  TModalWindow* modal = FindModalAncestor();
  if (group_ || !modal) return;
  StartAnim(kRefreshIntervalMs, TTimerMode::kFromNow);
  TextSpider spider(*this);
  modal->ForEachChild(spider);
  if (!group_) group_ = std::make_shared<std::vector<TTextEdit*>>();
  group_->push_back(this);
}

void TTextEdit::FocusNextInGroup() {
  if (!group_) return;
  auto next = std::find(group_->begin(), group_->end(), this);
  do {
    if (++next == group_->end()) next = group_->begin();
  } while (*next != this && !(*next)->IsActive());
  TWindowManager::Instance()->SetFocus(*next);
}

bool TTextEdit::AllowEdit(EditKind kind, int32_t code) {
  if (kind != EditKind::kInsert) return kind == EditKind::kMoveOrDelete || kind == EditKind::kPaste;
  const TTextGraphic* graphic = GetGraphic();
  if (text_.Length() < maxLength_ && graphic && graphic->HasGlyph(static_cast<char32_t>(code), true)) return true;
  AllowEdit(EditKind::kRefused, code);
  return false;
}

bool TTextEdit::OnChar(const TString& text) {
  if (!TakeCharacter(text.CharAt(0))) return false;
  TWindowManager::Instance()->PostMessage(std::make_unique<TMessage>(MessageType::kTextEditChanged, GetName()));
  return true;
}

bool TTextEdit::TakeCharacter(char32_t character) {
  switch (character) {
    case kKeyEscape: return false;
    case kKeyEnter: return AllowEdit(EditKind::kEnter, kKeyEnter);
    case kKeyBackspace: return DeleteBackwards();
    case kKeyTab:
      if (AllowEdit(EditKind::kTab, kKeyTab)) return true;
      FocusNextInGroup();
      return false;
    default: break;
  }
  if (character < kFirstPrintable) return true;
  if (character > kLastAscii && !password_ && !acceptsNonAscii_) return false;
  if (ignored_.FindChar(character) != TString::kNotFound) return true;
  if (!AllowEdit(EditKind::kInsert, static_cast<int32_t>(character))) return false;
  text_.Insert(cursor_++, TString(character));
  UpdateDisplay();
  return true;
}

bool TTextEdit::DeleteBackwards() {
  if (cursor_ == 0) return AllowEdit(EditKind::kRefused, kKeyBackspace);
  if (!AllowEdit(EditKind::kMoveOrDelete, kKeyBackspace)) return false;
  text_.Erase(--cursor_, 1);
  UpdateDisplay();
  return true;
}

bool TTextEdit::OnKeyDown(int32_t key, uint32_t modifiers) {
  JoinGroup();
  key = static_cast<int8_t>(key);
  if (key > 'Z') return false;
  if (key == kKeyLeft && MoveCursor(-1, key)) return true;
  if (key == kKeyRight && MoveCursor(1, key)) return true;
  if (key == kKeyDelete) {
    if (cursor_ < text_.Length()) {
      text_.Erase(cursor_, 1);
      UpdateDisplay();
    } else {
      AllowEdit(EditKind::kRefused, key);
    }
    return true;
  }
  if ((key == kKeyPaste || (key == 'V' && modifiers & kModControl)) && Paste()) return true;
  // Other keys are swallowed, unless they may be hot keys.
  return (modifiers & (kModControl | kModAlt | kModExtended)) == 0;
}

bool TTextEdit::MoveCursor(int step, int32_t key) {
  const int target = cursor_ + step;
  if (target < 0 || target > text_.Length()) {
    AllowEdit(EditKind::kRefused, key);
    return true;
  }
  if (!AllowEdit(EditKind::kMoveOrDelete, key)) return false;
  cursor_ = target;
  UpdateDisplay();
  return true;
}

bool TTextEdit::Paste() {
  if (!AllowEdit(EditKind::kPaste, 0)) return false;
  const TString clipboard = TPlatform::GetClipboardText();
  if (clipboard.IsEmpty() || (!acceptsNonAscii_ && !clipboard.IsAscii())) return false;

  TString kept;
  for (int i = 0; i < std::min(clipboard.Length(), maxLength_); ++i) {
    const char32_t character = clipboard.CharAt(i);
    if (character >= kFirstPrintable && ignored_.FindChar(character) == TString::kNotFound) kept += character;
  }
  SetText(kept);
  return true;
}

}  // namespace FH50
