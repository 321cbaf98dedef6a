#include "framework/core/input/keyinputhandler.h"

#include <utility>

mtIKeyListener::mtIKeyListener() { gKeyInputHandler->listeners_.push_back(this); }

mtIKeyListener::~mtIKeyListener() { gKeyInputHandler->RemoveListener(this); }

void mtCKeyInputHandler::RemoveListener(const mtIKeyListener* listener) {
  for (mtIKeyListener*& entry : listeners_) {
    if (entry == listener) entry = nullptr;
  }
  if (!dispatching_) std::erase(listeners_, nullptr);
}

template <typename Code>
void mtCKeyInputHandler::Offer(const std::vector<Code>& codes, bool (mtIKeyListener::*handler)(Code),
                               size_t listenerCount) {
  for (const Code code : codes) {
    if (code == 0) continue;
    for (size_t index = 0; index < listenerCount; ++index) {
      mtIKeyListener* listener = listeners_[index];
      if (listener && (listener->*handler)(code)) break;
    }
  }
}

void mtCKeyInputHandler::DispatchKeys() {
  // A screen that a key opens must not be handed the rest of that same keystroke.
  const size_t listenerCount = listeners_.size();
  dispatching_ = true;
  Offer(std::exchange(charQueue_, {}), &mtIKeyListener::CharacterTyped, listenerCount);
  Offer(std::exchange(keyQueue_, {}), &mtIKeyListener::KeyPressed, listenerCount);
  dispatching_ = false;
  std::erase(listeners_, nullptr);
}
