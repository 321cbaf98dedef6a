#include "framework/platform/text/fontqm.h"

#include <vector>

#include "framework/platform/files/resourcefilename.h"

namespace {

struct FontCacheEntry {
  TString name;
  int size;
  std::shared_ptr<mtIFont> font;
};

std::unique_ptr<std::vector<FontCacheEntry>> fontCache;

}  // namespace

mtCFontQM::mtCFontQM(const TString& name, int size)
    : fileName_(CutFileNameAtFirstDot(name) + ".mvec"), size_(static_cast<uint16_t>(size)) {}

std::shared_ptr<mtIFont> GetFont(const TString& name, int size) {
  if (!fontCache) fontCache = std::make_unique<std::vector<FontCacheEntry>>();
  for (const FontCacheEntry& entry : *fontCache) {
    if (entry.name == name && entry.size == size) return entry.font;
  }
  fontCache->push_back({name, size, std::make_shared<mtCFontQM>(name, size)});
  return fontCache->back().font;
}

void ClearFontCache() {
  if (fontCache) fontCache->clear();
}

void ReleaseFontCache() { fontCache.reset(); }
