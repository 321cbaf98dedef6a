#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/base/time/task.h"
#include "engine/core/windows/window.h"

namespace FH50 {

class TClock;

/// A window for the window manager's modal stack: a dialog, a splash or the root screen. It has its own tasks and its
/// own clock, which stop while another one lies above it, and it handles the keyboard for the windows inside it.
class TModalWindow : public TWindow {
 public:
  FH50_CLASS(TModalWindow, TWindow);

  TModalWindow() : TModalWindow(0) {}
  /// Posts kModalClosed.
  ~TModalWindow() override;

  std::shared_ptr<TClock> GetClock() const { return clock_; }
  void AddTask(std::unique_ptr<TTask> task);
  void RunTasks(TTaskPass pass);
  void KillTasks();

  /// The window that receives the focus whenever this one is given it.
  TWindow* GetFocusWindow() const { return focusWindow_.Get(); }
  void SetFocusWindow(TWindow* window);

  /// The windows that track the mouse; see TWindow::SetMouseTracking.
  void AddTracking(TWindow* window);
  void RemoveTracking(const TWindow* window);
  bool IsTracking(const TWindow* window) const;
  /// Sends each of them OnMouseLeave.
  void LeaveTrackedWindows();

  /// Records whether an opaque window hides all of this one. It is opaque itself while any does.
  void SetCovering(const TWindow* window, bool covers);
  /// Drops a window, and everything below it, from the tracking and the covering windows.
  void ForgetSubtree(const TWindow* root);

  /// Makes a key such as "ctrl-S", "shift-alt-F5" or "@S" (with any modifiers) press the button of that name. An empty
  /// name frees the key.
  virtual void RegisterHotKey(const TString& specification, const TString& buttonName);
  /// The one spelling of a key: "shift-", "ctrl-" and "alt-" in this order, then a capital or a name in lower case.
  static TString NormalizeHotKey(const TString& specification);
  void PressHotKeyButton(const TString& buttonName);

  bool OnAttached() override;
  void PostChildrenInit(const TWindowStyle& style) override;
  /// Handles kCloseWindow, and opens the web address of a message named "http=" and the address.
  bool OnMessage(const TMessage& message) override;
  bool OnMouseDown(TPoint point) override;
  /// Enter presses the default button and Escape the cancel button; without one, kDefaultAction is delivered.
  bool OnChar(const TString& text) override;
  bool OnKeyDown(int32_t key, uint32_t modifiers) override;
  void OnFocus(TWindow* previousFocus) override;

 protected:
  explicit TModalWindow(uint32_t extraFlags);

 private:
  std::vector<TWindow*> tracking_;
  std::set<const TWindow*> covering_;
  TWindowRef focusWindow_;
  std::shared_ptr<TClock> clock_;
  TaskList tasks_;
  std::map<TString, TString> hotKeys_;  ///< Button names by normalised key.
};

}  // namespace FH50
