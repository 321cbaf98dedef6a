#pragma once

#include "framework/core/gui/windowelement.h"
#include "framework/core/input/keyinputhandler.h"

/// What buttons and check boxes share. One highlights and holds the window manager's capture while the pointer is
/// over it. Once pressed it keeps the capture when the pointer strays, so coming back and letting go still counts.
class mtCClickable : public mtIWindowElement, public mtIKeyListener {
 public:
  bool OnPointerDown(const mtPoint& point) override;
  bool OnPointerMove(const mtPoint& point) override;
  bool OnTap(const mtPoint& point, int tapCount, int fingerCount) override;
  bool OnDrag(const mtPoint& point) override { return OnPointerMove(point); }
  bool OnDragEnd(const mtPoint& point) override { return OnTap(point, 0, 0); }
  bool KeyPressed(mtKeyCode code) override;

  virtual bool HitTest(const mtPoint& point) const = 0;

 protected:
  virtual void ShowHighlight(bool highlighted) = 0;
  /// Does what a click or the shortcut key does. It may delete this window.
  virtual void Activate() = 0;
  /// By default, only within the top modal window.
  virtual bool AcceptsShortcut() const { return IsInTopModalWindow(); }

  bool IsInTopModalWindow() const;
  /// Ends a press. Answers whether this widget held the capture, which is free afterwards.
  bool EndPress();

  void SetShortcutKey(mtKeyCode key) { shortcutKey_ = key; }
  /// A leading "&" makes the next character the shortcut key. Returns the caption with that character underlined.
  TString TakeShortcutFromCaption(const TString& caption);

 private:
  mtKeyCode shortcutKey_ = kNoKey;
  bool pressed_ = false;
};
