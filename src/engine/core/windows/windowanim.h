#pragma once

#include "engine/core/base/time/animtask.h"
#include "engine/core/windows/window.h"

namespace FH50 {

/// Calls a window's Animate. The two point at each other, and whichever goes first tells the other.
class TWindowAnim : public TAnimTask {
 public:
  TWindowAnim(TWindow& window, std::shared_ptr<TClock> clock) : TAnimTask(std::move(clock)), window_(&window) {}
  ~TWindowAnim() override {
    if (window_) window_->DetachAnim();
  }

  bool Animate() override { return window_ && window_->Animate(); }
  void ForgetWindow() { window_ = nullptr; }

 private:
  TWindow* window_;
};

}  // namespace FH50
