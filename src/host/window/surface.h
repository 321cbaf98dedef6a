#pragma once

#include "host/window/geometry.h"

namespace host {

/// An OpenGL 3.3 core context and the window area that it shows its pictures in. Main thread only.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual void MakeCurrent() = 0;
  /// In real pixels.
  virtual Size DrawableSize() const = 0;
  /// False while nobody could see a picture, so that preparing one would be wasted.
  virtual bool IsSeen() const = 0;
  /// Shows the default framebuffer. Synchronised swaps come no faster than the display refreshes, whatever the driver.
  virtual void Swap(bool synchronised) = 0;
  /// Leaves the window showing what the last swap showed, at the pace of a swap. False, having done nothing, where the
  /// window has lost that picture or changed its size since, or the swap was not seen.
  virtual bool Keep(bool synchronised) = 0;
};

}  // namespace host
