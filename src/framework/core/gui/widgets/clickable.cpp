#include "framework/core/gui/widgets/clickable.h"

#include "framework/core/gui/windowmanager.h"
#include "framework/platform/text/texttoken.h"

namespace {

constexpr char32_t kLowerCaseBit = 32;

}  // namespace

bool mtCClickable::OnPointerDown(const mtPoint& point) {
  pressed_ = OnPointerMove(point);
  return pressed_;
}

bool mtCClickable::OnPointerMove(const mtPoint& point) {
  const bool heldCapture = gWindowManager->GetCapturedWindow() == this;
  // A press whose capture was taken away is over, though no release ever arrived here.
  if (!heldCapture) pressed_ = false;

  if (HitTest(point)) {
    if (!gWindowManager->TryCapture(this)) return false;
    ShowHighlight(true);
    return true;
  }
  // A widget that lost the capture while lit (to a dialog, or by being hidden) goes out once the pointer is elsewhere.
  ShowHighlight(false);
  if (heldCapture && !pressed_) gWindowManager->ReleaseCapture();
  return false;
}

bool mtCClickable::OnTap(const mtPoint& point, int /*tapCount*/, int /*fingerCount*/) {
  if (!EndPress() || !HitTest(point)) return false;
  Activate();
  return true;
}

bool mtCClickable::KeyPressed(mtKeyCode code) {
  if (code != shortcutKey_ || !AcceptsShortcut()) return false;
  Activate();
  return true;
}

bool mtCClickable::IsInTopModalWindow() const { return IsWithin(gWindowManager->GetTopModalWindow()); }

bool mtCClickable::EndPress() {
  pressed_ = false;
  if (gWindowManager->GetCapturedWindow() != this) return false;
  gWindowManager->ReleaseCapture();
  return true;
}

TString mtCClickable::TakeShortcutFromCaption(const TString& caption) {
  if (!caption.StartsWith("&")) return caption;
  shortcutKey_ = static_cast<mtKeyCode>(caption.CharAt(1) & ~kLowerCaseBit);
  TString underlined = "<u>";
  int position = 1;
  NextTextToken(caption, underlined, position);
  return underlined + "</u>" + caption.View().substr(position);
}
