#pragma once

#include <memory>

#include "framework/core/gui/windowelement.h"

class mtIColour;
class mtISprite;

/// Shows one picture, centred on the window, and takes its size.
class mtCPanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "Panel";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCPanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// Creates the image sprite. An empty name gives a blank one and leaves the window's size alone.
  void LoadImage(const TString& fileName, bool hitMap, const mtStereoPlacement& stereo = {});
  /// Swaps the picture of a panel that has one. The window keeps its size.
  void SetImage(const TString& fileName);
  void SetColour(const std::shared_ptr<mtIColour>& colour);
  /// Moves the image sprite, within the window, to the window's own position.
  void SyncSpritePosition();

  /// Null until an image is loaded.
  const std::shared_ptr<mtISprite>& GetImageSprite() const { return imageSprite_; }

 private:
  std::shared_ptr<mtISprite> imageSprite_;
};

/// A panel whose strength is a percentage: the backdrop of a dialog, the dark of a screen fade. Only code makes one.
class mtCFadePanel : public mtCPanel {
 public:
  static constexpr const char* kTypeName = "FadePanel";

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCFadePanel>(); }

  void SetAlphaPercent(unsigned percent);
};
