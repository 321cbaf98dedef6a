#include "engine/core/render/framestatistics.h"

#include <algorithm>
#include <numeric>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/core/text/textgraphic.h"

namespace FH50 {
namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kBytesPerKilobyte = 1024;
constexpr int kEngineVersion[] = {5, 0, 8, 0};

constexpr TRect kOverlayBand(0, 0, 320, 64);
constexpr int kOverlayTextBox = 512;
constexpr int kOverlayFontSize = 16;
constexpr TColor kOverlayColour(1.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

TFrameStatistics::TFrameStatistics() = default;
TFrameStatistics::~TFrameStatistics() = default;

void TFrameStatistics::AddFrame(uint32_t now, uint32_t uploadBytes) {
  frameMilliseconds_ = now - timeRing_[(ringIndex_ + kRingSize - 1) % kRingSize];
  timeRing_[ringIndex_] = now;
  uploadRing_[ringIndex_] = uploadBytes;
  ringIndex_ = (ringIndex_ + 1) % kRingSize;
  if (ringIndex_ != 0) return;

  if (const uint32_t elapsed = now - timeRing_[0]; elapsed != 0) {
    framesPerSecond_ = float{kRingSize * kMillisecondsPerSecond} / static_cast<float>(elapsed);
  }
  if (now - lastRefreshTime_ > kMillisecondsPerSecond) {
    averageUpload_ = static_cast<float>(std::accumulate(uploadRing_.begin(), uploadRing_.end(), 0.0) / kRingSize);
    maximumUpload_ = *std::max_element(uploadRing_.begin(), uploadRing_.end());
    lastRefreshTime_ = now;
  }
}

TString TFrameStatistics::GetOverlayText() const {
  return TStringFormat::Format(
      "Fernhollow Version %d.%d.%d.%d %s<br>"
      "%4.1f FPS<tab pos='75'>%dms<tab pos='140'>Sprites: %d<br>"
      "Mem: %dkB<tab pos='140'>AvgTexThrash: %dkB<br>"
      "MaxMem: %dkB<tab pos='140'>MaxTexThrash: %dkB<br>",
      kEngineVersion[0], kEngineVersion[1], kEngineVersion[2], kEngineVersion[3],
      GetSettingBool("cheatmode") ? "CHEAT" : "", framesPerSecond_, frameMilliseconds_,
      GetSetting("current_sprite_count").ToInt(), GetMemoryUsed() / kBytesPerKilobyte,
      averageUpload_ / kBytesPerKilobyte, GetMemoryPeak() / kBytesPerKilobyte, maximumUpload_ / kBytesPerKilobyte);
}

void TFrameStatistics::DrawOverlay(TRenderer& renderer) {
  if (!overlayText_) {
    overlayText_ = TTextGraphic::Create("", kOverlayTextBox, kOverlayTextBox, 0, "", kOverlayFontSize, kOverlayColour);
  }
  const End2dGuard block;
  renderer.FillRect(kOverlayBand, TColor());
  overlayText_->SetText(GetOverlayText());
  overlayText_->Draw({0, 0}, kOverlayTextBox);
}

}  // namespace FH50
