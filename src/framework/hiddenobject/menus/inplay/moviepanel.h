#pragma once

#include "framework/hiddenobject/menus/menu.h"

/// Covers the screen while its movie widget plays, and offers to skip the movie.
class mtCHOGMoviePanel final : public MenuClass<mtCHOGMoviePanel> {
 public:
  static constexpr const char* kTypeName = "mtCHOGMoviePanel";
  static constexpr const char* kLayout = "gui/layouts/misc/moviePanel.txt";

  void BindControls() override;
  /// Offers the skip from the movie's start for as long as it plays, and not once it has ended.
  void Update(int elapsedMs) override;
};
