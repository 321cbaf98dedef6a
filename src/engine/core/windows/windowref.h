#pragma once

#include <memory>

namespace FH50 {

class TWindow;

/// Refers to a window without owning it, and becomes null when the window is destroyed.
class TWindowRef {
 public:
  TWindowRef() = default;
  TWindowRef(TWindow* window);

  TWindow* Get() const { return slot_ ? *slot_ : nullptr; }

 private:
  std::shared_ptr<TWindow* const> slot_;
};

}  // namespace FH50
