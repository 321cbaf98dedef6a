#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/textures/texture.h"
#include "engine/core/windows/message.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "support/colours.h"
#include "support/enginefixture.h"

namespace FH50 {

void PrintTo(const TRect& rect, std::ostream* stream);

/// A running engine, 800 by 600, with a small string table and the plain 20 by 10 pictures "red", "green" and "blue".
class WindowFixture : public support::EngineTest {
 protected:
  void SetUp() override;
  /// Fails the test on a Lua error that it has not asked for with `expectsLuaErrors`.
  void TearDown() override;

  static TWindowManager& Manager() { return *TWindowManager::Instance(); }
  static TWindowScript& Script() { return *Manager().GetScript(); }
  static std::string Eval(const std::string& expressions);
  /// Runs Lua text at once on the main state.
  static void Lua(const std::string& code);
  /// Runs Lua text as the script's coroutine, up to its first wait.
  static void Spawn(const std::string& code);
  /// Pushes a modal window named "dialog" and builds the given windows in it.
  static TModalWindow& OpenDialog(const std::string& builders);
  /// The window of that name, which must exist.
  template <typename Window = TWindow>
  static Window& Find(const char* name) {
    auto* window = ClassCast<Window>(Manager().GetRootScreen()->FindChild(name));
    if (!window) throw std::runtime_error(std::string("no such window: ") + name);
    return *window;
  }
  static void Post(MessageType type, const char* name = "");
  /// Runs a frame, then empties the script's queue and lists it as "type:name", oldest first.
  std::string TakeMessages();

  /// Registers a texture of the given pixels, row by row; a single one fills it.
  void AddPicture(const char* name, int width, int height, const std::vector<uint32_t>& pixels, bool alpha = false);

  bool expectsLuaErrors = false;

 private:
  std::vector<std::shared_ptr<TTexture>> pictures_;
};

}  // namespace FH50
