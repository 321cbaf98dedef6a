#pragma once

#include "framework/platform/text/font.h"

/// One of the engine's vector fonts.
class mtCFontQM final : public mtIFont {
 public:
  /// Whatever extension the name has, the file is the ".mvec" beside it.
  mtCFontQM(const TString& name, int size);

  void SetName(const TString& fileName) override { fileName_ = fileName; }
  void SetSize(uint16_t size) override { size_ = size; }
  TString GetName() const override { return fileName_; }
  uint16_t GetSize() const override { return size_; }

 private:
  TString fileName_;
  uint16_t size_;
};
