#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/service.h"

/// The low byte of an engine key code or of a typed character. Letter keys are upper-case ASCII; arrows, modifiers
/// and characters from 128 up are negative.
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
  virtual bool CharacterTyped(mtKeyCode /*code*/) { return false; }
};

/// Collects the keys that arrive between two game updates and offers them to the listeners.
class mtCKeyInputHandler {
 public:
  void QueueKeyEvent(mtKeyCode code) { keyQueue_.push_back(code); }
  void QueueCharacter(mtKeyCode code) { charQueue_.push_back(code); }

  /// Hands out all typed characters, then all key presses. Listeners may create and destroy listeners meanwhile.
  void DispatchKeys();

 private:
  friend class mtIKeyListener;
  using Handler = bool (mtIKeyListener::*)(mtKeyCode);

  void RemoveListener(const mtIKeyListener* listener);
  void Offer(const std::vector<mtKeyCode>& codes, Handler handler, size_t listenerCount);

  std::vector<mtIKeyListener*> listeners_;  ///< A null marks one that left during a dispatch.
  std::vector<mtKeyCode> keyQueue_;
  std::vector<mtKeyCode> charQueue_;
  bool dispatching_ = false;
};

inline Service<mtCKeyInputHandler> gKeyInputHandler;
