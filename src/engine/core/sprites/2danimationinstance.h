#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/sprites/animationinstance.h"
#include "engine/core/sprites/keyframedanimation.h"
#include "engine/core/sprites/keyframescript.h"

namespace FH50 {

/// Plays a timeline: walks its key frames as the clock runs, and says which frame of the texture to show.
class T2dAnimationInstance : public TAnimationInstance {
 public:
  /// The play begins with the first `Update`.
  static std::shared_ptr<T2dAnimationInstance> Create(const std::shared_ptr<TAnimation>& timeline,
                                                      std::shared_ptr<TClock> clock = nullptr);

  T2dAnimationInstance(const std::shared_ptr<TAnimation>& timeline, std::shared_ptr<TClock> clock);

  /// Runs the key frames that are due. After a stall it slows down and does not skip.
  void Update() override;
  void SetAnimation(std::shared_ptr<TAnimation> animation) override;
  /// Rewinds the key frames, as `SetTime` does.
  void SetClock(std::shared_ptr<TClock> clock) override;
  /// Resuming at a key frame that pauses goes on at once with the next.
  void SetPaused(bool paused) override;
  /// Rewinds the key frames, whatever the time.
  void SetTime(float seconds) override;

  /// False once the play has run past the last key frame. A pause does not end it.
  bool IsPlaying() const { return playing_; }
  /// The frame of the texture to show; -1 before the play has begun.
  int32_t GetFrame() const;
  void SetFrame(int32_t frame) { frame_ = frame; }
  /// The texture that the timeline has switched to since the last call, or null.
  std::shared_ptr<TAnimatedTexture> TakePendingTexture();

 private:
  static constexpr int32_t kNotStarted = -1;

  void Restart();
  void CatchUp(uint32_t now);
  int32_t RunUntilWait();
  int32_t RunKeyFrame();
  int32_t Wait(const T2dKeyFrame& keyFrame);
  int32_t JumpTo(int32_t index);
  int32_t RunLuaKeyFrame(const TString& text);
  int32_t Obey(const TKeyFrameCommands& commands);
  int32_t GoOnAt(int32_t index);
  bool CheckEnd();
  bool SwitchToTimeline(const TString& name);

  const T2dKeyFrame& GetCurrentKeyFrame() const;
  int32_t GetKeyFrameCount() const;
  TString GetFullTimelineName() const;

  std::shared_ptr<T2dAnimation> timeline_;
  uint32_t lastTime_;    ///< The elapsed milliseconds that have been played.
  int64_t balance_ = 0;  ///< Negative by the milliseconds that the current key frame still waits.
  int32_t keyFrame_ = kNotStarted;
  int32_t frame_ = kNotStarted;
  int32_t defaultFrameTime_ = kTimeDefault;
  std::optional<int32_t> resumeKeyFrame_;  ///< Where to go on when the wait that a Lua key frame asked for is over.
  int keyFramesLeft_ = 0;                  ///< How many more the current call may run.
  bool playing_ = true;
  bool switched_ = false;
  std::shared_ptr<TAnimatedTexture> pendingTexture_;
  TKeyFrameScript script_;
};

}  // namespace FH50
