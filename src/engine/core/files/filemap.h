#pragma once

#include <memory>

#include "engine/core/base/bytereader.h"
#include "engine/core/base/string.h"
#include "host/system/mappedfile.h"

namespace FH50 {

/// A whole file mapped for reading, and the name it was opened by. Copies share the mapping, and it lasts until the
/// last of them lets go, so that mounting a pack again cannot pull the bytes from under an open entry.
class TFileMapHandler {
 public:
  /// Takes a disk path, with or without a leading "::". An empty file cannot be mapped.
  bool Open(const TString& name);
  void Close() { mapping_.reset(); }

  const TString& GetName() const { return name_; }
  /// Empty when nothing is mapped.
  TByteSpan GetView() const { return mapping_ ? mapping_->Bytes() : TByteSpan(); }

 private:
  TString name_;
  std::shared_ptr<const host::MappedFile> mapping_;
};

}  // namespace FH50
