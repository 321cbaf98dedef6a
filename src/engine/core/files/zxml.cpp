#include "engine/core/files/zxml.h"

#include <zlib.h>

#include <algorithm>

#include "engine/core/base/format.h"

namespace FH50 {
namespace {

constexpr std::string_view kMagic = "ZXML";
/// No zlib stream inflates to more than this many times its own size.
constexpr size_t kBestRatio = 1032;
constexpr size_t kLargestText = size_t{256} << 20;
/// Far beyond what XML packs to. The text costs its parser up to thirty times its size, so a stream of repeats that
/// unpacked as far as zlib goes would cost thirty thousand times its own.
constexpr size_t kMostXmlRatio = 32;
/// Far beyond the largest document of the game, which any stream may unpack to.
constexpr size_t kAnyStreamsText = size_t{1} << 20;

}  // namespace

TXmlText UnpackXml(TByteSpan bytes) {
  TByteReader reader(bytes);
  if (reader.ReadText(kMagic.size()) != kMagic) return {std::string(AsText(bytes))};
  const size_t streamSize = reader.ReadU32();
  const size_t textSize = reader.ReadU32();
  const bool whole = reader.Holds(streamSize);
  const TByteSpan stream = reader.ReadBytes(std::min(streamSize, reader.Remaining()));

  const size_t allowed = std::min(std::max(stream.size() * kMostXmlRatio, kAnyStreamsText), kLargestText);
  std::string text(std::min({textSize, stream.size() * kBestRatio, allowed}), '\0');
  if (text.empty()) return {text, whole && textSize == 0};
  uLongf inflated = text.size();
  const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &inflated, stream.data(), stream.size());
  // A text that fills what is allowed is refused only if the stream goes on.
  if (result == Z_BUF_ERROR && inflated == allowed) {
    return {{},
            false,
            TStringFormat::Format("its stream of %d bytes unpacks to more than %d, more than an XML text packs from",
                                  stream.size(), allowed)
                .Str()};
  }
  text.resize(inflated);
  return {std::move(text), whole && result == Z_OK};
}

}  // namespace FH50
