#include "framework/platform/input/rawinputmanagerqm.h"

#include <cstdint>

#include "engine/platform/app/engineevent.h"
#include "framework/core/game.h"
#include "framework/core/input/gameinputmanager.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/types.h"

namespace {

using FH50::ButtonCode;
using FH50::EventType;

constexpr int kLeftPointer = 0;
constexpr int kRightPointer = 1;

bool HandleOtherButton(ButtonCode button, const mtPoint& point) {
  switch (button) {
    case ButtonCode::kRightDown: gGameInputManager->PointerDown(point, kRightPointer); return true;
    case ButtonCode::kRightUp: gGameInputManager->PointerUp(point, kRightPointer); return true;
    case ButtonCode::kMiddleDown:
    case ButtonCode::kMiddleUp: return true;
    default: return false;
  }
}

bool HandleCharacter(int32_t codePoint) {
  constexpr int32_t kLastCodePoint = 0x10FFFF;
  const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint <= 0 || codePoint > kLastCodePoint || isSurrogate) return false;
  gKeyInputHandler->QueueCharacter(static_cast<char32_t>(codePoint));
  return true;
}

}  // namespace

bool mtCRawInputManagerQM::HandleEngineEvent(const FH50::TEngineEvent& event) {
  switch (event.type) {
    case EventType::kKeyDown: gKeyInputHandler->QueueKeyEvent(static_cast<mtKeyCode>(event.param)); return true;
    case EventType::kChar: return HandleCharacter(event.param);
    default: return HandlePointerEvent(event);
  }
}

mtPoint mtCRawInputManagerQM::PointFromEvent(const mtPoint& point) const {
  const TVec2 pixels = ToVec2(point);
  return ToPoint({pixels.x / gDisplayController->GetScaleX(), pixels.y / gDisplayController->GetScaleY()});
}

bool mtCRawInputManagerQM::HandlePointerEvent(const FH50::TEngineEvent& event) {
  const mtPoint half = gDisplayController->GetCentre();
  const mtPoint point = mtPoint(event.x, event.y) - half;
  if (point.x < -half.x || point.x >= half.x || point.y < -half.y || point.y >= half.y) {
    CancelInput();
    return false;
  }

  switch (event.type) {
    case EventType::kLeftDown:
      UpdateCursor(point);
      gGameInputManager->PointerDown(point, kLeftPointer);
      pressed_ = true;
      return true;
    case EventType::kLeftUp:
      UpdateCursor(point);
      gGameInputManager->PointerUp(point, kLeftPointer);
      pressed_ = false;
      return true;
    case EventType::kMouseMove:
      UpdateCursor(point);
      gGameInputManager->PointerMove(point);
      return true;
    case EventType::kButton: return HandleOtherButton(static_cast<ButtonCode>(event.param), point);
    case EventType::kMouseLeave: CancelInput(); return true;
    default: return false;
  }
}

void mtCRawInputManagerQM::UpdateCursor(const mtPoint& point) {
  lastPoint_ = point;
  if (mtCCursorManager* cursor = FindCursorManager()) cursor->SetPointerPosition(point);
}

void mtCRawInputManagerQM::CancelInput() {
  if (pressed_) gGameInputManager->PointerUp(lastPoint_, kLeftPointer);
  pressed_ = false;
  gGameInputManager->CancelPointers();
}
