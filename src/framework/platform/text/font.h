#pragma once

#include <cstdint>
#include <memory>

#include "framework/platform/types.h"

/// Names a font file and a size. The file is not opened until a text sprite draws with it.
class mtIFont {
 public:
  virtual ~mtIFont() = default;

  virtual void SetName(const TString& fileName) = 0;
  virtual void SetSize(uint16_t size) = 0;
  virtual TString GetName() const = 0;
  virtual uint16_t GetSize() const = 0;
};

/// The one shared font of that name and size. "fonts/list.ttf" stands for the vector font "fonts/list.mvec".
std::shared_ptr<mtIFont> GetFont(const TString& name, int size);
/// Empties the cache behind GetFont. Fonts that were handed out stay valid.
void ClearFontCache();
/// Destroys the cache itself; the next GetFont makes a new one.
void ReleaseFontCache();
