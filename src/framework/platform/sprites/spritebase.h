#pragma once

#include <memory>
#include <vector>

#include "framework/platform/point.h"

namespace FH50 {
class TSprite;
}

class mtC3dSceneSprite;
class mtIAnimatingSprite;
class mtIColour;
class mtIEmptySprite;
class mtIParticleSprite;
class mtISprite;
class mtITextSprite;

/// A node of the sprite tree. A sprite is drawn before its children, and siblings in ascending draw order.
///
/// The tree owns nothing: whoever made a sprite holds it, and destroying a sprite takes it out of the tree. Only an
/// empty sprite passes its position, scale and rotation on to its children.
class mtISpriteBase {
 public:
  mtISpriteBase() = default;
  mtISpriteBase(const mtISpriteBase&) = delete;
  mtISpriteBase& operator=(const mtISpriteBase&) = delete;
  virtual ~mtISpriteBase();

  /// Relative to the parent.
  virtual void SetPosition(const mtPoint& position) = 0;
  virtual mtPoint GetPosition() const = 0;
  /// In scene units from the centre of the display, like pointer input.
  virtual mtPoint GetScreenPosition() const = 0;
  virtual void SetScale(float scale) = 0;
  virtual float GetScale() const = 0;
  /// In pixels, unscaled.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetColour(const std::shared_ptr<mtIColour>& colour) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;

  // For devices with a second display and stereoscopic depth.
  virtual void SetTopScreen() {}
  virtual void SetStereoDepth(float /*depth*/) {}

  /// Told when the application gains or loses the focus.
  virtual void SetActive(bool /*active*/) {}
  virtual void Update(int /*elapsedMs*/) {}
  /// Draws this sprite alone.
  virtual void Draw() {}

  /// The engine sprite that carries the transform; for the platform layer's own use.
  virtual std::shared_ptr<FH50::TSprite> GetEngineSprite() const { return nullptr; }

  // A child leaves its old parent first, and goes behind its new siblings of equal draw order.
  void AddEmptySpriteChild(const std::shared_ptr<mtIEmptySprite>& child);
  void AddSpriteChild(const std::shared_ptr<mtISprite>& child);
  void AddTextSpriteChild(const std::shared_ptr<mtITextSprite>& child);
  void AddParticleSpriteChild(const std::shared_ptr<mtIParticleSprite>& child);
  void AddAnimatingSpriteChild(const std::shared_ptr<mtIAnimatingSprite>& child);
  void Add3dSceneSpriteChild(const std::shared_ptr<mtC3dSceneSprite>& child);

  // A child keeps its own children.
  void RemoveEmptySpriteChild(const std::shared_ptr<mtIEmptySprite>& child);
  void RemoveSpriteChild(const std::shared_ptr<mtISprite>& child);
  void RemoveTextSpriteChild(const std::shared_ptr<mtITextSprite>& child);
  void RemoveParticleSpriteChild(const std::shared_ptr<mtIParticleSprite>& child);
  void RemoveAnimatingSpriteChild(const std::shared_ptr<mtIAnimatingSprite>& child);
  void Remove3dSceneSpriteChild(const std::shared_ptr<mtC3dSceneSprite>& child);
  /// Leaves the parent, if there is one.
  void RemoveFromParent();

  mtISpriteBase* GetParent() const { return parent_; }
  const std::vector<mtISpriteBase*>& GetChildren() const { return children_; }

  /// A smaller order is further back. Sorts the siblings at once.
  void SetDrawOrder(int drawOrder);
  int GetDrawOrder() const { return drawOrder_; }
  void SortChildren();

  /// Draws the sprite and its descendants. A hidden sprite hides them all.
  void DrawTree();
  void DrawChildren();
  /// Reaches hidden sprites too, as does SetActiveRecursive.
  void UpdateRecursive(int elapsedMs);
  void SetActiveRecursive(bool active);
  /// Whether the sprite and all its ancestors are visible.
  bool IsVisibleInTree() const;

 protected:
  virtual void OnChildAdded(mtISpriteBase& /*child*/) {}
  virtual void OnChildRemoved(mtISpriteBase& /*child*/) {}

 private:
  void Attach(mtISpriteBase& child);
  void Detach(mtISpriteBase& child);

  mtISpriteBase* parent_ = nullptr;
  std::vector<mtISpriteBase*> children_;
  int drawOrder_ = 0;
};
