#pragma once

#include <cstdint>

namespace FH50 {

class TButton;
class TModalWindow;
class TWindow;

/// Does one job over the children of a window (TWindow::ForEachChild). A spider that wants the whole subtree descends
/// by itself.
class TWindowSpider {
 public:
  virtual ~TWindowSpider() = default;
  /// False ends the walk over the current list of siblings.
  virtual bool Visit(TWindow& window) = 0;
};

/// Raises a size until every visited window fits into it.
struct GetLargest : TWindowSpider {
  GetLargest(int32_t width, int32_t height) : width(width), height(height) {}
  bool Visit(TWindow& window) override;

  int32_t width;
  int32_t height;
};

/// Removes each window from its parent and destroys it safely.
struct ChildrenDelete : TWindowSpider {
  bool Visit(TWindow& window) override;
};

/// Sends OnMouseLeave to every window of a subtree that tracks the mouse.
struct TLeaveSpider : TWindowSpider {
  explicit TLeaveSpider(const TModalWindow& modal) : modal(modal) {}
  bool Visit(TWindow& window) override;

  const TModalWindow& modal;
};

/// Sends OnModalPopped to a subtree, children before their parent.
struct TModalPoppedSpider : TWindowSpider {
  bool Visit(TWindow& window) override;
};

/// Finds the active default and cancel buttons of a subtree.
struct FindDefault : TWindowSpider {
  bool Visit(TWindow& window) override;

  TButton* defaultButton = nullptr;
  TButton* cancelButton = nullptr;
};

}  // namespace FH50
