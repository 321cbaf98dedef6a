#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "engine/core/base/time/animtask.h"

class TFxSprite;

/// Advances every live effect in fixed steps. It ends, and the engine deletes it, when no effect is left.
class TFxSpriteAnimTask final : public FH50::TAnimTask {
 public:
  ~TFxSpriteAnimTask() override;

  /// Null while there is no such task.
  static TFxSpriteAnimTask* Find();

  /// The effect is advanced until it is done or destroyed. A done effect also leaves its engine parent.
  void Enrol(const std::shared_ptr<TFxSprite>& sprite);
  /// Makes the whole steps that fit in the time since the last call, and drops the rest of that time.
  bool Animate() override;

 private:
  std::set<std::weak_ptr<TFxSprite>, std::owner_less<>> sprites_;
  uint32_t lastTime_ = GetTime();
};

/// The one task, which is created and handed to the engine when there is none.
TFxSpriteAnimTask& GetFxSpriteAnimTask();
