#include "framework/hiddenobject/cursormanager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/game.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/entity.h"

namespace {

struct ClickRule {
  int windowMs;  ///< One miss is forgiven in this time.
  int limit;     ///< One more miss cracks the screen.
};

constexpr ClickRule kCasualRule{650, 6};
constexpr ClickRule kStrictRule{950, 3};
/// The count stops this far above the limit.
constexpr int kSpareClicks = 5;

constexpr int kCrackMs = 3000;
constexpr float kShakePixels = 12.0f;
constexpr TVec2 kShakeRadiansPerMs{0.045f, 0.061f};

}  // namespace

mtCCursorManager::mtCCursorManager() : cursor_(CreateCursor()) { ResetClickSpam(); }

void mtCCursorManager::SetPointerPosition(const mtPoint& point) {
  pointer_ = point;
  if (cursor_->GetKind() == CursorKind::kCrazy) {
    UpdateCrackShake();
  } else {
    cursor_->MoveTo(point);
  }
}

void mtCCursorManager::SetHover(const mtCHOGEntity* entity) {
  const auto* component = entity ? entity->FindComponent<mtIMouseOverComponent>() : nullptr;
  const mtHoverCursor hover = component && component->OnMouseOver() ? component->GetHoverCursor() : mtHoverCursor();
  Show(hover.kind, hover.offset);
}

void mtCCursorManager::Show(CursorKind kind, int offset) {
  if (!IsCracked()) cursor_->SetKind(kind, offset);
}

void mtCCursorManager::CountMissedClick() {
  if (missedClicks_ == 0) sinceDecayMs_ = 0;
  missedClicks_ = std::min(missedClicks_ + 1, clickLimit_ + kSpareClicks);
}

void mtCCursorManager::ResetClickSpam() {
  const ClickRule rule = gProfileData->GetBool(ProfileKey::kCasualMode) ? kCasualRule : kStrictRule;
  clickWindowMs_ = rule.windowMs;
  clickLimit_ = rule.limit;
  missedClicks_ = 0;
  crackLeftMs_ = 0;
  if (cursor_->GetKind() == CursorKind::kCrazy) cursor_->SetKind(CursorKind::kDefault, 0);
  cursor_->SetPosition(pointer_);
  CloseWindowNamed("ScreenCrackWindow");
}

void mtCCursorManager::Update(int elapsedMs) {
  DecayClicks(elapsedMs);
  CheckScreenCrack(elapsedMs);
  if (IsCracked()) UpdateCrackShake();
  cursor_->Update(elapsedMs);
}

void mtCCursorManager::DecayClicks(int elapsedMs) {
  const int64_t time = int64_t{sinceDecayMs_} + elapsedMs;
  missedClicks_ = static_cast<int>(std::max<int64_t>(missedClicks_ - time / clickWindowMs_, 0));
  sinceDecayMs_ = static_cast<int>(time % clickWindowMs_);
}

void mtCCursorManager::CheckScreenCrack(int elapsedMs) {
  if (IsCracked()) {
    crackLeftMs_ -= elapsedMs;
    if (crackLeftMs_ <= 0) ResetClickSpam();
  } else if (missedClicks_ > clickLimit_) {
    // Loading a layout resets the cursor and the crack, so it comes first.
    LoadLayout("gui/screenCrack/screenCrack.txt", true, GetRootWindow());
    crackLeftMs_ = kCrackMs;
    cursor_->SetKind(CursorKind::kCrazy, 0);
  }
}

void mtCCursorManager::UpdateCrackShake() {
  const TVec2 phase = kShakeRadiansPerMs * static_cast<float>(crackLeftMs_);
  cursor_->MoveTo(pointer_ + ToPoint(TVec2(std::sin(phase.x), std::cos(phase.y)) * kShakePixels));
}

void SetCustomCursor(bool on) {
  if (gGame && gGame->GetCursorManager()) gGame->GetCursorManager()->GetCursor().SetSoftwareMode(on);
}
