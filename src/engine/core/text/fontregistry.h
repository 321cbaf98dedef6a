#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/base/string.h"

namespace FH50 {

class TMiniVecFont;

/// The name of the font that is built into the program.
inline constexpr char kBuiltInFontName[] = "__DEFAULT";

/// The font that stands in for a missing font file and supplies the characters that another font lacks.
inline constexpr char kFallbackFontName[] = "fonts/default.mvec";

/// Owns every font that was ever asked for. There is one at a time, held by the platform data, and no text may be laid
/// out or drawn without it. Main thread only.
class TFontRegistry {
 public:
  TFontRegistry();
  ~TFontRegistry();

  const TMiniVecFont& LookUp(const TString& name);

 private:
  std::unordered_map<TString, std::unique_ptr<TMiniVecFont>> fonts_;
};

/// The font of a ".mvec" file, loaded on first use. A file that cannot be opened gives the fallback font, or else the
/// built-in one.
const TMiniVecFont& LookUpFont(const TString& name);

}  // namespace FH50
