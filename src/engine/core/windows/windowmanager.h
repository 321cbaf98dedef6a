#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/base/string.h"
#include "engine/core/windows/window.h"

namespace FH50 {

class TLuaFunction;
class TScreen;
class TWindowScript;

/// Keeps the stack of modal windows with the root screen at its bottom, draws them, runs their tasks, routes messages
/// and the keyboard focus, and destroys windows at a point where nothing is using them. Main thread only.
class TWindowManager {
 public:
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;

  /// The platform's window manager; null while there is none.
  static TWindowManager* Instance();

  // Start-up and shutdown

  /// Makes `script` the window script. The platform's task list owns it from here on.
  void RegisterScriptFunctions(std::unique_ptr<TWindowScript> script);
  /// Pushes the root screen and sizes it to the renderer's viewport.
  void SetRootScreen(std::unique_ptr<TScreen> screen);
  /// Destroys every window, the root screen too, and every waiting message.
  void Shutdown();

  /// Null before it is registered and after the task list has deleted it.
  TWindowScript* GetScript() const;
  /// Null until the display mode is set, and after Shutdown.
  TScreen* GetRootScreen() const;
  /// Sets whether text windows look their labels up in the string table, and returns the previous setting.
  bool SetTranslateLabels(bool on);
  bool TranslatesLabels() const;

  // The frame

  /// Runs the frame pass of the platform's and the top modal window's tasks, then draws the windows in a frame of
  /// their own. Does nothing without a modal window.
  void Update();
  /// Runs the timed pass of the tasks, delivers the posted messages and destroys the windows that wait for it. False
  /// without a platform.
  bool TimedUpdate(float seconds);
  /// Draws the modal windows upwards from the highest one that hides the whole screen.
  void DrawModals(ModalDrawMode mode);

  // Modal windows

  TModalWindow* GetTopModal() const;
  bool IsOnModalStack(const TWindow* window) const;
  /// Makes the window a child of the top modal window and the new top, with the focus. One without a width takes its
  /// parent's size.
  void PushModal(std::unique_ptr<TModalWindow> modal);
  /// Takes the top modal window off and destroys it safely. The root screen stays.
  void PopModal();
  /// Pops the modal window of that name or identifier text, if there is one, with all above it. The root screen stays.
  void DoPopModal(const TString& name);

  // Focus and input

  TWindow* GetFocus() const { return focus_.Get(); }
  /// Returns whether the focus has moved. A modal window hands it on to its focus window.
  bool SetFocus(TWindow* window);
  /// Set while a Flash movie takes the input; the platform then drops mouse buttons.
  bool IsInputSuppressed() const { return inputSuppressed_; }
  void SetInputSuppressed(bool suppressed) { inputSuppressed_ = suppressed; }

  // Messages

  /// Delivers at once: to the target, else to the focus window, else to the top modal window. kQuitNow quits.
  void SendMessage(std::unique_ptr<TMessage> message);
  /// Sends the message in the next timed update.
  void PostMessage(std::unique_ptr<TMessage> message);
  /// Hands a message, a command or both to the window script.
  void OnScriptMessage(std::unique_ptr<TMessage> message, const TLuaFunction* command = nullptr);

  // Destruction

  /// Destroys a window at the end of the next timed update. Posted messages for it lose their target.
  void SafeDestroyWindow(std::unique_ptr<TWindow> window);
  /// The same for a window that stays with its parent until then.
  void SafeDestroyWindow(TWindow& window);
  void FlushDeferredDestroys();
  /// Called by a window that is being destroyed.
  void ForgetWindow(const TWindow* window);

 private:
  struct DoomedWindow {
    TWindowRef window;
    std::unique_ptr<TWindow> owner;  ///< Null while a parent owns the window.
  };

  void Doom(TWindow& window, std::unique_ptr<TWindow> owner);
  void PopTop();
  void AnnounceTopModal();
  size_t FindLowestVisibleModal() const;

  std::unique_ptr<TWindow> bottomModal_;  ///< Every other modal window is a child of the one below it.
  std::vector<TModalWindow*> modals_;     ///< Bottom first.
  TWindowRef rootScreen_;
  TWindowRef focus_;
  std::vector<DoomedWindow> doomed_;
  std::deque<std::unique_ptr<TMessage>> messages_;
  TWindowScript* script_ = nullptr;
  std::shared_ptr<const bool> scriptAlive_;
  bool frameAborted_ = false;  ///< A modal window was popped during the drawing.
  bool topModalOnly_ = false;
  bool inputSuppressed_ = false;
};

}  // namespace FH50
