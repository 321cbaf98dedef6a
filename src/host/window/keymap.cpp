#include "host/window/keymap.h"

#include <SDL.h>

#include <span>

namespace host {
namespace {

struct NamedKey {
  SDL_Keycode code;
  Key key;
  bool extended = false;
};

constexpr NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, Key::kBackspace},
    {SDLK_TAB, Key::kTab},
    {SDLK_RETURN, Key::kEnter},
    {SDLK_KP_ENTER, Key::kEnter, true},
    {SDLK_LSHIFT, Key::kShift},
    {SDLK_RSHIFT, Key::kShift},
    {SDLK_LCTRL, Key::kControl},
    {SDLK_RCTRL, Key::kControl, true},
    {SDLK_LALT, Key::kAlt},
    {SDLK_RALT, Key::kAlt, true},
    {SDLK_PAUSE, Key::kPause},
    {SDLK_CAPSLOCK, Key::kCapsLock},
    {SDLK_ESCAPE, Key::kEscape},
    {SDLK_SPACE, Key::kSpace},
    {SDLK_PAGEUP, Key::kPageUp, true},
    {SDLK_PAGEDOWN, Key::kPageDown, true},
    {SDLK_END, Key::kEnd, true},
    {SDLK_HOME, Key::kHome, true},
    {SDLK_LEFT, Key::kLeft, true},
    {SDLK_UP, Key::kUp, true},
    {SDLK_RIGHT, Key::kRight, true},
    {SDLK_DOWN, Key::kDown, true},
    {SDLK_PRINTSCREEN, Key::kPrintScreen, true},
    {SDLK_INSERT, Key::kInsert, true},
    {SDLK_DELETE, Key::kDelete, true},
    {SDLK_LGUI, Key::kLeftSystem, true},
    {SDLK_RGUI, Key::kRightSystem, true},
    {SDLK_APPLICATION, Key::kMenu, true},
    {SDLK_KP_0, Key::kKeypad0},
    {SDLK_KP_MULTIPLY, Key::kKeypadMultiply},
    {SDLK_KP_PLUS, Key::kKeypadAdd},
    {SDLK_KP_COMMA, Key::kKeypadSeparator},
    {SDLK_KP_MINUS, Key::kKeypadSubtract},
    {SDLK_KP_PERIOD, Key::kKeypadDecimal},
    {SDLK_KP_DIVIDE, Key::kKeypadDivide, true},
    {SDLK_NUMLOCKCLEAR, Key::kNumLock, true},
    {SDLK_SCROLLLOCK, Key::kScrollLock},
    {SDLK_SEMICOLON, Key::kSemicolon},
    {SDLK_EQUALS, Key::kPlus},
    {SDLK_PLUS, Key::kPlus},
    {SDLK_COMMA, Key::kComma},
    {SDLK_MINUS, Key::kMinus},
    {SDLK_PERIOD, Key::kPeriod},
    {SDLK_SLASH, Key::kSlash},
    {SDLK_BACKQUOTE, Key::kBackquote},
    {SDLK_LEFTBRACKET, Key::kLeftBracket},
    {SDLK_BACKSLASH, Key::kBackslash},
    {SDLK_RIGHTBRACKET, Key::kRightBracket},
    {SDLK_QUOTE, Key::kQuote},
};

/// What the keypad does while Num Lock is off.
constexpr NamedKey kUnlockedKeypad[] = {
    {SDLK_KP_0, Key::kInsert}, {SDLK_KP_1, Key::kEnd},         {SDLK_KP_2, Key::kDown}, {SDLK_KP_3, Key::kPageDown},
    {SDLK_KP_4, Key::kLeft},   {SDLK_KP_6, Key::kRight},       {SDLK_KP_7, Key::kHome}, {SDLK_KP_8, Key::kUp},
    {SDLK_KP_9, Key::kPageUp}, {SDLK_KP_PERIOD, Key::kDelete},
};

/// Consecutive codes of SDL's that give consecutive keys.
struct KeyRun {
  int first;
  int last;
  int firstKey;
};

constexpr KeyRun kCodeRuns[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_KP_1, SDLK_KP_9, static_cast<int>(Key::kKeypad0) + 1},
    {SDLK_F1, SDLK_F12, static_cast<int>(Key::kF1)},
    {SDLK_F13, SDLK_F24, static_cast<int>(Key::kF13)},
};

constexpr KeyRun kPositionRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, '0'},
};

MappedKey LookUp(std::span<const NamedKey> keys, SDL_Keycode code) {
  for (const NamedKey& named : keys) {
    if (named.code == code) return {named.key, named.extended};
  }
  return {};
}

MappedKey LookUp(std::span<const KeyRun> runs, int code) {
  for (const KeyRun& run : runs) {
    if (code >= run.first && code <= run.last) return {Key{run.firstKey + (code - run.first)}};
  }
  return {};
}

}  // namespace

MappedKey MapKey(const SDL_Keysym& keysym) {
  const MappedKey unlocked = keysym.mod & KMOD_NUM ? MappedKey() : LookUp(kUnlockedKeypad, keysym.sym);
  for (const MappedKey& candidate : {unlocked, LookUp(kNamedKeys, keysym.sym), LookUp(kCodeRuns, keysym.sym)}) {
    if (candidate.key != Key::kNone) return candidate;
  }
  return LookUp(kPositionRuns, keysym.scancode);
}

}  // namespace host
