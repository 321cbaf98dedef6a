#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"

namespace FH50 {

class TRenderer;
class TTextGraphic;

/// Measures the frame rate and the texture traffic over the last 60 frames, and shows them in an overlay.
class TFrameStatistics {
 public:
  TFrameStatistics();
  ~TFrameStatistics();

  /// Notes a frame that ended at `now` (milliseconds) and needed `uploadBytes` of new textures.
  void AddFrame(uint32_t now, uint32_t uploadBytes);

  /// The figures, as marked-up text.
  TString GetOverlayText() const;
  /// Draws them on a black band at the top left of the open frame.
  void DrawOverlay(TRenderer& renderer);

 private:
  static constexpr size_t kRingSize = 60;

  std::array<uint32_t, kRingSize> timeRing_{};
  std::array<uint32_t, kRingSize> uploadRing_{};
  size_t ringIndex_ = 0;
  uint32_t lastRefreshTime_ = 0;

  uint32_t frameMilliseconds_ = 0;
  float framesPerSecond_ = 0;
  float averageUpload_ = 0;
  uint32_t maximumUpload_ = 0;

  std::unique_ptr<TTextGraphic> overlayText_;
};

}  // namespace FH50
