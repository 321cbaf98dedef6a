#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/gui/buttonaction.h"
#include "framework/core/gui/windowref.h"
#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/point.h"
#include "framework/platform/types.h"

class mtCFadePanel;
class mtCWindowAnimation;
class mtIEmptySprite;
class mtISpriteBase;

/// The wish to show a picture on a second, stereoscopic display. Sprites ignore it where there is no such display.
struct mtStereoPlacement {
  /// From the attributes "topScreen" and "stereoDepthPercent".
  static mtStereoPlacement Read(const KeyValueTable& attributes);
  void ApplyTo(mtISpriteBase& sprite) const;

  bool topScreen = false;
  float depth = 0.0f;
};

/// A node of the window tree: every screen, panel and widget is one. A window owns its children and an empty sprite
/// that hangs under its parent's, so the sprite tree does the drawing while this tree hands out input and updates.
///
/// To be rid of a window, ask the window manager to close it. It has left the tree by the time its destructor runs,
/// but its children are still there. See mtCWindowRef for how to hold one and fncButtonAction for how to bind one.
class mtCWindow {
 public:
  explicit mtCWindow(bool inputBlocking = false);
  mtCWindow(const mtCWindow&) = delete;
  mtCWindow& operator=(const mtCWindow&) = delete;
  virtual ~mtCWindow();

  // Properties.

  const TString& GetName() const { return name_; }
  void SetName(const TString& name) { name_ = name; }

  /// The centre of the window, relative to that of its parent, in scene units.
  mtPoint GetPosition() const { return position_; }
  virtual void SetPosition(const mtPoint& position);
  /// The same relative to the centre of the scene.
  mtPoint GetScreenPosition() const;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  /// Stretches the backdrop too.
  void SetSize(int width, int height);

  /// A hidden window is not drawn and gets no pointer input, and neither do its descendants.
  void SetVisible(bool visible);
  bool IsVisible() const;
  bool IsVisibleInTree() const;

  /// A higher layer is drawn above its siblings and offered input before them.
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);

  /// A blocking (modal) window takes every pointer event that reaches it, wherever the pointer is.
  bool IsInputBlocking() const { return inputBlocking_; }
  void SetInputBlocking(bool blocking) { inputBlocking_ = blocking; }
  /// A see-through window takes no pointer event itself, even when blocking: they go on to the windows below it.
  /// Its children still take theirs.
  void SetSeeThrough(bool seeThrough) { seeThrough_ = seeThrough; }

  const std::shared_ptr<mtIEmptySprite>& GetSprite() const { return sprite_; }

  /// Adds the darkening panel "fadePanel", as large as the window.
  void CreateBackdrop(int percent, const mtStereoPlacement& stereo = {});
  /// Null for a window without one.
  mtCFadePanel* GetBackdrop() const;

  // The tree.

  mtCWindow* GetParent() const { return parent_; }
  /// From the lowest layer up; equal layers in the order in which they were added.
  const std::vector<std::unique_ptr<mtCWindow>>& GetChildren() const { return children_; }

  template <typename Window>
  Window* AddChild(std::unique_ptr<Window> child) {
    Window* added = child.get();
    Adopt(std::move(child));
    return added;
  }
  /// Hands the child to the caller; null when it is not a child of this window.
  std::unique_ptr<mtCWindow> RemoveChild(const mtCWindow* child);
  /// Moves a window that has a parent under another one.
  void SetParent(mtCWindow& parent);
  void DeleteChildren();

  /// Whether this is `window` or one of its descendants.
  bool IsWithin(const mtCWindow* window) const;

  /// The first window of that name among this one and its descendants, depth first; null when there is none.
  mtCWindow* FindChild(const TString& name);
  /// The same, but null too when that window is of another class.
  template <typename Window>
  Window* FindChild(const TString& name) {
    return dynamic_cast<Window*>(FindChild(name));
  }
  /// The blocking window that pointer input would reach first, hidden or not.
  mtCWindow* FindTopInputBlocking();

  // Actions.

  /// Sets what a button, check box or slider does when it is used.
  void SetAction(fncButtonAction action) { action_ = std::move(action); }
  const fncButtonAction& GetAction() const { return action_; }
  /// The action may delete this window.
  void RunAction() const { action_.Run(); }
  /// Gives the named descendant its action and returns it. A control that the layout lacks is skipped: null.
  mtCWindow* BindAction(const TString& controlName, fncButtonAction action);

  // Animations. Each applies `start` at once, and returns null while one of its kind is still running.

  mtCWindowAnimation* AnimateScale(float start);
  mtCWindowAnimation* AnimateRotation(float startRadians);
  mtCWindowAnimation* AnimatePosition(float startY);

  // What derived classes override.

  /// Takes the element's attributes from a layout. Its children are attached later.
  virtual void ReadAttributes(const KeyValueTable& attributes);
  /// Runs on every window of a layout once the whole tree is built, parents first.
  virtual void OnLayoutLoaded() {}
  /// Runs last, on the top window of a layout only. Here a screen finds its controls and gives them their actions.
  virtual void BindControls() {}
  virtual void Update(int /*elapsedMs*/) {}

  /// A handler answers true to take the event. Points are relative to the centre of the scene.
  virtual bool OnPointerDown(const mtPoint& /*point*/) { return inputBlocking_; }
  virtual bool OnPointerMove(const mtPoint& /*point*/) { return inputBlocking_; }
  virtual bool OnTap(const mtPoint& /*point*/, int /*tapCount*/, int /*fingerCount*/) { return inputBlocking_; }
  virtual bool OnDragStart(const mtPoint& /*point*/) { return inputBlocking_; }
  virtual bool OnDrag(const mtPoint& /*point*/) { return inputBlocking_; }
  virtual bool OnDragEnd(const mtPoint& /*point*/) { return inputBlocking_; }
  virtual bool OnZoomStart() { return inputBlocking_; }
  virtual bool OnZoom(const mtPoint& /*panOffset*/, float /*distanceChange*/) { return inputBlocking_; }
  virtual bool OnZoomEnd() { return inputBlocking_; }

  // Walks over the subtree. The code that they call may add, move and delete windows.

  /// Each offers an event to the visible children, topmost first, and then to this window, until one takes it.
  bool DispatchPointerDown(const mtPoint& point);
  bool DispatchPointerMove(const mtPoint& point);
  bool DispatchTap(const mtPoint& point, int tapCount, int fingerCount);
  bool DispatchDragStart(const mtPoint& point);
  bool DispatchDrag(const mtPoint& point);
  bool DispatchDragEnd(const mtPoint& point);
  bool DispatchZoomStart();
  bool DispatchZoom(const mtPoint& panOffset, float distanceChange);
  bool DispatchZoomEnd();

  void UpdateTree(int elapsedMs);
  void NotifyLayoutLoaded();
  /// Deletes the descendants whose close was put off, except those that still wait for the screen to go dark.
  void ProcessPendingCloses();

  /// Expires with the window; what mtCWindowRef watches.
  std::weak_ptr<const void> GetLifeToken() const { return life_; }

 private:
  friend class mtCWindowManager;

  void Adopt(std::unique_ptr<mtCWindow> child);
  void SortChildren();
  std::vector<mtCWindowRef<>> SnapshotChildren() const;
  void AdvanceAnimations(int elapsedMs);
  template <typename Handler>
  bool Dispatch(const Handler& handler);

  std::shared_ptr<const void> life_;
  TString name_;
  mtPoint position_;
  int width_ = 0;
  int height_ = 0;
  int layer_ = 0;
  bool inputBlocking_;
  bool seeThrough_ = false;
  bool closePending_ = false;
  bool closeWaitsForFade_ = false;
  mtCWindow* parent_ = nullptr;
  std::vector<std::unique_ptr<mtCWindow>> children_;
  mtCWindowRef<> backdrop_;
  std::shared_ptr<mtIEmptySprite> sprite_;
  fncButtonAction action_;
  std::unique_ptr<mtCWindowAnimation> scaleAnimation_;
  std::unique_ptr<mtCWindowAnimation> rotationAnimation_;
  std::unique_ptr<mtCWindowAnimation> positionAnimation_;
};
