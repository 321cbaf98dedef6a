#pragma once

#include <memory>

namespace FH50 {

/// The one `T` that all its current holders share. It goes with the last of them, and `create` makes the next.
template <typename T, typename Create>
std::shared_ptr<T> SharedByAll(Create create) {
  static std::weak_ptr<T> shared;
  std::shared_ptr<T> held = shared.lock();
  if (!held) shared = held = create();
  return held;
}

}  // namespace FH50
