#include "engine/core/files/zxml.h"

#include <zlib.h>

#include <algorithm>

namespace FH50 {
namespace {

constexpr std::string_view kMagic = "ZXML";
/// No zlib stream inflates to more than this many times its own size.
constexpr size_t kBestRatio = 1032;
constexpr size_t kLargestText = size_t{256} << 20;

}  // namespace

TXmlText UnpackXml(TByteSpan bytes) {
  TByteReader reader(bytes);
  if (reader.ReadText(kMagic.size()) != kMagic) return {std::string(AsText(bytes))};
  const size_t streamSize = reader.ReadU32();
  const size_t textSize = reader.ReadU32();
  const bool whole = reader.Holds(streamSize);
  const TByteSpan stream = reader.ReadBytes(std::min(streamSize, reader.Remaining()));

  std::string text(std::min({textSize, stream.size() * kBestRatio, kLargestText}), '\0');
  if (text.empty()) return {text, whole && textSize == 0};
  uLongf inflated = text.size();
  const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &inflated, stream.data(), stream.size());
  text.resize(inflated);
  return {std::move(text), whole && result == Z_OK};
}

}  // namespace FH50
