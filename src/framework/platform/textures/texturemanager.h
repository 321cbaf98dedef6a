#pragma once

#include <map>
#include <memory>

#include "framework/platform/service.h"
#include "framework/platform/textures/texture.h"
#include "framework/platform/types.h"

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
  /// Makes the rectangles of a texture page known by their names. The list's first line names the page's picture; each
  /// further line is "name,x,y,width,height".
  void PreloadList(const TString& fileName);
  /// Forgets every texture but those from Preload. Sprites keep theirs.
  void Clear();

 private:
  using Cache = std::map<TString, std::shared_ptr<mtITexture>>;

  Cache persistentCache_;
  Cache levelCache_;
};

inline Service<mtCTextureManager> gTextureManager;
