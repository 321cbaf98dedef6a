#pragma once

#include <memory>

#include "framework/platform/types.h"

/// A Theora movie, shown through mtISprite::SetMovie and advanced by gMovieList.
class mtIMovie {
 public:
  virtual ~mtIMovie() = default;

  /// Starts the picture and its soundtrack ("intro.ogv" has "introAudio.ogg"). While an exclusive movie is open no
  /// other advances. With a missing file nothing happens, and the movie never finishes.
  virtual void Open(const TString& fileName, bool exclusive) = 0;
  /// Decodes at most one frame.
  virtual void Update(int elapsedMs) = 0;
  virtual bool IsFinished() const = 0;
  /// Ends the picture; the soundtrack plays on.
  virtual void Stop() = 0;
};

std::shared_ptr<mtIMovie> CreateMovie();

/// The sound file that Open plays with a movie.
TString GetSoundtrackName(const TString& movieName);
