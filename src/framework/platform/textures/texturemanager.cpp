#include "framework/platform/textures/texturemanager.h"

#include "engine/core/textures/texture.h"
#include "framework/platform/files/file.h"

namespace {

TString TakeLine(TString& text) {
  TString line = FH50::TakeToken(text, "\n");
  if (line.EndsWith("\r")) line.Erase(-1);
  return line;
}

int TakeNumber(TString& line) { return FH50::TakeToken(line, ",").ToInt(); }

}  // namespace

std::shared_ptr<mtITexture> mtCTextureManager::LoadTexture(const mtCResourceFileName& name, bool withHitMask) {
  for (const Cache* cache : {&levelCache_, &persistentCache_}) {
    const auto found = cache->find(name.GetName());
    if (found != cache->end()) return found->second;
  }
  std::shared_ptr<mtITexture> texture = ::CreateTexture(name, withHitMask);
  levelCache_.emplace(name.GetName(), texture);
  prefetched_.erase(name.GetName());
  return texture;
}

std::shared_ptr<mtITexture> mtCTextureManager::CreateTexture(int width, int height, bool withHitMask) {
  return CreateBlankTexture(width, height, withHitMask);
}

void mtCTextureManager::Preload(const TString& name) { persistentCache_.emplace(name, ::CreateTexture(name, true)); }

void mtCTextureManager::Prefetch(const TString& name) {
  for (const mtCResourceFileName& picture : {mtCResourceFileName(name), HitMaskNameOf(name)}) {
    const TString& file = picture.GetName();
    if (IsCached(file) || prefetched_.contains(file) || !FileExists(file)) continue;
    // Only a picture that is not loaded yet is queued; the loader then works through the queue in order.
    if (std::shared_ptr<FH50::TTexture> texture = FH50::TTexture::GetTexture(file)) {
      prefetched_.emplace(file, std::move(texture));
    }
  }
}

void mtCTextureManager::PreloadList(const TString& fileName) {
  TString text = ReadAssetText(fileName);
  if (text.IsEmpty()) return;

  const std::shared_ptr<mtITexture> page = ::CreateTexture(TakeLine(text), false);
  while (text.HasText()) {
    TString line = TakeLine(text);
    if (line.IsEmpty()) continue;
    const TString name = FH50::TakeToken(line, ",");
    const int x = TakeNumber(line);
    const int y = TakeNumber(line);
    const int width = TakeNumber(line);
    const int height = TakeNumber(line);
    levelCache_.emplace(name, CreateSubTexture(page, x, y, width, height));
  }
}

void mtCTextureManager::Clear() {
  levelCache_.clear();
  prefetched_.clear();
}
