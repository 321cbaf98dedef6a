#include "engine/core/windows/widgets/layeredwindow.h"

#include <algorithm>

namespace FH50 {

void TLayeredWindow::SetLayer(int index) {
  const auto shown = static_cast<size_t>(std::max(index, 0));
  if (index == currentLayer_ || index < kAllLayers || shown >= layers_.size()) return;
  currentLayer_ = index;
  TWindowClearFlags hide(~kVisible, false);
  ForEachChild(hide);
  for (TWindow* child : layers_[shown]) child->SetFlag(kVisible, true);
}

bool TLayeredWindow::AddChild(std::unique_ptr<TWindow> child, bool attach) {
  TWindow* added = child.get();
  if (!TWindow::AddChild(std::move(child), attach)) return false;
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (currentLayer_ == kAllLayers || currentLayer_ == static_cast<int>(i)) layers_[i].push_back(added);
  }
  return true;
}

std::unique_ptr<TWindow> TLayeredWindow::RemoveChild(TWindow* child) {
  for (auto& layer : layers_) std::erase(layer, child);
  return TWindow::RemoveChild(child);
}

bool TWindowClearFlags::Visit(TWindow& window) {
  window.SetFlags(window.GetFlags() & keptFlags);
  if (recursive) window.ForEachChild(*this);
  return true;
}

}  // namespace FH50
