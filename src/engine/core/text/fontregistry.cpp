#include "engine/core/text/fontregistry.h"

#include <cassert>
#include <optional>
#include <string_view>

#include "engine/core/base/log.h"
#include "engine/core/files/file.h"
#include "engine/core/text/minivecfont.h"

namespace embedded {
extern const std::string_view kDefaultFont;
}

namespace FH50 {
namespace {

TFontRegistry* registry = nullptr;

TBytes ReadFontImage(const TString& name) {
  if (name != kBuiltInFontName) {
    for (const TString& fileName : {name, TString(kFallbackFontName)}) {
      if (std::optional<TBytes> image = ReadWholeFile(fileName)) return std::move(*image);
      if (fileName != kFallbackFontName) LogFormat("ERROR: Font %s is missing", fileName);
    }
  }
  const TByteSpan builtIn = AsBytes(embedded::kDefaultFont);
  return {builtIn.begin(), builtIn.end()};
}

}  // namespace

TFontRegistry::TFontRegistry() { registry = this; }

TFontRegistry::~TFontRegistry() {
  if (registry == this) registry = nullptr;
}

const TMiniVecFont& TFontRegistry::LookUp(const TString& name) {
  std::unique_ptr<TMiniVecFont>& font = fonts_[name];
  if (!font) {
    font = std::make_unique<TMiniVecFont>(ReadFontImage(name));
    if (font->IsEmpty() || font->IsCutOff())
      LogFormat("ERROR: Font %s is no vector font, is cut off or has no glyphs", name);
  }
  return *font;
}

const TMiniVecFont& LookUpFont(const TString& name) {
  assert(registry);
  return registry->LookUp(name);
}

}  // namespace FH50
