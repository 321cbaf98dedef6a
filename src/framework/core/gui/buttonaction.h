#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

/// What a widget does when it is used: a lambda, a named function or a small function object. A screen binds its
/// controls with one line each:
///
///     void mtCHOGMainMenu::BindControls() {
///       BindAction("QuitButton", fncQuit);                    // void fncQuit();
///       BindAction("FrenchButton", fncSetLanguage{kFrench});  // a struct with operator()
///       BindAction("PlayButton", [this] { StartPlaying(); });
///     }
///
/// The widget owns its action. An action may close its own screen: the action itself and all that it captured by
/// value stay alive until it returns, but the screen does not, so closing must be its last use of `this`.
class fncButtonAction {
 public:
  /// An action that does nothing.
  fncButtonAction() = default;

  template <std::invocable Function>
  fncButtonAction(Function function) : function_(std::make_shared<std::function<void()>>(std::move(function))) {}

  void Run() const {
    if (const auto keptAlive = function_) (*keptAlive)();
  }

 private:
  std::shared_ptr<std::function<void()>> function_;
};
