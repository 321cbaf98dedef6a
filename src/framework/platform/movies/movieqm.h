#pragma once

#include <memory>

#include "framework/platform/movies/movie.h"
#include "framework/platform/movies/videowindowqm.h"

/// The decoder window of a movie, which stops its owner when the file ends.
class TTheoraMovieWindow final : public TVideoWindowQM {
 public:
  FH50_CLASS(TTheoraMovieWindow, FH50::TWindow);

  explicit TTheoraMovieWindow(mtIMovie& owner) : owner_(owner) {}

 private:
  void OnMovieEnd() override { owner_.Stop(); }

  mtIMovie& owner_;
};

class mtCMovieQM final : public mtIMovie {
 public:
  mtCMovieQM() = default;
  mtCMovieQM(const mtCMovieQM&) = delete;
  mtCMovieQM& operator=(const mtCMovieQM&) = delete;
  ~mtCMovieQM() override;

  void Open(const TString& fileName, bool exclusive) override;
  void Update(int elapsedMs) override;
  bool IsFinished() const override { return finished_; }
  void Stop() override;

  /// Null unless the movie is playing.
  std::shared_ptr<FH50::TTexture> GetFrameTexture() const { return window_ ? window_->GetFrameTexture() : nullptr; }

 private:
  void Close();

  std::unique_ptr<TTheoraMovieWindow> window_;
  bool finished_ = false;
};
