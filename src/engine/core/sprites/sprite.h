#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <span>

#include "engine/core/base/classid.h"
#include "engine/core/base/list.h"
#include "engine/core/math/rect.h"
#include "engine/core/render/drawspec.h"

namespace FH50 {

class TTexture;

/// A node of the sprite tree: it draws one texture, if it has one, and owns child sprites that move and fade with it.
/// Sprites always live in shared pointers. Main thread only.
///
/// A `depth` counts the levels of children that an operation takes along: 0 is the sprite alone.
class TSprite : public TObject, public std::enable_shared_from_this<TSprite> {
 public:
  FH50_CLASS(TSprite, TObject);

  static constexpr int32_t kWholeTree = -1;
  /// As the threshold of a hit test: anywhere within the bounds is a hit.
  static constexpr int32_t kBoundsOnly = -1;
  /// The bounds of nothing, which any union replaces.
  static constexpr TRect kNoBounds{10000000, 10000000, -10000000, -10000000};

  /// Siblings are drawn by ascending `drawOrder`; those with a negative one lie under their parent.
  static std::shared_ptr<TSprite> Create(int32_t drawOrder = 0, const std::shared_ptr<TTexture>& drawable = nullptr);

  explicit TSprite(int32_t drawOrder);
  ~TSprite() override;
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  /// Draws inside a 2-D block, unless the sprite is hidden.
  virtual void Draw(const TDrawSpec& parentSpec, int32_t depth = kWholeTree);
  /// The pixels that the sprite would cover. Hidden sprites count too.
  virtual TRect GetBounds(const TDrawSpec& parentSpec, int32_t depth = kWholeTree);
  /// Whether what is drawn at the point has an alpha, from 0 to 255, of at least `threshold`. That takes drawing into a
  /// texture, so during a frame the answer is no.
  virtual bool HitTest(const TPoint& point, const TDrawSpec& parentSpec, int32_t threshold, int32_t depth = kWholeTree);

  /// Takes the child from its previous parent and puts it after the others of its draw order or, with `noSort`, after
  /// all others.
  void AddChild(std::shared_ptr<TSprite> child, bool noSort = false);
  /// False when it is not this sprite's child.
  virtual bool RemoveChild(const std::shared_ptr<TSprite>& child);
  virtual void SortChildren();
  const std::list<std::shared_ptr<TSprite>>& GetChildren() const { return children_.Items(); }
  /// Null for a root.
  TSprite* GetParent() const { return parent_; }
  int32_t GetDrawOrder() const { return drawOrder_; }

  virtual void SetDrawable(const std::shared_ptr<TTexture>& drawable) { drawable_ = drawable; }
  const std::shared_ptr<TTexture>& GetDrawable() const { return drawable_; }

  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }

  /// Where and how the sprite is drawn, relative to its parent.
  TDrawSpec drawSpec;

 protected:
  /// Draws what lies between the children under the sprite and those over it. `spec` includes the parent's.
  virtual void DrawSelf(const TDrawSpec& spec);

  /// The box round a quad's corners, widened by the bounds of the children under `spec`.
  TRect BoundsOf(std::span<const TVec2> corners, const TDrawSpec& spec, int32_t depth) const;

  static int32_t ChildDepth(int32_t depth) { return depth > 0 ? depth - 1 : kWholeTree; }

 private:
  struct DrawnEarlier {
    bool operator()(const std::shared_ptr<TSprite>& a, const std::shared_ptr<TSprite>& b) const {
      return a->drawOrder_ < b->drawOrder_;
    }
  };

  TSprite* parent_ = nullptr;
  bool visible_ = true;
  bool childrenSorted_ = true;
  const int32_t drawOrder_;
  std::shared_ptr<TTexture> drawable_;
  TQmLinkList<std::shared_ptr<TSprite>, DrawnEarlier> children_;
};

}  // namespace FH50
