#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "framework/platform/input/cursor.h"

class mtIAnimatingSprite;
class mtITexture;

class mtCCursorQM final : public mtICursor {
 public:
  static constexpr int kKindCount = static_cast<int>(CursorKind::kInto) + 1;

  void Init() override;
  void SetKind(CursorKind kind, int offset) override;
  CursorKind GetKind() const override { return kind_; }
  void SetPosition(const mtPoint& point) override;
  void MoveTo(const mtPoint& point) override;
  void ShowSystemCursor() override;
  void Hide() override;
  void SetSoftwareMode(bool software) override;
  void Update(int elapsedMs) override;

 private:
  struct HardwareCursor {
    std::shared_ptr<mtITexture> texture;
    mtPoint hotSpot;
  };

  void LoadSoftwareCursors();
  void LoadHardwareCursors();
  void ApplyMode();
  void ShowHardwareCursor(CursorKind kind) const;
  mtIAnimatingSprite& GetSprite() const { return *softwareCursors_[static_cast<size_t>(kind_)]; }

  std::array<std::shared_ptr<mtIAnimatingSprite>, kKindCount> softwareCursors_;
  std::array<HardwareCursor, kKindCount> hardwareCursors_;
  CursorKind kind_ = CursorKind::kDefault;
  mtPoint position_;
  int crazyTimerMs_ = 0;
  bool softwareMode_ = false;
  bool systemCursorShown_ = true;
  bool visible_ = true;
};
