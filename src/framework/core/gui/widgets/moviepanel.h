#pragma once

#include <memory>

#include "framework/core/gui/widgets/panel.h"

class mtIMovie;

/// Shows a movie, stretched to the window's size. When it ends, the window named "MoviePanel" is closed.
class mtCMoviePanel : public mtCPanel {
 public:
  static constexpr const char* kTypeName = "MoviePanel";

  ~mtCMoviePanel() override;

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCMoviePanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;
  void Update(int elapsedMs) override;

  /// A file that does not exist leaves the panel blank and never ends.
  void Play(const TString& fileName, bool exclusive = true);
  /// Whether the movie has yet to end, dark pictures and all; a panel whose file is missing never ends.
  bool IsPlaying() const;

 private:
  std::shared_ptr<mtIMovie> movie_;
  std::shared_ptr<mtISprite> movieSprite_;
};
