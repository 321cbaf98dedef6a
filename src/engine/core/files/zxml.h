#pragma once

#include <string>

#include "engine/core/base/bytereader.h"

// The compressed XML container: "ZXML", the uint32 size of the stream, the uint32 size of the text (both
// little-endian), then the text as one zlib stream. tools/packer writes it.

namespace FH50 {

struct TXmlText {
  std::string text;
  /// False for a damaged container, of which `text` is as much as could be inflated.
  bool intact = true;
};

/// The text of an XML file's bytes, inflated if they are a container.
TXmlText UnpackXml(TByteSpan bytes);

}  // namespace FH50
