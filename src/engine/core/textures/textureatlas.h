#pragma once

#include <atomic>
#include <memory>

#include "engine/core/assets/asset.h"
#include "engine/core/base/string.h"

namespace FH50 {

class TTextureAtlasData;

/// Packs many pictures, and the frames of animations, into a few page textures so that they draw in one
/// batch. While the atlas lives, asking for one of them by name gives a proxy onto its page.
///
/// Create it, add the pictures, then start the build, which runs on the loader thread.
class TTextureAtlas : public TAsset {
 public:
  FH50_CLASS(TTextureAtlas, TAsset);

  /// A new atlas, registered under `name` or, without one, under a name made from its address.
  static std::shared_ptr<TTextureAtlas> Create(const TString& name);

  TTextureAtlas();
  ~TTextureAtlas() override;

  /// Queues the animation or picture of that name. A name that stands for neither is ignored.
  void AddImage(const TString& name);

  /// Starts the build, once; with `wait`, returns when it has finished.
  void StartBuild(bool wait);

  /// From 0 to 1. Any thread may ask.
  float GetProgress() const;

  void ReleaseDeviceResources() override;
  void RestoreDeviceResources() override;
  bool DoLoad() override;

 private:
  std::unique_ptr<TTextureAtlasData> data_;
  std::atomic<bool> started_ = false;
};

}  // namespace FH50
