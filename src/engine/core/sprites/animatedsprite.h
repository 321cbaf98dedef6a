#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/string.h"
#include "engine/core/sprites/sprite.h"

namespace FH50 {

class T2dAnimationInstance;
class TAnimatedTexture;
class TAnimation;
class TClock;

/// A sprite that plays the timelines of an animated texture, which is given to it as its drawable. The play advances
/// whenever the sprite is asked to draw, even while it is hidden.
class TAnimatedSprite : public TSprite {
 public:
  FH50_CLASS(TAnimatedSprite, TSprite);

  static std::shared_ptr<TAnimatedSprite> Create(int32_t drawOrder = 0);

  explicit TAnimatedSprite(int32_t drawOrder);
  ~TAnimatedSprite() override;

  /// Also goes to frame 0, unless the drawable is null.
  void SetDrawable(const std::shared_ptr<TTexture>& drawable) override;
  /// Null unless the drawable is an animated texture.
  const std::shared_ptr<TAnimatedTexture>& GetAnimatedTexture() const { return texture_; }

  /// Starts the texture's timeline of that name from its beginning; a name that it lacks stops the play.
  void PlayTimeline(const TString& name);
  /// The same for any timeline; null stops the play.
  void SetTimeline(const std::shared_ptr<TAnimation>& timeline);
  void StopAnimation();
  /// Whether this sprite, or an animated sprite below it, has a play that has not ended.
  bool IsPlaying(int32_t depth = kWholeTree) const;

  /// -1 shows nothing; lower values are ignored.
  void SetFrame(int32_t frame);
  int32_t GetFrame() const { return frame_; }
  /// 1 without an animated texture.
  int32_t GetFrameCount() const;

  /// The clock of the plays. Without one, each makes its own.
  void SetClock(std::shared_ptr<TClock> clock);
  const std::shared_ptr<TClock>& GetClock() const { return clock_; }

  void Draw(const TDrawSpec& parentSpec, int32_t depth = kWholeTree) override;
  TRect GetBounds(const TDrawSpec& parentSpec, int32_t depth = kWholeTree) override;

 protected:
  void DrawSelf(const TDrawSpec& spec) override;

 private:
  void Advance();

  int32_t frame_ = 0;
  std::shared_ptr<TAnimatedTexture> texture_;
  std::shared_ptr<T2dAnimationInstance> instance_;
  std::shared_ptr<TClock> clock_;
};

/// Null when the sprite is null or of another class.
inline std::shared_ptr<TAnimatedSprite> CastToAnimatedSprite(const std::shared_ptr<TSprite>& sprite) {
  return ClassCast<TAnimatedSprite>(sprite);
}

}  // namespace FH50
