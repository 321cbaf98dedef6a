#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace FH50 {

class TAnimation;
class TClock;

/// One playing of an animation: it knows how far the play has come on its clock. Main thread only.
class TAnimationInstance : public std::enable_shared_from_this<TAnimationInstance> {
 public:
  /// Starts now. Without a clock it makes one of its own.
  TAnimationInstance(std::shared_ptr<TAnimation> animation, std::shared_ptr<TClock> clock);
  virtual ~TAnimationInstance() = default;
  TAnimationInstance(const TAnimationInstance&) = delete;
  TAnimationInstance& operator=(const TAnimationInstance&) = delete;

  /// Catches up with the clock; one that was put back to before the start restarts the play.
  virtual void Update();

  /// The seconds played, without the pauses.
  float GetElapsed() const { return static_cast<float>(GetElapsedMs() / 1000.0); }
  /// The place in the animation, in seconds: the time since the start, held at the animation's length.
  virtual float GetPlayTime() const;
  /// Moves the play to that many seconds after its start. A paused one stays paused.
  virtual void SetTime(float seconds);

  virtual void SetPaused(bool paused);
  bool IsPaused() const { return pausedAt_.has_value(); }
  /// Lets go of the animation.
  void Stop();

  virtual void SetAnimation(std::shared_ptr<TAnimation> animation);
  /// Null after `Stop`.
  const std::shared_ptr<TAnimation>& GetAnimation() const { return animation_; }
  /// Null gives the instance a clock of its own.
  virtual void SetClock(std::shared_ptr<TClock> clock);

 protected:
  uint32_t GetElapsedMs() const;

 private:
  int32_t GetTimeSinceStart() const;

  std::shared_ptr<TAnimation> animation_;
  std::shared_ptr<TClock> clock_;
  uint32_t startTime_;  ///< Clock times wrap, so only their differences mean anything.
  std::optional<uint32_t> pausedAt_;
};

}  // namespace FH50
