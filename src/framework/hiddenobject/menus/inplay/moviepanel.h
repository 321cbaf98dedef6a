#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Covers the screen while its movie widget plays, and offers to skip the movie.
class mtCHOGMoviePanel final : public MenuClass<mtCHOGMoviePanel> {
 public:
  static constexpr const char* kTypeName = "mtCHOGMoviePanel";
  static constexpr const char* kLayout = "gui/layouts/misc/moviePanel.txt";

  void BindControls() override;
  /// Offers the skip only over a picture: not on the black before the movie, nor on that at its end.
  void Update(int elapsedMs) override;
};
