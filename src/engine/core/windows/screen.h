#pragma once

#include "engine/core/math/color.h"
#include "engine/core/windows/modalwindow.h"

namespace FH50 {

/// The root window, named "_screen_". It fills the display and paints the background of every frame.
class TScreen : public TModalWindow {
 public:
  FH50_CLASS(TScreen, TModalWindow);

  TScreen();

  const TColor& GetFillColor() const { return fillColor_; }

  void Draw() override;

 private:
  TColor fillColor_;
};

}  // namespace FH50
