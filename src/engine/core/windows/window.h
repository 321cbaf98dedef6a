#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/base/classid.h"
#include "engine/core/base/string.h"
#include "engine/core/base/time/animtask.h"
#include "engine/core/math/rect.h"
#include "engine/core/windows/layout.h"
#include "engine/core/windows/windowref.h"

namespace FH50 {

class TMessage;
class TModalWindow;
class TWindowAnim;
class TWindowSpider;
class TWindowStyle;

/// Which of the modal windows are drawn.
enum class ModalDrawMode { kAll = 0, kBelowTop = 1, kTopOnly = 2 };

/// The base of every engine window: a named rectangle in its parent's coordinates that owns its children.
///
/// A window that may be in use is not destroyed directly but handed to TWindowManager::SafeDestroyWindow. Main thread
/// only.
class TWindow : public TObject {
 public:
  FH50_CLASS(TWindow, TObject);

  // The flag word. Its top byte holds the low byte of the window's serial number.
  static constexpr uint32_t kModal = 0x1;
  static constexpr uint32_t kEditKind = 0x2;
  static constexpr uint32_t kDisplayKind = 0x4;
  static constexpr uint32_t kBeginGroup = 0x8;  ///< The first of a run of radio buttons.
  static constexpr uint32_t kEnabled = 0x100;
  static constexpr uint32_t kVisible = 0x200;
  static constexpr uint32_t kOpaque = 0x1000;  ///< Nothing behind the window shows through.
  static constexpr uint32_t kInitPending = 0x2000;
  static constexpr uint32_t kPostInitPending = 0x4000;
  static constexpr uint32_t kChangeableFlags = 0x00FFFF08;

  /// As the depth of FindChild: the whole subtree.
  static constexpr int kAnyDepth = -1;

  /// Visible, enabled and of size 0.
  TWindow() : TWindow(0) {}
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Building from a Lua description

  /// Reads the name, and lays out as much as does not depend on the children.
  virtual void Init(const TWindowStyle& style);
  /// Finishes the layout once the children exist.
  virtual void PostChildrenInit(const TWindowStyle& style);

  // Identity and flags

  const TString& GetName() const { return name_; }
  void SetName(const TString& name) { name_ = name; }
  /// The serial number as text; modal windows are addressed by it.
  TString GetIdText() const;

  uint32_t GetFlags() const { return flags_; }
  bool HasFlag(uint32_t flag) const { return (flags_ & flag) != 0; }
  /// Bits outside kChangeableFlags keep their values; trying to change one is logged.
  void SetFlags(uint32_t flags);
  void SetFlag(uint32_t flag, bool on) { SetFlags(on ? flags_ | flag : flags_ & ~flag); }
  /// Whether the window lies in a modal window, and everything up to that one is visible and enabled.
  bool IsActive() const;

  // Geometry

  /// In the parent's coordinates.
  const TRect& GetRect() const { return rect_; }
  int32_t GetWidth() const { return rect_.Width(); }
  int32_t GetHeight() const { return rect_.Height(); }
  TRect GetLocalRect() const { return {0, 0, GetWidth(), GetHeight()}; }
  TRect GetScreenRect() const;
  /// The part of the screen rectangle that the ancestors and the screen leave to be seen.
  TRect GetVisibleScreenRect() const;
  [[nodiscard]] TPoint ScreenToLocal(TPoint point) const;
  [[nodiscard]] TPoint LocalToParent(TPoint point) const;
  [[nodiscard]] TPoint ParentToLocal(TPoint point) const;
  void MoveTo(int32_t x, int32_t y);
  void SetSize(int32_t width, int32_t height);
  /// Grows, and never shrinks, until the direct children fit.
  void FitToChildren();
  /// The size of the parent along an axis; empty without a parent.
  std::optional<int32_t> GetParentSize(Axis axis) const;

  // The tree

  TWindow* GetParent() const { return parent_; }
  TModalWindow* FindModalAncestor() const;
  /// Whether this is `ancestor` or lies anywhere below it.
  bool IsWithin(const TWindow* ancestor) const;
  /// This window or the first of that name at most `depth` levels below it, newest children first.
  TWindow* FindChild(const TString& name, int depth = kAnyDepth);
  /// Visits the direct children from the newest to the oldest, or in reverse. A visit may remove children.
  void ForEachChild(TWindowSpider& spider, bool reverse = false);

  /// Puts the child on top of the others. With `attach` its OnAttached may refuse; then it is destroyed safely and the
  /// result is false.
  virtual bool AddChild(std::unique_ptr<TWindow> child, bool attach);
  /// Hands the child back; null when it is none of ours.
  virtual std::unique_ptr<TWindow> RemoveChild(TWindow* child);
  /// Removes the children now and destroys them safely.
  void DeleteChildren();

  // Drawing, messages and animation

  /// Draws the window and then its children, oldest first, leaving out modal ones. False when it is hidden.
  bool DrawTree(ModalDrawMode mode);
  /// Offers the message to this window and its ancestors up to the modal one, then to that one's focus window, and last
  /// to the window script.
  void DeliverMessage(std::unique_ptr<TMessage> message);

  /// The task that calls Animate on the clock of the nearest modal window, which owns it. Null outside a modal window.
  TWindowAnim* GetAnim();
  void StartAnim(uint32_t intervalMs, TTimerMode mode);
  /// Cuts the task loose, so that it ends when it is next due, and returns it.
  TWindowAnim* DetachAnim();

  // Hooks. Points are in the window's own coordinates, and true means "handled" unless said otherwise.

  /// The window has been given a parent or pushed as a modal window. False refuses the parent.
  virtual bool OnAttached() { return true; }
  virtual void Draw() {}
  /// Draws over the children.
  virtual void PostDraw() {}
  /// The modal window around this one has been popped.
  virtual void OnModalPopped() {}
  /// Scrolls the content from its start (0) to its end (1).
  virtual void ScrollTo(float /*fraction*/) {}
  virtual bool OnMessage(const TMessage& /*message*/) { return false; }
  /// One step of the animation; false ends it.
  virtual bool Animate() { return false; }
  /// While on, the window gets OnMouseLeave when it becomes inactive or another modal window covers its own.
  virtual void SetMouseTracking(bool on);
  virtual bool OnMouseDown(TPoint /*point*/) { return false; }
  virtual bool OnMouseUp(TPoint /*point*/) { return false; }
  virtual bool OnMouseMove(TPoint /*point*/) { return false; }
  virtual bool OnMouseLeave() { return false; }
  /// `text` is one character.
  virtual bool OnChar(const TString& /*text*/) { return false; }
  /// Takes the key codes and modifier bits of the engine's events.
  virtual bool OnKeyDown(int32_t /*key*/, uint32_t /*modifiers*/) { return false; }
  virtual void OnFocus(TWindow* /*previousFocus*/) {}
  virtual void OnFlagsChanged() {}

 protected:
  /// For a subclass that starts with further flags, the unchangeable ones included.
  explicit TWindow(uint32_t extraFlags);

 private:
  friend class TWindowRef;

  void Layout(const TWindowStyle& style, bool force);
  std::vector<TWindowRef> ListChildren() const;
  void SetRect(const TRect& rect);
  void UpdateCovering();
  void UpdateCoveringOfSubtree();

  TWindow* parent_ = nullptr;
  std::vector<std::unique_ptr<TWindow>> children_;  ///< Oldest first.
  TRect rect_;
  TString name_;
  uint32_t serial_;
  uint32_t flags_;
  TWindowAnim* anim_ = nullptr;
  std::shared_ptr<TWindow*> self_ = std::make_shared<TWindow*>(this);  ///< Shared with every TWindowRef.
};

}  // namespace FH50
