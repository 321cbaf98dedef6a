#pragma once

#include <memory>
#include <optional>

#include "engine/core/base/string.h"
#include "engine/core/math/rect.h"

namespace FH50 {

/// One instance of a Flash player, shown over the game for as long as it lives. False or an empty answer means that the
/// player did not take the call.
class TFlashControl {
 public:
  virtual ~TFlashControl() = default;

  virtual int GetMajorVersion() = 0;
  /// `variables` are URL-encoded "name=value" pairs, joined by "&".
  virtual bool SetFlashVars(const TString& variables) = 0;
  virtual bool SetLoop(bool loop) = 0;
  /// Starts the movie at an absolute disk path.
  virtual bool SetMovie(const TString& path) = 0;
  /// Whether the movie plays; nothing when the player did not answer.
  virtual std::optional<bool> IsPlaying() = 0;
  virtual std::optional<TString> GetVariable(const TString& name) = 0;
  virtual void SetVariable(const TString& name, const TString& value) = 0;
};

/// The machine's means of playing Flash movies.
class TFlashPlayer {
 public:
  virtual ~TFlashPlayer() = default;

  /// The player of this machine. None is to be had for this platform, so it is never installed.
  static TFlashPlayer& OfThisMachine();

  virtual bool IsInstalled() = 0;
  /// Covers `area` of the game's window; null on failure. With `takesInput` the movie gets the keys and the mouse, bar
  /// the right button; without, they reach the game as usual.
  virtual std::unique_ptr<TFlashControl> CreateControl(const TRect& area, bool takesInput) = 0;
};

}  // namespace FH50
