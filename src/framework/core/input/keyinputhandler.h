#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/service.h"

/// The low byte of an engine key code. Letter keys are upper-case ASCII; arrows and modifiers are negative.
using mtKeyCode = int8_t;

inline constexpr mtKeyCode kNoKey = 0;
inline constexpr mtKeyCode kQuitKey = 4;  ///< No keyboard gives it; device buttons may.

/// Is offered keys for as long as it lives. Listeners are asked in the order in which they were built, and the
/// first to answer true takes the code. The key input handler must outlive every listener.
class mtIKeyListener {
 public:
  mtIKeyListener();
  mtIKeyListener(const mtIKeyListener&) = delete;
  mtIKeyListener& operator=(const mtIKeyListener&) = delete;
  virtual ~mtIKeyListener();

  virtual bool KeyPressed(mtKeyCode /*code*/) { return false; }
  /// A typed character, whole: any Unicode code point, never a surrogate.
  virtual bool CharacterTyped(char32_t /*character*/) { return false; }
};

/// Collects the keys that arrive between two game updates and offers them to the listeners.
class mtCKeyInputHandler {
 public:
  void QueueKeyEvent(mtKeyCode code) { keyQueue_.push_back(code); }
  void QueueCharacter(char32_t character) { charQueue_.push_back(character); }

  /// Hands out all typed characters, then all key presses. Listeners may create and destroy listeners meanwhile.
  void DispatchKeys();

 private:
  friend class mtIKeyListener;
  void RemoveListener(const mtIKeyListener* listener);
  template <typename Code>
  void Offer(const std::vector<Code>& codes, bool (mtIKeyListener::*handler)(Code), size_t listenerCount);

  std::vector<mtIKeyListener*> listeners_;  ///< A null marks one that left during a dispatch.
  std::vector<mtKeyCode> keyQueue_;
  std::vector<char32_t> charQueue_;
  bool dispatching_ = false;
};

inline Service<mtCKeyInputHandler> gKeyInputHandler;
