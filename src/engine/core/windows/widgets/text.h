#pragma once

#include <memory>

#include "engine/core/windows/window.h"

namespace FH50 {

class TTextGraphic;

/// Shows marked-up text; "Text" in scripts. A click on a link presses the button that the link's id names.
class TText : public TWindow {
 public:
  FH50_CLASS(TText, TWindow);

  TText();
  ~TText() override;

  /// A window that was given no size has no graphic, and then no text.
  virtual void SetText(const TString& text);
  virtual TString GetText() const;
  const TTextGraphic* GetGraphic() const { return graphic_.get(); }

  void Init(const TWindowStyle& style) override;
  void Draw() override;
  void ScrollTo(float fraction) override;
  bool OnMouseDown(TPoint point) override;
  bool OnMouseUp(TPoint point) override;
  bool OnMouseMove(TPoint point) override;
  bool OnMouseLeave() override;

 protected:
  explicit TText(uint32_t extraFlags);

 private:
  void ApplyRotation(const TWindowStyle& style);
  void PressLinkedButton(const TString& name);

  std::unique_ptr<TTextGraphic> graphic_;
  TString pressedLink_;  ///< The link under the pointer when the mouse went down.
};

}  // namespace FH50
