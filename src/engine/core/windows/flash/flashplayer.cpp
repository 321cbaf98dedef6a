#include "engine/core/windows/flash/flashplayer.h"

namespace FH50 {
namespace {

class TAbsentFlashPlayer : public TFlashPlayer {
 public:
  bool IsInstalled() override { return false; }
  std::unique_ptr<TFlashControl> CreateControl(const TRect&, bool) override { return nullptr; }
};

}  // namespace

TFlashPlayer& TFlashPlayer::OfThisMachine() {
  static TAbsentFlashPlayer player;
  return player;
}

}  // namespace FH50
