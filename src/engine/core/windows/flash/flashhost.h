#pragma once

#include <memory>

#include "engine/core/base/string.h"
#include "engine/core/windows/flash/flashplayer.h"

namespace FH50 {

struct TFlashOptions {
  bool loop = false;
  bool translate = false;   ///< Hands the movie its texts from the string table.
  bool allowInput = false;  ///< The movie takes the mouse and the keyboard itself.
};

/// Plays a Flash movie over the game area. Meanwhile the engine draws no frames and hides its cursor.
class TFlashHost {
 public:
  explicit TFlashHost(TString file, TFlashPlayer& player = TFlashPlayer::OfThisMachine())
      : file_(std::move(file)), player_(player) {}
  ~TFlashHost() { Stop(); }
  TFlashHost(const TFlashHost&) = delete;
  TFlashHost& operator=(const TFlashHost&) = delete;

  /// Starts the movie. False, with nothing changed, when there is no fit player or no such file.
  bool Create(const TFlashOptions& options);
  /// Takes the movie down and gives the screen, the input and the cursor back to the game.
  void Stop();

  /// In full screen, a game window that has come to be smaller than the movie is made its size again.
  bool IsPlaying();
  /// `fallback` for a variable that the movie does not have.
  TString GetVariable(const TString& name, const TString& fallback) const;
  void SetVariable(const TString& name, const TString& value);

 private:
  bool LoadMovie(TFlashControl& control, const TFlashOptions& options) const;
  void KeepWindowAsLargeAsTheMovie() const;

  TString file_;
  TFlashPlayer& player_;
  std::unique_ptr<TFlashControl> control_;  ///< Null unless the movie is up.
  bool cursorWasShown_ = false;
  int movieWidth_ = 0;  ///< Of the game area that the movie covers.
  int movieHeight_ = 0;
};

}  // namespace FH50
