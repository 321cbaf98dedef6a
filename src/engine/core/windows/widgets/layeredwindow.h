#pragma once

#include <vector>

#include "engine/core/windows/window.h"
#include "engine/core/windows/windowspiders.h"

namespace FH50 {

/// A window whose children are sorted into a fixed number of layers, of which one is shown. A child joins the layer
/// that is selected when it is added.
class TLayeredWindow : public TWindow {
 public:
  FH50_CLASS(TLayeredWindow, TWindow);

  /// Shows the first layer, and puts the children added next into every layer.
  static constexpr int kAllLayers = -1;

  /// Starts with the first layer selected.
  explicit TLayeredWindow(size_t layerCount) : layers_(layerCount) {}

  int GetLayer() const { return currentLayer_; }
  /// Shows the children of that layer and hides the others. An index that is no layer is ignored.
  void SetLayer(int index);

  bool AddChild(std::unique_ptr<TWindow> child, bool attach) override;
  std::unique_ptr<TWindow> RemoveChild(TWindow* child) override;

 private:
  std::vector<std::vector<TWindow*>> layers_;
  int currentLayer_ = 0;
};

/// Keeps only the flags of a mask.
struct TWindowClearFlags : TWindowSpider {
  TWindowClearFlags(uint32_t keptFlags, bool recursive) : keptFlags(keptFlags), recursive(recursive) {}
  bool Visit(TWindow& window) override;

  uint32_t keptFlags;
  bool recursive;
};

}  // namespace FH50
