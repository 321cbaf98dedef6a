#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/base/threads/mutex.h"
#include "engine/core/textures/atlas/atlaspage.h"

namespace FH50 {

class TAnimatedTexture;
class TAsset;

/// The build of a `TTextureAtlas`, and what it has made.
class TTextureAtlasData {
 public:
  // Before the build.

  void AddImage(const TString& name);
  /// Waits until everything that was added has loaded.
  void LoadSources();

  /// The whole build, on the loader thread. False when the loader was asked to stop meanwhile.
  bool Process();

  // Any thread, at any time.

  float GetProgress() const;
  void ForEachPage(void (TAsset::*hook)());

 private:
  static bool AbortRequested();

  void BuildTextures();
  void GatherFrames(TAnimatedTexture& animation);
  void BuildPage();
  std::shared_ptr<TTexture> CreatePage(Image pixels);
  void Publish(const TTextureImageInfo& image, const std::shared_ptr<TTexture>& page);
  void AddWorkDone(int units, int reserve);

  TMutex lock_;
  std::vector<std::shared_ptr<TTexture>> textures_;  ///< Waiting to be gathered, as are `animations_`.
  std::vector<std::shared_ptr<TAnimatedTexture>> animations_;
  std::vector<TTextureImageInfo> images_;  ///< Waiting for a page.

  std::vector<std::shared_ptr<TTexture>> pages_;  ///< Guarded by the renderer's mutex.
  std::vector<std::shared_ptr<TTexture>> proxies_;
  std::vector<std::shared_ptr<TAnimatedTexture>> keptAnimations_;

  std::atomic<int> workTotal_ = 0;
  std::atomic<int> workDone_ = 0;
};

}  // namespace FH50
