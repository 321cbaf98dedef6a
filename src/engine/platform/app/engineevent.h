#pragma once

#include <cstdint>
#include <memory>

namespace FH50 {

/// What a TEngineEvent reports. Input recordings store these numbers.
enum class EventType : int32_t {
  kNone = -1,
  kQuit = 0,  ///< The player closed the window.
  kLeftDown = 1,
  kButton = 2,  ///< Another button or the wheel; `param` is a ButtonCode.
  kLeftUp = 3,
  kMouseMove = 4,
  kMouseLeave = 5,
  kMouseHover = 6,
  kKeyDown = 7,      ///< `param` is an engine key code.
  kKeyUp = 8,        ///< `param` is an engine key code.
  kChar = 9,         ///< `param` is a Unicode code point.
  kActivate = 12,    ///< `param` is 1 when the game became active, else 0.
  kFullScreen = 13,  ///< Alt+Enter was pressed; `param` is 1 when the game is now in full screen, else 0.
};

/// The parameter of EventType::kButton.
enum class ButtonCode : int32_t {
  kRightUp = 0,
  kRightDown = 1,
  kMiddleUp = 2,
  kMiddleDown = 3,
  kX1Down = 4,
  kX2Down = 5,
  kWheelForward = 6,
  kWheelBackward = 7,
};

/// Bits of TEngineEvent::modifiers.
inline constexpr uint32_t kModShift = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModAlt = 4;
inline constexpr uint32_t kModExtended = 8;

/// Engine key codes. Letters (in upper case), digits and punctuation keys have their ASCII code.
inline constexpr int32_t kKeyBackspace = 8;
inline constexpr int32_t kKeyTab = 9;
inline constexpr int32_t kKeyEnter = 13;
inline constexpr int32_t kKeyEscape = 27;
inline constexpr int32_t kKeyUp = -128;
inline constexpr int32_t kKeyDown = -127;
inline constexpr int32_t kKeyLeft = -126;
inline constexpr int32_t kKeyRight = -125;
inline constexpr int32_t kKeyPaste = -124;
inline constexpr int32_t kKeyPageUp = -123;
inline constexpr int32_t kKeyPageDown = -122;
inline constexpr int32_t kKeyShift = -121;
inline constexpr int32_t kKeyControl = -120;
inline constexpr int32_t kKeyAlt = -119;
inline constexpr int32_t kKeyF1 = -100;  ///< F2 to F12 follow in order.
inline constexpr int32_t kKeyF12 = -89;
inline constexpr int32_t kKeyDelete = -1;

/// One piece of input or news about the window, as the game's event callback receives it.
struct TEngineEvent {
  EventType type = EventType::kNone;
  int32_t param = 0;
  int32_t x = 0;  ///< The pointer, in pixels from the top left corner of the game area.
  int32_t y = 0;
  uint32_t modifiers = 0;
  std::shared_ptr<void> payload;  ///< An optional attachment; the engine's own events have none.
};

/// The engine key code of one of the host's virtual-key codes.
int32_t MapVirtualKeyToEngineKey(int32_t virtualKey);

}  // namespace FH50
