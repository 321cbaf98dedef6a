#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/windows/window.h"
#include "framework/platform/types.h"

namespace FH50 {
class TTexture;
}

class TheoraDecoder;

/// An engine window that decodes one movie into a texture. It draws nothing itself.
class TVideoWindowQM : public FH50::TWindow {
 public:
  TVideoWindowQM();
  ~TVideoWindowQM() override;

  /// Opens the movie that the description names as "moviename", if any.
  void Init(const FH50::TWindowStyle& style) override;
  bool Animate() override { return NextFrame(); }

  /// A window whose movie fails to open stays finished.
  void OpenMovie(const TString& name);
  /// Lets time pass and, when the next picture is due, decodes that one frame: a slow game slows the movie down.
  void Advance(int elapsedMs);
  /// False once the movie has ended.
  bool NextFrame();

  bool IsFinished() const { return !frameTexture_; }
  /// The same texture for every frame; null while finished.
  const std::shared_ptr<FH50::TTexture>& GetFrameTexture() const { return frameTexture_; }

 protected:
  virtual void OnMovieEnd() {}

 private:
  std::unique_ptr<TheoraDecoder> decoder_;
  std::shared_ptr<FH50::TTexture> frameTexture_;
  int64_t elapsedMs_ = 0;  ///< Since the movie began.
};
