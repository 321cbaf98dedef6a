#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/gui/windowmanager.h"
#include "support/platformfixture.h"

class mtCGame;

namespace support {

/// The framework's core on the real engine. Every frame (`RunFrame(milliseconds)`) is one tick, and input takes the
/// whole way from the host's messages to the window tree.
///
///     WritePicture("up.png", 40, 20, 0xFFFF0000);
///     ASSERT_TRUE(StartCore());
///     LoadLayoutText("Panel Button name=Ok imageUp=up.png } }")->BindAction("Ok", [&] { ++clicks; });
///     ClickOn("Ok");
///
/// It may be stopped and started again, to see what the saved data brings back.
class CoreFixture : public PlatformFixture {
 public:
  /// Starts the window manager with its element types and an empty gScreenFactory, but no game object.
  bool StartCore();
  /// Starts a game object instead, which brings the real factories, the screen fade and the scene flow. Its layouts
  /// must be among the assets; one that is missing is passed over.
  bool StartGame(std::function<std::unique_ptr<mtCGame>()> createGame);

  /// Writes "strings.xml" from labels and their texts. Call it before the start.
  void WriteStrings(const std::map<std::string, std::string>& texts);
  /// Loads a layout under the root window.
  mtCWindow* LoadLayoutText(std::string_view text, bool modal = true);
  /// Whether the window exists and neither it nor an ancestor is hidden.
  static bool IsWindowShown(const TString& windowName);

  // Input in scene units. Each has been handled when it returns.

  void HoverAt(const mtPoint& point);
  void PressAt(const mtPoint& point);
  void ReleaseAt(const mtPoint& point);
  void Drag(const mtPoint& from, const mtPoint& to);
  /// Clicks the centre of the named window. The test fails when there is none.
  void ClickOn(const TString& windowName);
  void TypeText(std::string_view text);
  void HitKey(host::Key key);
  /// The key of an upper-case letter or a digit.
  void HitKey(char key) { HitKey(static_cast<host::Key>(key)); }
};

/// For `TEST_F`: the helpers as the test's own. The test calls `StartCore` or `StartGame`.
class CoreTest : public testing::Test, public CoreFixture {};

/// A text as a player reads it: the space that keeps a folder's name on one line reads as a blank, and the mark that
/// lets a line break after a folder separator as nothing.
TString AsRead(const TString& text);

}  // namespace support
