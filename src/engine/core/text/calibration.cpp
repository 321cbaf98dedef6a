// The calibration of TQmMiniVecDraw. Each trial draws two single pixels, diagonal neighbours, with one set of offsets;
// the set is good when those two and none around them light up.

#include <algorithm>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/render/renderer.h"
#include "engine/core/text/minivecdraw.h"
#include "engine/core/textures/texture.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowmanager.h"

namespace FH50 {
namespace {

constexpr int kTextureWidth = 800;
constexpr int kTextureHeight = 512;
constexpr int kTrialCount = 128;
constexpr int kTrialCell = 4;

/// Some drivers drop a large batch of lines whole. More blank trials than this are taken as a sign of it.
constexpr int kMostBlankTrials = 75;

constexpr TColor32 kTrialColour(255, 255, 255, 127);

/// The column of a trial's first pixel, which is in row 1.
int TrialColumn(int trial) { return 1 + trial * kTrialCell; }

bool IsLogged() { return GetSettingBool("debugtextcalibration"); }

void ClearScreen() {
  const TWindowManager* manager = TWindowManager::Instance();
  const TScreen* screen = manager ? manager->GetRootScreen() : nullptr;
  if (screen) TRenderer::Instance().FillRect(screen->GetRect(), TColor());
}

}  // namespace

void TQmMiniVecDraw::Calibrate() {
  const auto texture = TTexture::CreateTexture(kTextureWidth, kTextureHeight, true, TextureKind::kRenderTarget);
  if (!texture) return;

  const TrialResults results = DrawTrials(texture) ? ReadTrials(texture) : TrialResults();
  if (results.best) {
    offsets_ = *results.best;
  } else {
    SetPixelOffsets(1, 1, 1);
    if (results.blankCount > kMostBlankTrials && vertexCapacity_ != kSmallBatch) {
      vertexCapacity_ = kSmallBatch;
      Calibrate();
    }
  }
  ClearScreen();
}

void TQmMiniVecDraw::SetPixelOffsets(int startQuarters, int endQuarters, int yQuarters) {
  constexpr float kQuarter = 1.0f / kSubPixels;
  offsets_ = {startQuarters * kQuarter - 1, endQuarters * kQuarter - 1, yQuarters * kQuarter};
}

void TQmMiniVecDraw::SetTrialOffsets(int trial) { SetPixelOffsets(trial / 8 % 4, trial % 8, trial / 32); }

bool TQmMiniVecDraw::DrawTrials(const std::shared_ptr<TTexture>& texture) {
  TRenderer& renderer = TRenderer::Instance();
  if (!renderer.BeginRenderTarget(texture)) return false;
  renderer.FillRect({0, 0, kTextureWidth, kTrialCell}, TColor(0, 0, 0, 255));

  End2dGuard block;
  Begin(0, 0);
  for (int trial = 0; trial < kTrialCount; ++trial) {
    SetTrialOffsets(trial);
    const float x = static_cast<float>(TrialColumn(trial));
    AddLine(x, x + 1, 1, kTrialColour);
    AddLine(x + 1, x + 2, 2, kTrialColour);
  }
  End();
  block.Release();
  renderer.EndRenderTarget();

  if (IsLogged()) LogMessage("TEXT CALIBRATION pass 1");
  return true;
}

TQmMiniVecDraw::TrialResults TQmMiniVecDraw::ReadTrials(const std::shared_ptr<TTexture>& texture) {
  TrialResults results;
  const bool logged = IsLogged();
  uint32_t bestScore = 0;
  LockTarget(texture, LockMode::kReadOnly);
  for (int trial = 0; targetPixels_ && trial < kTrialCount; ++trial) {
    SetTrialOffsets(trial);
    const int x = TrialColumn(trial);
    const uint32_t first = ReadPixel(x, 1);
    const uint32_t second = ReadPixel(x + 1, 2);
    const std::array<uint32_t, 8> seen = {ReadPixel(x - 1, 1), first,  ReadPixel(x + 1, 1), ReadPixel(x, 0),
                                          ReadPixel(x, 2),     second, ReadPixel(x + 2, 2), ReadPixel(x + 1, 3)};
    if (logged) {
      LogFormat("TEXT CALIBRATION PIXELS x1: %f x2: %f y: %f: %08x %08x %08x %08x %08x %08x %08x %08x", offsets_.startX,
                offsets_.endX, offsets_.y, seen[0], seen[1], seen[2], seen[3], seen[4], seen[5], seen[6], seen[7]);
    }

    const auto litCount = std::count_if(seen.begin(), seen.end(), [](uint32_t pixel) { return pixel != 0; });
    if (litCount == 0) ++results.blankCount;
    if (litCount != 2 || first == 0 || second == 0) continue;
    if (logged) LogFormat("TEXT CALIBRATION SUCCESS: %f %f %f", offsets_.startX, offsets_.endX, offsets_.y);
    if (first + second > bestScore) {
      bestScore = first + second;
      results.best = offsets_;
    }
  }
  End();
  return results;
}

uint32_t TQmMiniVecDraw::ReadPixel(int x, int y) const {
  constexpr uint32_t kWithoutAlpha = 0x00FFFFFF;
  if (!targetPixels_ || !TRect(0, 0, targetWidth_, targetHeight_).Contains(x, y)) return 0;
  return targetPixels_.Row(y)[x].argb & kWithoutAlpha;
}

}  // namespace FH50
