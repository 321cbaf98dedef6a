#include "engine/core/sprites/keyframedanimation.h"

#include <algorithm>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/base/utf8.h"

namespace FH50 {

int32_t T2dAnimation::GetTimeDuration(int32_t time, int32_t frameTimeOverride) const {
  if (time == kTimePause) return 0;
  if (time != kTimeDefault) return time;
  return frameTimeOverride != kTimeDefault ? frameTimeOverride : GetFrameTime();
}

int32_t T2dAnimation::GetKeyFrameDuration(const T2dKeyFrame& keyFrame, int32_t frameTimeOverride) const {
  switch (keyFrame.type) {
    case KeyFrameType::kJumpTo:
    case KeyFrameType::kSwitchToTimeline:
    case KeyFrameType::kLua: return 0;
    default: return GetTimeDuration(keyFrame.time, frameTimeOverride);
  }
}

int32_t TKeyFramedAnimation::FindKeyFrame(const TString& name) const {
  for (int32_t index = 0; index < keyFrames_.Size(); ++index) {
    if (keyFrames_[index].name == name) return index;
  }
  return kNoKeyFrame;
}

void TKeyFramedAnimation::SetFrameTime(int32_t milliseconds) {
  frameTime_ = milliseconds;
  ComputeLength();
}

void TKeyFramedAnimation::ResolveJumps() {
  for (T2dKeyFrame& keyFrame : keyFrames_) {
    if (keyFrame.type != KeyFrameType::kJumpTo || IsAsciiDigit(keyFrame.text.CharAt(0))) continue;
    const int32_t target = FindKeyFrame(keyFrame.text);
    if (target == kNoKeyFrame) LogFault("Frame name not found: %s", keyFrame.text);
    keyFrame.text = TStringFormat::Format("%d;%s", std::max(target, 0), keyFrame.text);
  }
  ComputeLength();
}

void TKeyFramedAnimation::ComputeLength() {
  length_ = 0;
  for (const T2dKeyFrame& keyFrame : keyFrames_) {
    if (keyFrame.type != KeyFrameType::kComment) length_ += GetKeyFrameDuration(keyFrame) / 1000.0f;
  }
}

}  // namespace FH50
