#include "engine/platform/app/engineevent.h"

#include <utility>

#include "host/window/message.h"

namespace FH50 {
namespace {

using host::Key;

constexpr std::pair<Key, int32_t> kKeyCodes[] = {
    {Key::kUp, kKeyUp},
    {Key::kDown, kKeyDown},
    {Key::kLeft, kKeyLeft},
    {Key::kRight, kKeyRight},
    {Key::kInsert, kKeyPaste},
    {Key::kPageUp, kKeyPageUp},
    {Key::kPageDown, kKeyPageDown},
    {Key::kShift, kKeyShift},
    {Key::kControl, kKeyControl},
    {Key::kAlt, kKeyAlt},
    {Key::kDelete, kKeyDelete},
    {Key::kKeypadMultiply, '*'},
    {Key::kKeypadAdd, '+'},
    {Key::kKeypadSeparator, '\n'},
    {Key::kKeypadSubtract, '-'},
    {Key::kKeypadDecimal, '.'},
    {Key::kKeypadDivide, '/'},
    {Key::kSemicolon, ';'},
    {Key::kPlus, '+'},
    {Key::kComma, ','},
    {Key::kMinus, '-'},
    {Key::kPeriod, '.'},
    {Key::kSlash, '/'},
    {Key::kBackquote, '`'},
    {Key::kLeftBracket, '['},
    {Key::kBackslash, '\\'},
    {Key::kRightBracket, ']'},
    {Key::kQuote, '\''},
};

}  // namespace

int32_t MapVirtualKeyToEngineKey(int32_t virtualKey) {
  const Key key{virtualKey};
  for (const auto& [mapped, code] : kKeyCodes) {
    if (mapped == key) return code;
  }
  if (key >= Key::kKeypad0 && key <= Key::kKeypad9) return '0' + (virtualKey - static_cast<int32_t>(Key::kKeypad0));
  if (key >= Key::kF1 && key <= Key::kF12) return kKeyF1 + (virtualKey - static_cast<int32_t>(Key::kF1));
  if (key >= Key::kF13 && key <= Key::kF24) return 0;
  return virtualKey;
}

}  // namespace FH50
