#include "engine/core/sprites/2danimationinstance.h"

#include <algorithm>
#include <utility>

#include "engine/core/assets/assetname.h"
#include "engine/core/base/log.h"
#include "engine/core/sprites/animatedtexture.h"

namespace FH50 {
namespace {

constexpr int32_t kLongestStepMs = 200;

/// More key frames than this in one call are taken for a cycle that never waits.
constexpr int kMostKeyFramesAtOnce = 10000;

// Running a key frame gives the milliseconds to wait, or one of these.
constexpr int32_t kGoOn = 0;
constexpr int32_t kShortestWait = 1;

}  // namespace

std::shared_ptr<T2dAnimationInstance> T2dAnimationInstance::Create(const std::shared_ptr<TAnimation>& timeline,
                                                                   std::shared_ptr<TClock> clock) {
  return std::make_shared<T2dAnimationInstance>(timeline, std::move(clock));
}

T2dAnimationInstance::T2dAnimationInstance(const std::shared_ptr<TAnimation>& timeline, std::shared_ptr<TClock> clock)
    : TAnimationInstance(timeline, std::move(clock)),
      timeline_(ResolveAnimation<T2dAnimation>(timeline)),
      lastTime_(GetElapsedMs()) {}

void T2dAnimationInstance::SetAnimation(std::shared_ptr<TAnimation> animation) {
  timeline_ = ResolveAnimation<T2dAnimation>(animation);
  TAnimationInstance::SetAnimation(std::move(animation));
}

void T2dAnimationInstance::SetClock(std::shared_ptr<TClock> clock) {
  const float elapsed = GetElapsed();
  TAnimationInstance::SetClock(std::move(clock));
  SetTime(elapsed);
}

void T2dAnimationInstance::SetTime(float seconds) {
  TAnimationInstance::SetTime(seconds);
  playing_ = true;
  keyFrame_ = 0;
  resumeKeyFrame_.reset();
  lastTime_ = GetElapsedMs();
  balance_ = 0;
  if (seconds != 0) {
    LogMessage("Fernhollow doesn't support arbitrary time offsets within a keyframed animation; rewinding.");
  }
}

void T2dAnimationInstance::SetPaused(bool paused) {
  const bool resumes = IsPaused() && !paused;
  TAnimationInstance::SetPaused(paused);
  if (!resumes || GetCurrentKeyFrame().time != kTimePause) return;
  keyFramesLeft_ = kMostKeyFramesAtOnce;
  if (GoOnAt(keyFrame_ + 1) == kGoOn) RunUntilWait();
}

int32_t T2dAnimationInstance::GetFrame() const {
  return keyFrame_ == kNotStarted ? TAnimatedTexture::kNoFrame : frame_;
}

std::shared_ptr<TAnimatedTexture> T2dAnimationInstance::TakePendingTexture() {
  return std::exchange(pendingTexture_, {});
}

void T2dAnimationInstance::Update() {
  TAnimationInstance::Update();
  const uint32_t now = GetElapsedMs();
  if (now == lastTime_ && keyFrame_ != kNotStarted) return;

  keyFramesLeft_ = kMostKeyFramesAtOnce;
  while (playing_ && !IsPaused()) {
    switched_ = false;
    if (keyFrame_ == kNotStarted || frame_ == kNotStarted) Restart();
    if (!switched_ && !IsPaused()) CatchUp(now);
    if (!switched_) return;
  }
}

void T2dAnimationInstance::Restart() {
  if (keyFrame_ == kNotStarted) keyFrame_ = 0;
  frame_ = 0;
  balance_ = -int64_t{RunUntilWait()};
}

void T2dAnimationInstance::CatchUp(uint32_t now) {
  // A clock that was put back owes nothing.
  int64_t step = std::clamp(static_cast<int32_t>(now - lastTime_), 0, kLongestStepMs);
  while (playing_ && !IsPaused() && !switched_ && balance_ + step >= 0) {
    const bool waited = timeline_ && timeline_->GetKeyFrameDuration(GetCurrentKeyFrame(), defaultFrameTime_) != 0;
    if (waited && GoOnAt(keyFrame_ + 1) != kGoOn) return;
    step += balance_;
    balance_ = -int64_t{RunUntilWait()};
  }
  if (switched_) {
    // What is left of the step goes to the new timeline.
    lastTime_ = now - static_cast<uint32_t>(step);
    return;
  }
  if (!IsPaused()) balance_ += step;
  lastTime_ = now;
}

int32_t T2dAnimationInstance::RunUntilWait() {
  while (keyFramesLeft_-- > 0) {
    if (const int32_t wait = RunKeyFrame(); wait != kGoOn) return wait;
  }
  LogFormat("Animation failure: Timeline %s cycles without waiting; stopping it", GetFullTimelineName());
  playing_ = false;
  return kShortestWait;
}

int32_t T2dAnimationInstance::RunKeyFrame() {
  // A switch may release the timeline that holds this key frame.
  const std::shared_ptr<T2dAnimation> running = timeline_;
  const T2dKeyFrame& keyFrame = GetCurrentKeyFrame();
  switch (keyFrame.type) {
    case KeyFrameType::kFrame: frame_ = keyFrame.frame; return Wait(keyFrame);
    case KeyFrameType::kWait: return Wait(keyFrame);
    case KeyFrameType::kJumpTo: return JumpTo(keyFrame.text.ToInt());
    case KeyFrameType::kLua: return RunLuaKeyFrame(keyFrame.text);
    case KeyFrameType::kSwitchToTimeline:
      if (SwitchToTimeline(keyFrame.text)) return kShortestWait;
      LogFormat("Animation switch-to command has invalid target animation %s", keyFrame.text);
      break;
    case KeyFrameType::kComment: break;
  }
  return GoOnAt(keyFrame_ + 1);
}

int32_t T2dAnimationInstance::Wait(const T2dKeyFrame& keyFrame) {
  if (keyFrame.time == kTimePause) {
    SetPaused(true);
    return kShortestWait;
  }
  const int32_t duration = timeline_->GetKeyFrameDuration(keyFrame, defaultFrameTime_);
  return duration != 0 ? duration : kShortestWait;
}

int32_t T2dAnimationInstance::JumpTo(int32_t index) {
  if (index >= 0 && index < GetKeyFrameCount()) return GoOnAt(index);
  LogFormat("Animation failure: Timeline %s has a jumpto command that references an illegal keyframe %d",
            timeline_->GetName(), index);
  return GoOnAt(0);
}

int32_t T2dAnimationInstance::RunLuaKeyFrame(const TString& text) {
  if (resumeKeyFrame_) return GoOnAt(*std::exchange(resumeKeyFrame_, std::nullopt));
  return Obey(script_.Run(text, GetFullTimelineName(), keyFrame_, defaultFrameTime_));
}

int32_t T2dAnimationInstance::Obey(const TKeyFrameCommands& commands) {
  int32_t next = keyFrame_ + 1;
  int32_t wait = kGoOn;
  defaultFrameTime_ = commands.defaultTime.value_or(defaultFrameTime_);

  if (commands.switchToTimeline.HasText()) {
    if (SwitchToTimeline(commands.switchToTimeline)) {
      wait = kShortestWait;
      next = kNotStarted;
    } else {
      LogFormat("Animation Lua command failed: switchtotimeline target timeline [%s] not found.",
                commands.switchToTimeline);
    }
  }
  if (commands.jumpTo.HasText()) {
    // Every index beyond the end selects the same pausing key frame, so it is kept small.
    next = std::min(commands.jumpTo.ToInt(), GetKeyFrameCount() + 1);
    if (next == 0 && !commands.jumpTo.StartsWith("0")) next = timeline_->FindKeyFrame(commands.jumpTo);
  }
  // After a switch this key frame is no longer there to wait at.
  if (keyFrame_ != kNotStarted && (commands.delay || commands.textureFrame)) {
    resumeKeyFrame_ = std::exchange(next, keyFrame_);
    frame_ = commands.textureFrame.value_or(frame_);
    wait = timeline_->GetTimeDuration(commands.delay.value_or(kTimeDefault), defaultFrameTime_);
  }
  if (commands.delay == kTimePause) {
    SetPaused(true);
    wait = kShortestWait;
  }
  return GoOnAt(next) == kGoOn ? wait : kShortestWait;
}

int32_t T2dAnimationInstance::GoOnAt(int32_t index) {
  keyFrame_ = index;
  return CheckEnd() ? kShortestWait : kGoOn;
}

bool T2dAnimationInstance::CheckEnd() {
  if (keyFrame_ != GetKeyFrameCount()) return false;
  --keyFrame_;
  playing_ = false;
  return true;
}

bool T2dAnimationInstance::SwitchToTimeline(const TString& name) {
  const int opening = name.FindLastChar(U'<');
  const bool namesTexture = opening != TString::kNotFound;
  const auto texture = namesTexture ? TAnimatedTexture::Get(name.Substring(0, opening)) : timeline_->GetOwner();
  const auto timeline = texture ? texture->GetTimeline(namesTexture ? ExtractAngleName(name) : name) : nullptr;
  if (!timeline) return false;

  if (namesTexture) pendingTexture_ = texture;
  SetAnimation(timeline);
  keyFrame_ = frame_ = kNotStarted;
  switched_ = true;
  return true;
}

const T2dKeyFrame& T2dAnimationInstance::GetCurrentKeyFrame() const {
  static const T2dKeyFrame kOutside{.time = kTimePause};
  return keyFrame_ >= 0 && keyFrame_ < GetKeyFrameCount() ? timeline_->GetKeyFrames()[keyFrame_] : kOutside;
}

int32_t T2dAnimationInstance::GetKeyFrameCount() const { return timeline_ ? timeline_->GetKeyFrames().Size() : 0; }

TString T2dAnimationInstance::GetFullTimelineName() const {
  const std::shared_ptr<TAnimatedTexture> owner = timeline_->GetOwner();
  return owner ? TStringFormat::Format("%s<%s>", owner->GetName(), timeline_->GetName()) : timeline_->GetName();
}

}  // namespace FH50
