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
  /// Set, and `text` empty, for a container whose stream unpacks to more than an XML text packs from.
  std::string refusal;
};

/// The text of an XML file's bytes, inflated if they are a container. A container may unpack to 1 MiB, or to 32 times
/// its stream if that is more: XML packs to a fifth or an eighth, but a stream of repeats to a thousandth.
TXmlText UnpackXml(TByteSpan bytes);

}  // namespace FH50
