#pragma once

#include <map>
#include <memory>

#include "framework/platform/service.h"
#include "framework/platform/textures/texture.h"
#include "framework/platform/types.h"

namespace FH50 {
class TTexture;
}

/// Hands out one shared texture per name.
class mtCTextureManager {
 public:
  /// Never null. A cached texture keeps the hit-mask choice of the first request.
  std::shared_ptr<mtITexture> LoadTexture(const mtCResourceFileName& name, bool withHitMask);
  /// A rectangle of a page is cached although there is no file of its name.
  bool IsCached(const TString& name) const { return levelCache_.contains(name) || persistentCache_.contains(name); }
  /// A blank texture, which is not cached.
  std::shared_ptr<mtITexture> CreateTexture(int width, int height, bool withHitMask);

  /// Loads a picture, with its hit mask, that outlives Clear.
  void Preload(const TString& name);
  /// Has the loader start on a picture, and its hit mask, that LoadTexture will soon be asked for, and returns at once:
  /// the caller's work and the decoding then overlap. The picture is held until LoadTexture takes it or until
  /// DropPrefetched.
  void Prefetch(const TString& name);
  /// Lets go of the pictures that were prefetched and not asked for.
  void DropPrefetched() { prefetched_.clear(); }
  /// Makes the rectangles of a texture page known by their names. The list's first line names the page's picture; each
  /// further line is "name,x,y,width,height".
  void PreloadList(const TString& fileName);
  /// Forgets every texture but those from Preload, and the prefetched ones. Sprites keep theirs.
  void Clear();

 private:
  using Cache = std::map<TString, std::shared_ptr<mtITexture>>;

  Cache persistentCache_;
  Cache levelCache_;
  std::map<TString, std::shared_ptr<FH50::TTexture>> prefetched_;
};

inline Service<mtCTextureManager> gTextureManager;
