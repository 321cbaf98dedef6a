#pragma once

#include <memory>

class mtCWindow;

/// The way to remember a window that may be deleted: it reads as null from then on.
///
/// Any input handler, action or key listener can close any screen at once. So a plain pointer is only good for a
/// window's own descendants, or until the next call that may run such code. Hold everything else by reference:
///
///     const mtCWindowRef self(this);
///     RunAction();
///     if (self) ShowNormal();
template <typename Window = mtCWindow>
class mtCWindowRef {
 public:
  mtCWindowRef() = default;
  mtCWindowRef(Window* window) : window_(window) {
    if (window) life_ = window->GetLifeToken();
  }

  Window* Get() const { return life_.expired() ? nullptr : window_; }
  Window* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Window* window_ = nullptr;
  std::weak_ptr<const void> life_;
};
