// Animations: each library becomes one, with a channel for every node whose whole matrix is animated.

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/models/collada/daereader.h"
#include "engine/core/models/skeletons/quaternion.h"

namespace FH50 {
namespace {

constexpr char kAnimationName[] = "animation";

/// "Hips" for "Hips/transform" or "Hips/matrix". Nothing for other targets, among them single entries of a matrix.
std::optional<TString> AnimatedNodeOf(const TString& target) {
  const std::string_view text = target.View();
  size_t end = text.find("/transform");
  if (end == text.npos) end = text.find("/matrix");
  if (end == text.npos || text.find('(', end) != text.npos) return std::nullopt;
  return text.substr(0, end);
}

/// The samplers of an animation by their identifiers; of two with one, the first counts. Found once, since every
/// channel looks for its own.
std::map<TString, TDaeElement> SamplersOf(TDaeElement animation) {
  std::map<TString, TDaeElement> samplers;
  for (const TDaeElement sampler : animation.Children("sampler")) samplers.try_emplace(sampler.Id(), sampler);
  return samplers;
}

/// The reverse of what a bone does with a pose, which is why the scale is that of the columns.
TBonePose Decompose(TMat4 matrix) {
  TBonePose pose;
  pose.translation = GetColumn(matrix, kTranslationColumn);
  for (int axis = 0; axis < 3; ++axis) {
    TVec3 column = GetColumn(matrix, axis);
    pose.scale[axis] = column.Length();
    SetColumn(matrix, axis, column.Normalize());
  }
  pose.rotation = QuatFromMatrix(matrix).Normalize();
  return pose;
}

}  // namespace

bool TDaeReader::ReadLibraryAnimations() {
  bool ok = true;
  for (const TDaeElement library : root_.Children("library_animations")) {
    std::vector<TSkeletalAnimation::TAnimationChannel> channels;
    float duration = 0;
    for (const TDaeElement animation : library.Children("animation")) {
      sources_.ReadSources(animation);
      const std::map<TString, TDaeElement> samplers = SamplersOf(animation);
      for (const TDaeElement element : animation.Children("channel")) {
        const auto found = samplers.find(element.Reference("source"));
        const TDaeElement sampler = found == samplers.end() ? TDaeElement() : found->second;
        for (const char* semantic : {"INPUT", "OUTPUT"}) {
          const TString unreadable = sources_.UnreadableSourceOf(sampler.Input(semantic));
          if (unreadable.HasText()) {
            ok &= Fail("the <channel> of '%s' uses source '%s', which cannot be read.", element.Attribute("target"),
                       unreadable);
          }
        }
        if (auto channel = ReadChannel(sampler, element, duration)) channels.push_back(std::move(*channel));
      }
    }
    if (channels.empty()) continue;
    contents_.animations.PushBack(std::make_shared<TSkeletalAnimation>(kAnimationName, std::move(channels), duration));
  }
  return ok;
}

/// Of the key times only the last is kept, by stretching `duration` to it.
std::optional<TSkeletalAnimation::TAnimationChannel> TDaeReader::ReadChannel(TDaeElement sampler, TDaeElement channel,
                                                                             float& duration) const {
  const std::optional<TString> node = AnimatedNodeOf(channel.Attribute("target"));
  const TDaeFloatSource* times = sources_.FloatSourceOfInput(sampler.Input("INPUT"));
  const TDaeFloatSource* values = sources_.FloatSourceOfInput(sampler.Input("OUTPUT"));
  if (!node || !times || !values) return std::nullopt;

  const std::vector<TMat4> matrices = ReadMatrices(*values);
  if (times->count == 0 || std::ssize(matrices) < times->count) {
    Fail("the animation of node '%s' lacks times or matrices.", *node);
    return std::nullopt;
  }
  duration = std::max(duration, times->Get(times->count - 1, 0));
  TSkeletalAnimation::TAnimationChannel result{*node, {}};
  for (int key = 0; key < times->count; ++key) result.keys.push_back(Decompose(space_.Transform(matrices[key])));
  return result;
}

}  // namespace FH50
