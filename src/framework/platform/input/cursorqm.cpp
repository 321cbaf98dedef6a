#include "framework/platform/input/cursorqm.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/app/platform.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/textures/texturemanager.h"
#include "framework/platform/textures/textureqm.h"

namespace {

/// By kind. The files of a cursor and the keys of its hot spot are named after it.
constexpr std::array<const char*, mtCCursorQM::kKindCount> kKindNames = {
    "default",   "investigate", "collect",   "info",  "hold",      "crazy", "skill",     "north",
    "northEast", "east",        "southEast", "south", "southWest", "west",  "northWest", "into",
};

constexpr int kSpinStepMs = 64;
constexpr int kDirectionCount = 8;
constexpr int kSpinTurnMs = kDirectionCount * kSpinStepMs;

void ShowSystemPointer(bool show) { FH50::TPlatform::Instance()->ShowCursor(show); }

}  // namespace

void mtCCursorQM::Init() {
  LoadSoftwareCursors();
  LoadHardwareCursors();
  ApplyMode();
}

void mtCCursorQM::SetKind(CursorKind kind, int offset) {
  const int64_t index = static_cast<int64_t>(kind) + offset;
  if (index < 0 || index >= kKindCount || static_cast<CursorKind>(index) == kind_) return;

  GetSprite().SetVisible(false);
  kind_ = static_cast<CursorKind>(index);
  if (softwareMode_) {
    GetSprite().SetPosition(position_);
    // While the system's pointer stands in, the next move brings the sprite back.
    GetSprite().SetVisible(visible_ && !systemCursorShown_);
  } else {
    ShowHardwareCursor(kind_);
    crazyTimerMs_ = 0;
  }
}

void mtCCursorQM::SetPosition(const mtPoint& point) {
  position_ = point;
  if (softwareMode_) GetSprite().SetPosition(point);
}

void mtCCursorQM::MoveTo(const mtPoint& point) {
  SetPosition(point);
  if (!softwareMode_ || !systemCursorShown_) return;
  ShowSystemPointer(false);
  systemCursorShown_ = false;
  GetSprite().SetVisible(visible_);
}

void mtCCursorQM::ShowSystemCursor() {
  if (!softwareMode_) return;
  GetSprite().SetVisible(false);
  ShowSystemPointer(true);
  systemCursorShown_ = true;
}

void mtCCursorQM::Hide() {
  visible_ = false;
  GetSprite().SetVisible(false);
}

void mtCCursorQM::SetSoftwareMode(bool software) {
  if (software != softwareMode_) {
    ShowSystemPointer(!(visible_ && software));
    GetSprite().SetVisible(visible_ && software);
    // The system's pointer may still show the picture of a kind from before the animated cursor; it is set as a
    // change of kind sets it, and a spin starts again from there.
    if (!software) {
      ShowHardwareCursor(kind_);
      crazyTimerMs_ = 0;
    }
  }
  softwareMode_ = software;
  MoveTo(position_);
}

void mtCCursorQM::Update(int elapsedMs) {
  if (softwareMode_ || kind_ != CursorKind::kCrazy) return;

  const int previousStep = crazyTimerMs_ / kSpinStepMs;
  crazyTimerMs_ += std::clamp(elapsedMs, 0, kSpinTurnMs);
  if (crazyTimerMs_ >= kSpinTurnMs) crazyTimerMs_ = 0;
  const int step = crazyTimerMs_ / kSpinStepMs;
  if (step != previousStep) ShowHardwareCursor(static_cast<CursorKind>(static_cast<int>(CursorKind::kNorth) + step));
}

void mtCCursorQM::LoadSoftwareCursors() {
  for (size_t kind = 0; kind < kKindNames.size(); ++kind) {
    softwareCursors_[kind] = CreateAnimatingSprite(TStringFormat::Format("cursor/%s.xml", kKindNames[kind]));
    softwareCursors_[kind]->SetVisible(false);
    gDisplayController->AttachOverlaySprite(softwareCursors_[kind]);
  }
}

void mtCCursorQM::LoadHardwareCursors() {
  KeyValueTable hotSpots;
  LoadKeyValueTable(hotSpots, "cursor/hardware/regPoints.txt");
  for (size_t kind = 0; kind < kKindNames.size(); ++kind) {
    const TString name = kKindNames[kind];
    hardwareCursors_[kind] = {gTextureManager->LoadTexture("cursor/hardware/" + name, false),
                              {GetTableInt(hotSpots, name + "RegX", 0), GetTableInt(hotSpots, name + "RegY", 0)}};
  }
}

void mtCCursorQM::ApplyMode() {
  GetSprite().SetVisible(softwareMode_ && visible_);
  if (softwareMode_) {
    ShowSystemPointer(false);
  } else {
    ShowHardwareCursor(kind_);
  }
}

void mtCCursorQM::ShowHardwareCursor(CursorKind kind) const {
  const HardwareCursor& cursor = hardwareCursors_[static_cast<size_t>(kind)];
  FH50::TPlatform::Instance()->SetCursor(mtCTextureQM::From(*cursor.texture).GetEngineTexture(), cursor.hotSpot.x,
                                         cursor.hotSpot.y);
}

std::unique_ptr<mtICursor> CreateCursor() {
  auto cursor = std::make_unique<mtCCursorQM>();
  cursor->Init();
  return cursor;
}
