#pragma once

#include <cstdint>

namespace host {

/// Virtual-key codes. Letters and digits are their upper-case ASCII codes: `Key{'A'}`.
enum class Key : int32_t {
  kNone = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kShift = 16,
  kControl = 17,
  kAlt = 18,
  kPause = 19,
  kCapsLock = 20,
  kEscape = 27,
  kSpace = 32,
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kPrintScreen = 44,
  kInsert = 45,
  kDelete = 46,
  kLeftSystem = 91,
  kRightSystem = 92,
  kMenu = 93,
  kKeypad0 = 96,
  kKeypad9 = 105,
  kKeypadMultiply = 106,
  kKeypadAdd = 107,
  kKeypadSeparator = 108,
  kKeypadSubtract = 109,
  kKeypadDecimal = 110,
  kKeypadDivide = 111,
  kF1 = 112,
  kF12 = 123,
  kF13 = 124,
  kF24 = 135,
  kNumLock = 144,
  kScrollLock = 145,
  kSemicolon = 186,
  kPlus = 187,
  kComma = 188,
  kMinus = 189,
  kPeriod = 190,
  kSlash = 191,
  kBackquote = 192,
  kLeftBracket = 219,
  kBackslash = 220,
  kRightBracket = 221,
  kQuote = 222,
};

enum class Button { kLeft, kRight, kMiddle, kExtra1, kExtra2 };

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;

  bool operator==(const Modifiers&) const = default;
};

enum class MessageType {
  kQuit,           ///< `value` is the exit code.
  kTimer,          ///< See `Window::StartTimer`.
  kClose,          ///< The user or the signal in `value` asks the program to end. The window is active and restored.
  kActivate,       ///< `value` is 1 when the window gains the keyboard focus, 0 when it loses it.
  kMinimized,      ///< Sent once, and ended by `kRestored` or `kMaximized`.
  kMaximized,      ///< Only where the window manager insists on it.
  kRestored,       ///< Back from being minimised or maximised, or simply resized.
  kMoved,          ///< The window has been moved to another monitor.
  kPaint,          ///< The window's picture was uncovered.
  kDisplayChange,  ///< A monitor came, went or changed.
  kKeyDown,        ///< `key`, `extended`; repeats while the key is held.
  kKeyUp,          ///< `key`, `extended`.
  kCharacter,      ///< `value` is a whole code point; Backspace, Tab, Enter and Escape give 8, 9, 13 and 27.
  kMouseMove,      ///< See `Window::PointerPosition`.
  kButtonDown,     ///< `button`; each press of a double click is an ordinary press.
  kButtonUp,       ///< `button`.
  kWheel,          ///< `value` is above 0 for a turn away from the user.
  kHover,          ///< See `Window::RequestHover`.
  kLeave,          ///< See `Window::RequestLeave`.
  kCommand,        ///< Only ever posted by the program; `value` is its own.
};

/// Something that happened to the window. `MessageType` says which fields have a meaning.
struct Message {
  MessageType type = MessageType::kTimer;
  int32_t value = 0;
  Key key = Key::kNone;
  Button button = Button::kLeft;
  /// As they were held at the time, for key, character and mouse messages.
  Modifiers modifiers = {};
  /// The key is a right-hand modifier, in the cursor block, or the keypad's Enter or Divide.
  bool extended = false;

  bool operator==(const Message&) const = default;
};

}  // namespace host
