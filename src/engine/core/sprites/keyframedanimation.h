#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/list.h"
#include "engine/core/base/string.h"
#include "engine/core/sprites/animation.h"

namespace FH50 {

class TAnimatedTexture;

/// As a key frame's time: wait until told to go on.
inline constexpr int32_t kTimePause = -1;
/// As a key frame's time, or a player's frame time: none of its own.
inline constexpr int32_t kTimeDefault = -2;

enum class KeyFrameType {
  kFrame = 0,             ///< Shows a frame of the texture for the key frame's time.
  kJumpTo = 1,            ///< Goes on at the key frame whose index the text begins with.
  kSwitchToTimeline = 2,  ///< Goes on with the timeline that the text names, as "name" or "file<name>".
  kLua = 3,               ///< Runs the text in the window script.
  kWait = 4,              ///< Keeps what is shown for the key frame's time.
  kComment = 5,
};

struct T2dKeyFrame {
  int32_t time = kTimeDefault;  ///< Milliseconds.
  int32_t frame = 0;
  KeyFrameType type = KeyFrameType::kWait;
  TString name;
  TString text;
};

/// A timeline of key frames that chooses among the frames of an animated texture.
class T2dAnimation : public TAnimation {
 public:
  FH50_CLASS(T2dAnimation, TAnimation);

  static constexpr int32_t kNoKeyFrame = -1;

  using TAnimation::TAnimation;

  virtual TQmVectorList<T2dKeyFrame>& GetKeyFrames() = 0;
  /// The index of the first key frame of that name, or `kNoKeyFrame`.
  virtual int32_t FindKeyFrame(const TString& name) const = 0;
  /// The milliseconds of a key frame that has no time of its own.
  virtual int32_t GetFrameTime() const = 0;
  virtual void SetFrameTime(int32_t milliseconds) = 0;
  /// Null once the texture is gone.
  virtual std::shared_ptr<TAnimatedTexture> GetOwner() const = 0;

  /// The milliseconds that a key frame's `time` stands for. A player may have a frame time that overrides the
  /// timeline's.
  int32_t GetTimeDuration(int32_t time, int32_t frameTimeOverride = kTimeDefault) const;
  /// The same for a whole key frame; commands take no time.
  int32_t GetKeyFrameDuration(const T2dKeyFrame& keyFrame, int32_t frameTimeOverride = kTimeDefault) const;
};

class TKeyFramedAnimation : public T2dAnimation {
 public:
  FH50_CLASS(TKeyFramedAnimation, T2dAnimation);

  TKeyFramedAnimation(const TString& name, int32_t frameTime) : T2dAnimation(name), frameTime_(frameTime) {}

  TQmVectorList<T2dKeyFrame>& GetKeyFrames() override { return keyFrames_; }
  int32_t FindKeyFrame(const TString& name) const override;
  int32_t GetFrameTime() const override { return frameTime_; }
  void SetFrameTime(int32_t milliseconds) override;
  std::shared_ptr<TAnimatedTexture> GetOwner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<TAnimatedTexture>& owner) { owner_ = owner; }

  /// One pass through the key frames, without following jumps. 0 until `ResolveJumps` or `SetFrameTime`.
  float GetLength() const override { return length_; }

  /// Puts the index of its target before the text of every jump that names one. Call it once the key frames are in.
  void ResolveJumps();

 private:
  void ComputeLength();

  TQmVectorList<T2dKeyFrame> keyFrames_;
  float length_ = 0;
  int32_t frameTime_;
  std::weak_ptr<TAnimatedTexture> owner_;
};

}  // namespace FH50
