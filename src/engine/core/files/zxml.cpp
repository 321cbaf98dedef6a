#include "engine/core/files/zxml.h"

#include <zlib.h>

#include <algorithm>

#include "engine/core/base/format.h"

namespace FH50 {
namespace {

constexpr std::string_view kMagic = "ZXML";
/// The magic and the two sizes.
constexpr size_t kHeaderSize = 12;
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
  if (!reader.Ok()) {
    return {{},
            TStringFormat::Format("its header is cut short: it holds %d of its %s", bytes.size(),
                                  Counted(kHeaderSize, "byte"))
                .Str()};
  }
  const TByteSpan stream = reader.ReadBytes(std::min(streamSize, reader.Remaining()));
  const std::string cut =
      stream.size() < streamSize
          ? TStringFormat::Format("its stream is cut: it claims %s, but only %s", Counted(streamSize, "byte"),
                                  Counted(stream.size(), "follows", "follow"))
                .Str()
          : std::string();

  const size_t allowed = std::min(std::max(stream.size() * kMostXmlRatio, kAnyStreamsText), kLargestText);
  std::string text(std::min({textSize, stream.size() * kBestRatio, allowed}), '\0');
  if (text.empty()) {
    if (!cut.empty() || textSize == 0) return {text, cut};
    return {
        text,
        TStringFormat::Format("its stream of %s is too short to hold a text", Counted(stream.size(), "byte")).Str()};
  }
  z_stream inflater{};
  inflater.next_in = const_cast<Bytef*>(stream.data());
  inflater.avail_in = static_cast<uInt>(stream.size());
  inflater.next_out = reinterpret_cast<Bytef*>(text.data());
  inflater.avail_out = static_cast<uInt>(text.size());
  if (inflateInit(&inflater) != Z_OK) return {{}, "its stream cannot be unpacked"};
  const int result = inflate(&inflater, Z_FINISH);
  const size_t inflated = inflater.total_out;
  const size_t consumed = inflater.total_in;
  const std::string zlibReason = inflater.msg ? inflater.msg : "";
  inflateEnd(&inflater);
  text.resize(inflated);
  if (result == Z_STREAM_END) return {std::move(text), cut};
  if (result == Z_DATA_ERROR) {
    // The one damage that zlib finds only at the end: the text unpacked whole but is not the one that was packed.
    if (zlibReason == "incorrect data check") return {std::move(text), "the checksum of its text does not match"};
    return {std::move(text),
            TStringFormat::Format("its stream is damaged at byte %d of %d (%s)", consumed, stream.size(), zlibReason)
                .Str()};
  }
  // Had the stream more to give, it did not fit what its header, or the limit, allows.
  if (inflater.avail_in > 0) {
    // A text that fills what is allowed is refused only if the stream goes on.
    if (inflated == allowed) {
      return {{},
              {},
              TStringFormat::Format("its stream of %s unpacks to more than %d, more than an XML text packs from",
                                    Counted(stream.size(), "byte"), allowed)
                  .Str()};
    }
    return {std::move(text),
            TStringFormat::Format("it claims a text of %s, but its stream unpacks to more", Counted(textSize, "byte"))
                .Str()};
  }
  if (!cut.empty()) return {std::move(text), cut};
  return {
      std::move(text),
      TStringFormat::Format("its stream ends after %s of text, before the text does", Counted(inflated, "byte")).Str()};
}

}  // namespace FH50
