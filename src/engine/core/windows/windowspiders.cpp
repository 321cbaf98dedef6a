#include "engine/core/windows/windowspiders.h"

#include <algorithm>

#include "engine/core/windows/modalwindow.h"
#include "engine/core/windows/widgets/button.h"
#include "engine/core/windows/windowmanager.h"

namespace FH50 {

bool GetLargest::Visit(TWindow& window) {
  width = std::max(width, window.GetRect().right);
  height = std::max(height, window.GetRect().bottom);
  return true;
}

bool ChildrenDelete::Visit(TWindow& window) {
  std::unique_ptr<TWindow> removed = window.GetParent()->RemoveChild(&window);
  if (TWindowManager* manager = TWindowManager::Instance()) manager->SafeDestroyWindow(std::move(removed));
  return true;
}

bool TLeaveSpider::Visit(TWindow& window) {
  if (modal.IsTracking(&window)) window.OnMouseLeave();
  window.ForEachChild(*this);
  return true;
}

bool TModalPoppedSpider::Visit(TWindow& window) {
  window.ForEachChild(*this);
  window.OnModalPopped();
  return true;
}

bool FindDefault::Visit(TWindow& window) {
  if (auto* button = ClassCast<TButton>(&window)) {
    if (button->HasFlag(TButton::kDefaultButton) && button->IsActive()) defaultButton = button;
    if (button->HasFlag(TButton::kCancelButton) && button->IsActive()) cancelButton = button;
    if (defaultButton && cancelButton) return false;
  }
  window.ForEachChild(*this);
  return true;
}

}  // namespace FH50
