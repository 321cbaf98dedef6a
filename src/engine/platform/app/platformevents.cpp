// The platform data's event queue, and the translation of window messages into events.

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/portalharness.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "host/net/portallink.h"
#include "host/system/signals.h"
#include "host/system/singleinstance.h"
#include "host/window/windowsystem.h"

namespace FH50 {
namespace {

using host::Button;
using host::Key;
using host::MessageType;

/// Bounds the commands taken from a portal host at a time, so that a flood of them cannot hold up the frames.
constexpr int kHostCommandsPerLook = 16;

uint32_t ShiftAndControl(const host::Modifiers& held) {
  return (held.shift ? kModShift : 0) | (held.control ? kModControl : 0);
}

uint32_t CharacterModifiers(const host::Message& message) {
  return ShiftAndControl(message.modifiers) | (message.extended ? kModExtended : 0);
}

uint32_t KeyModifiers(const host::Message& message) {
  return CharacterModifiers(message) | (message.modifiers.alt ? kModAlt : 0);
}

bool IsEngineShortcut(const host::Message& message) {
  return message.modifiers.alt && (message.key == Key::kEnter || message.key == Key::kF1);
}

/// None for the left button, which has event types of its own, and for the release of an extra button.
std::optional<ButtonCode> GetButtonCode(const host::Message& message) {
  if (message.type == MessageType::kWheel) {
    return message.value > 0 ? ButtonCode::kWheelForward : ButtonCode::kWheelBackward;
  }
  const bool down = message.type == MessageType::kButtonDown;
  if (message.button == Button::kRight) return down ? ButtonCode::kRightDown : ButtonCode::kRightUp;
  if (message.button == Button::kMiddle) return down ? ButtonCode::kMiddleDown : ButtonCode::kMiddleUp;
  if (message.button == Button::kExtra1 && down) return ButtonCode::kX1Down;
  if (message.button == Button::kExtra2 && down) return ButtonCode::kX2Down;
  return {};
}

bool InvokeEventFunction(const TGameCallbacks& callbacks, const TEngineEvent& event) {
  if (!callbacks.event) {
    LogMessage("No event function registered! ERROR! Abort!");
    return false;
  }
  return TWindowManager::Instance() && callbacks.event(event);
}

}  // namespace

void TPlatformData::PostEvent(EventType type, int32_t param, Delivery delivery, std::optional<uint32_t> modifiers,
                              std::optional<TPoint> position) {
  if (!modifiers) modifiers = ShiftAndControl(host::Use<host::WindowSystem>().HeldModifiers());
  if (!position) position = TRendererImpl::Instance() ? TRendererImpl::Instance()->GetCursorClientPos() : TPoint();
  const TEngineEvent event{type, param, position->x, position->y, *modifiers, nullptr};
  if (delivery == Delivery::kQueued) {
    eventQueue_.push_back(event);
  } else if (!InvokeEventFunction(callbacks, event)) {
    TPlatform::Quit(0);
  }
}

void TPlatformData::PostKeyEvent(int32_t virtualKey, bool down, uint32_t modifiers, Delivery delivery) {
  PostEvent(down ? EventType::kKeyDown : EventType::kKeyUp, MapVirtualKeyToEngineKey(virtualKey), delivery, modifiers);
}

void TPlatformData::DrainEvents() {
  while (!eventQueue_.empty()) {
    const TEngineEvent event = std::move(eventQueue_.front());
    eventQueue_.pop_front();
    InvokeEventFunction(callbacks, event);
  }
}

void TPlatformData::ServeOtherProcesses() {
  if (instanceClaim_ && GetHWND() && instanceClaim_->TakeRaiseRequest()) GetHWND()->Raise();
  for (int count = 0; hostWindow && count < kHostCommandsPerLook; ++count) {
    const std::optional<host::PortalMessage> received = hostWindow->Receive();
    if (!received) break;
    if (received->message != kPortalMessage) continue;
    HandleWindowMessage({.type = MessageType::kCommand, .value = static_cast<int32_t>(received->first)});
  }
}

void TPlatformData::SetActive(bool nowActive) {
  if (!TPlatform::Instance() || active == nowActive) return;
  active = nowActive;
  PostEvent(EventType::kActivate, active, Delivery::kQueued);
  UpdateSoundPause();
}

void TPlatformData::SetSoundSuspended(bool suspended) {
  if (soundSuspended == suspended) return;
  soundSuspended = suspended;
  UpdateSoundPause();
}

void TPlatformData::UpdateSoundPause() const {
  if (soundManager) soundManager->SetPaused(!active || soundSuspended);
}

bool TPlatformData::HandleWindowMessage(const host::Message& message) {
  if (!TPlatform::Instance()) return false;
  switch (message.type) {
    case MessageType::kActivate: SetActive(message.value != 0); break;
    case MessageType::kClose: HandleClose(message.value); return true;
    case MessageType::kDisplayChange:
      if (IsWindowed() && !FitsOnScreen(gameWidth, gameHeight)) TPlatform::Instance()->SetFullScreen(true);
      break;
    case MessageType::kKeyDown: HandleKeyDown(message); break;
    case MessageType::kKeyUp: HandleKeyUp(message); break;
    case MessageType::kCharacter:
      PostEvent(EventType::kChar, message.value, Delivery::kAtOnce, CharacterModifiers(message));
      break;
    case MessageType::kMouseMove:
    case MessageType::kHover:
    case MessageType::kLeave: HandlePointer(message); break;
    case MessageType::kButtonDown:
    case MessageType::kButtonUp:
    case MessageType::kWheel: HandleButton(message); break;
    case MessageType::kCommand:
      if (TGameState::Exists()) TGameState::Instance()->SetValue("windowmessage", message.value);
      return true;
    default: break;
  }
  return false;
}

void TPlatformData::HandleClose(int signal) {
  // The device framework closes the window itself as it shuts down, after the end was logged.
  if (!GetSettingBool("shutdown")) {
    LogMessage(signal != 0 ? TStringFormat::Format("%s asks the game to end.", host::SignalName(signal))
                           : TString("The game's window is asked to close."));
  }
  if (windowManager && windowManager->GetScript()) windowManager->GetScript()->StopMovieIfPlaying();
  PostEvent(EventType::kQuit, 0, Delivery::kQueued);
}

void TPlatformData::HandleKeyDown(const host::Message& message) {
  if (IsEngineShortcut(message)) {
    if (message.key == Key::kEnter) HandleAltEnter();
    if (message.key == Key::kF1) TRenderer::Instance().ToggleStatsOverlay();
    return;
  }
  // Insert is the paste key, but only as Shift+Insert.
  const bool pastes = ShiftAndControl(message.modifiers) == kModShift;
  if (message.key == Key::kInsert && !message.modifiers.alt && !pastes) return;
  PostKeyEvent(static_cast<int32_t>(message.key), true, KeyModifiers(message), Delivery::kAtOnce);
}

void TPlatformData::HandleKeyUp(const host::Message& message) {
  if (IsEngineShortcut(message)) return;
  PostKeyEvent(static_cast<int32_t>(message.key), false, KeyModifiers(message), Delivery::kAtOnce);
}

void TPlatformData::HandleAltEnter() {
  if (embedded && !IsPqMode()) return;
  TPlatform::Instance()->SetFullScreen(!IsFullScreen());
  PostEvent(EventType::kFullScreen, IsFullScreen(), Delivery::kQueued);
}

void TPlatformData::HandlePointer(const host::Message& message) {
  if (message.type == MessageType::kLeave) {
    PostEvent(EventType::kMouseLeave, 0, Delivery::kAtOnce, ShiftAndControl(message.modifiers));
    trackingPointer_ = false;
    return;
  }
  // The window reports one hover and one leave for each request.
  const bool hovers = message.type == MessageType::kHover;
  if (host::Window* window = GetHWND()) {
    if (hovers || !trackingPointer_) window->RequestHover();
    if (!trackingPointer_) window->RequestLeave();
    trackingPointer_ = true;
  }
  PostEvent(hovers ? EventType::kMouseHover : EventType::kMouseMove, 0, Delivery::kAtOnce,
            ShiftAndControl(message.modifiers));
}

void TPlatformData::HandleButton(const host::Message& message) {
  if (windowManager && windowManager->IsInputSuppressed()) return;
  const bool isWheel = message.type == MessageType::kWheel;
  const bool down = message.type == MessageType::kButtonDown;
  if (host::Window* window = GetHWND(); window && !isWheel) {
    if (down && hostWindow) window->Raise();
    window->CapturePointer(down);
  }

  const uint32_t modifiers = ShiftAndControl(message.modifiers);
  if (const std::optional<ButtonCode> code = GetButtonCode(message)) {
    PostEvent(EventType::kButton, static_cast<int32_t>(*code), Delivery::kAtOnce, modifiers);
  } else if (message.button == Button::kLeft) {
    PostEvent(down ? EventType::kLeftDown : EventType::kLeftUp, 0, Delivery::kAtOnce, modifiers);
  }
}

void DrainEngineEvents() {
  TPlatformData* data = FindPlatformData();
  if (!data) return;
  data->ServeOtherProcesses();
  data->DrainEvents();
}

void SuspendSoundIfActive() {
  TPlatformData* data = FindPlatformData();
  if (data && data->active) data->SetSoundSuspended(true);
}

void ResumeSuspendedSound() {
  if (TPlatformData* data = FindPlatformData()) data->SetSoundSuspended(false);
}

}  // namespace FH50
