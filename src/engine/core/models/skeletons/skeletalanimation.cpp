#include "engine/core/models/skeletons/skeletalanimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/math/convert.h"
#include "engine/core/models/containers/objectnames.h"
#include "engine/core/models/schema/protoconvert.h"
#include "engine/core/models/schema/skeletalanimation.pb.h"
#include "engine/core/models/skeletons/quaternion.h"

namespace FH50 {
namespace {

using ChannelMessage = FhProtoBuf::SkeletalAnimation::AnimationChannel;

TSkeletalAnimation::TAnimationChannel ReadChannel(const ChannelMessage& message) {
  TSkeletalAnimation::TAnimationChannel channel{message.bone_name(), {}};
  for (int i = 0; i < message.rotation_keys_size(); ++i) {
    channel.keys.push_back({ProtoToVec4(message.rotation_keys(i).xyzw()), ProtoToVec3(message.translation_keys(i)),
                            ProtoToVec3(message.scale_keys(i))});
  }
  return channel;
}

TBonePose Interpolate(const TBonePose& from, const TBonePose& to, float share) {
  return {QuatSlerp(from.rotation, to.rotation, share), from.translation * (1 - share) + to.translation * share,
          from.scale * (1 - share) + to.scale * share};
}

}  // namespace

std::shared_ptr<TSkeletalAnimation> TSkeletalAnimation::CreateFromMessage(
    const TString& fileBase, const FhProtoBuf::SkeletalAnimation& message) {
  std::vector<TAnimationChannel> channels;
  for (const ChannelMessage& channel : message.channels()) {
    if (std::min(channel.translation_keys_size(), channel.scale_keys_size()) >= channel.rotation_keys_size()) {
      channels.push_back(ReadChannel(channel));
    } else {
      LogFault("ERROR: Animation %s lacks translation or scale keys for bone %s.",
               RegisteredNameOf(fileBase, message.name()), channel.bone_name());
    }
  }
  return RegisterObject(fileBase,
                        std::make_shared<TSkeletalAnimation>(message.name(), std::move(channels), message.duration()));
}

TSkeletalAnimation::TSkeletalAnimation(const TString& name, std::vector<TAnimationChannel> channels, float duration)
    : T3dAnimation(name), channels_(std::move(channels)), duration_(duration) {
  SetLoadedState();
}

int TSkeletalAnimation::GetKeyCount() const {
  for (const TAnimationChannel& channel : channels_) {
    if (channel.keys.size() > 1) return static_cast<int>(channel.keys.size());
  }
  return 0;
}

float TSkeletalAnimation::GetKeyRate() const {
  return duration_ > 0 ? static_cast<float>(GetKeyCount()) / duration_ : 0;
}

std::optional<TBonePose> TSkeletalAnimation::Evaluate(const TString& boneName, float time) const {
  const auto channel = std::find_if(channels_.begin(), channels_.end(),
                                    [&](const TAnimationChannel& each) { return each.boneName == boneName; });
  if (channel == channels_.end() || channel->keys.empty()) return std::nullopt;

  const std::vector<TBonePose>& keys = channel->keys;
  const float position = GetKeyRate() * std::max(0.0f, std::min(time, duration_));
  const size_t index = SaturateTo<uint32_t>(position);
  if (index + 1 >= keys.size()) return keys.back();
  return Interpolate(keys[index], keys[index + 1], position - static_cast<float>(index));
}

void TSkeletalAnimation::WriteProto(FhProtoBuf::SkeletalAnimation& message) const {
  message.set_name(GetName().Str());
  message.set_duration(duration_);
  for (const TAnimationChannel& channel : channels_) {
    ChannelMessage& written = *message.add_channels();
    written.set_bone_name(channel.boneName.Str());
    for (const TBonePose& key : channel.keys) {
      Vec4ToProto(key.rotation, *written.add_rotation_keys()->mutable_xyzw());
      Vec3ToProto(key.translation, *written.add_translation_keys());
      Vec3ToProto(key.scale, *written.add_scale_keys());
    }
  }
}

}  // namespace FH50
