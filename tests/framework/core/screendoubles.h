#pragma once

#include <functional>

#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/windowmanager.h"

/// A window whose behaviour a test fills in.
class ScriptedWindow : public mtCWindow {
 public:
  static constexpr const char* kTypeName = "ScriptedWindow";

  static ScriptedWindow* Add(const TString& name, mtCWindow* parent = GetRootWindow()) {
    auto* window = parent->AddChild(std::make_unique<ScriptedWindow>());
    window->SetName(name);
    return window;
  }

  void BindControls() override { childrenAtBinding.push_back(GetChildren().size()); }
  void Update(int /*elapsedMs*/) override { std::function{onUpdate}(); }
  bool OnTap(const mtPoint& /*point*/, int /*tapCount*/, int /*fingerCount*/) override {
    const bool blocking = IsInputBlocking();
    std::function{onTap}();
    return blocking;
  }

  std::function<void()> onUpdate = [] {};
  std::function<void()> onTap = [] {};
  std::vector<size_t> childrenAtBinding;
};

/// A screen fade that is in whatever state the test says.
class ManualFade : public mtCWindow, public mtIScreenFade {
 public:
  static ManualFade* Add() { return GetRootWindow()->AddChild(std::make_unique<ManualFade>()); }

  ManualFade() { SetName(kWindowName); }

  bool IsFading() const override { return fading; }
  bool IsFullyDark() const override { return dark; }
  void ShowSaving(int /*threadId*/) override { ++savingMessages; }

  bool fading = false;
  bool dark = false;
  int savingMessages = 0;
};
