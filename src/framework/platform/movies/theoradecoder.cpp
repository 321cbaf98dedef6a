#include "framework/platform/movies/theoradecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/sound/oggstreammap.h"
#include "engine/core/textures/texture.h"
#include "host/system/sharedlibrary.h"

/// The functions of the video library that are used. It brings a score of drawing, font and window libraries with it,
/// which the dynamic linker would otherwise load and search at every start, before the first frame; so it is opened
/// with the first movie.
struct TheoraDecoder::Library {
  decltype(&theora_info_init) infoInit = nullptr;
  decltype(&theora_info_clear) infoClear = nullptr;
  decltype(&theora_comment_init) commentInit = nullptr;
  decltype(&theora_comment_clear) commentClear = nullptr;
  decltype(&theora_decode_header) decodeHeader = nullptr;
  decltype(&theora_decode_init) decodeInit = nullptr;
  decltype(&theora_decode_packetin) decodePacket = nullptr;
  decltype(&theora_decode_YUVout) decodePicture = nullptr;
  decltype(&theora_granule_frame) granuleFrame = nullptr;
  decltype(&theora_granule_shift) granuleShift = nullptr;
  decltype(&theora_packet_iskeyframe) isKeyFrame = nullptr;
  decltype(&theora_clear) clear = nullptr;
};

namespace {

constexpr uint32_t kReadSize = 131072;
constexpr int kHeaderCount = 3;
/// The decoder reserves its frames by the coded size, which the picture lies in at an offset of at most 255 pixels, so
/// both are held to what a texture can show before it does.
constexpr uint32_t kMaxCodedSize = FH50::MaxTextureSize + 256;
/// A movie is shown at one picture a second at the slowest: a picture that stays up longer is a pause in the timeline,
/// which the granule positions tell.
constexpr double kLongestFrameMs = 1000;
/// A source of varying rate pauses its timeline between pictures, where it held a still, and its granule positions
/// tell how long. A still is true, however long, where the positions of the pages after it count on from it, as an
/// edited position is followed by positions that run back from it or a shift that cannot be right shows at a later key
/// frame. A still that no page after it bears out is held while the file's sound runs on, or else for a minute at most.
/// A stream whose granule positions claim a still that cannot be true, or pictures before those already shown, is shown
/// one frame after another from there.
constexpr double kLongestStillMs = 60'000;
/// A granule position beyond this many frames is taken as this one, which keeps the sums below within their range.
constexpr int64_t kFurthestFrame = int64_t{1} << 53;

bool ReadPageOf(FH50::TFile& file, ogg_sync_state& sync, ogg_page& page) {
  while (true) {
    const int result = ogg_sync_pageout(&sync, &page);
    if (result == 1) return true;
    if (result < 0) continue;  // Damaged bytes were skipped; more pages may be waiting behind them.

    char* buffer = ogg_sync_buffer(&sync, kReadSize);
    const uint32_t count = buffer ? file.Read(buffer, kReadSize) : 0;
    if (count == 0) return false;
    ogg_sync_wrote(&sync, count);
  }
}

uint8_t ToChannel(int scaled) { return static_cast<uint8_t>(std::clamp((scaled + 128) >> 8, 0, 255)); }

/// The integer form of ITU-R BT.601.
FH50::TColor32 YuvToColour(int y, int u, int v) {
  const int luma = 298 * (y - 16);
  u -= 128;
  v -= 128;
  return {ToChannel(luma + 409 * v), ToChannel(luma - 100 * u - 208 * v), ToChannel(luma + 516 * u), 255};
}

/// Null, with a log line, if the library is missing.
const TheoraDecoder::Library* OpenTheora() {
  static TheoraDecoder::Library theora;
  static const bool opened = [] {
    const auto bind = [](const host::SharedLibrary& library) {
      return library.Bind(theora.infoInit, "theora_info_init") && library.Bind(theora.infoClear, "theora_info_clear") &&
             library.Bind(theora.commentInit, "theora_comment_init") &&
             library.Bind(theora.commentClear, "theora_comment_clear") &&
             library.Bind(theora.decodeHeader, "theora_decode_header") &&
             library.Bind(theora.decodeInit, "theora_decode_init") &&
             library.Bind(theora.decodePacket, "theora_decode_packetin") &&
             library.Bind(theora.decodePicture, "theora_decode_YUVout") &&
             library.Bind(theora.granuleFrame, "theora_granule_frame") &&
             library.Bind(theora.granuleShift, "theora_granule_shift") &&
             library.Bind(theora.isKeyFrame, "theora_packet_iskeyframe") && library.Bind(theora.clear, "theora_clear");
    };
    std::string error;
    if (host::SharedLibrary::OpenInstalled("libtheora.so.0", bind, error)) return true;
    LogFormat("ERROR: Movies cannot be played: %s", error.c_str());
    return false;
  }();
  return opened ? &theora : nullptr;
}

}  // namespace

TheoraDecoder::TheoraDecoder() : theora_(OpenTheora()) {
  ogg_sync_init(&sync_);
  if (!theora_) return;
  theora_->infoInit(&info_);
  theora_->commentInit(&comment_);
}

TheoraDecoder::~TheoraDecoder() {
  ogg_stream_clear(&stream_);
  if (theora_) {
    if (decoding_) theora_->clear(&state_);
    theora_->commentClear(&comment_);
    theora_->infoClear(&info_);
  }
  ogg_sync_clear(&sync_);
}

bool TheoraDecoder::OpenStream(const TString& fileName) {
  fileName_ = fileName;
  if (const char* problem = ReadHeaders(fileName)) {
    LogFormat("ERROR: Cannot play the movie %s: %s", fileName, problem);
    return false;
  }
  LogFormat(
      "Ogg logical stream %lx is Theora %dx%d %.02f fps video\nEncoded frame content is %dx%d with %dx%d offset\n",
      static_cast<uint32_t>(stream_.serialno), info_.width, info_.height,
      static_cast<double>(info_.fps_numerator) / info_.fps_denominator, info_.frame_width, info_.frame_height,
      info_.offset_x, info_.offset_y);
  const double frameMs = 1000.0 * info_.fps_denominator / info_.fps_numerator;
  frameMs_ = std::min(frameMs, kLongestFrameMs);
  if (frameMs > kLongestFrameMs) {
    LogFormat("ERROR: the movie %s claims %u/%u frames a second, slower than any movie plays; it is shown at %.0f",
              fileName, info_.fps_numerator, info_.fps_denominator, 1000 / kLongestFrameMs);
  }
  return true;
}

int64_t TheoraDecoder::GetNextPictureMs() {
  const int64_t frame =
      decoding_ && (!packets_.empty() || QueuePacketsOfNextPage()) ? packets_.front().frame : lastFrame_ + 1;
  // Frame n begins when the n frames before it have been shown. The timeline bounds it (see PlaceOnTimeline).
  return static_cast<int64_t>(std::max(0.0, static_cast<double>(frame) * frameMs_));
}

TheoraDecoder::Result TheoraDecoder::DecodeFrame() {
  ogg_packet packet;
  if (!decoding_ || !ReadPacket(packet)) return EndOfFile();
  const bool decoded = theora_->decodePacket(&state_, &packet) == 0 && theora_->decodePicture(&state_, &picture_) == 0;
  if (!decoded || !picture_.y) return Result::kDamagedFrame;
  hasPicture_ = true;
  return Result::kNewPicture;
}

TheoraDecoder::Result TheoraDecoder::EndOfFile() {
  if (decoding_ && !hasPicture_ && !std::exchange(atEnd_, true)) {
    LogFormat("ERROR: the movie %s ends without a picture: it holds its headers and no frame that decodes", fileName_);
  }
  return Result::kEndOfFile;
}

void TheoraDecoder::ConvertPicture(const FH50::PixelRows& destination) const {
  const int chromaShiftX = info_.pixelformat == OC_PF_420 || info_.pixelformat == OC_PF_422 ? 1 : 0;
  const int chromaShiftY = info_.pixelformat == OC_PF_420 ? 1 : 0;
  const int width = GetWidth();
  for (int y = 0; y < GetHeight(); ++y) {
    const ptrdiff_t planeY = y + info_.offset_y;
    const uint8_t* luma = picture_.y + planeY * picture_.y_stride;
    const uint8_t* u = picture_.u + (planeY >> chromaShiftY) * picture_.uv_stride;
    const uint8_t* v = picture_.v + (planeY >> chromaShiftY) * picture_.uv_stride;
    FH50::TColor32* row = destination.Row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t planeX = x + info_.offset_x;
      row[x] = YuvToColour(luma[planeX], u[planeX >> chromaShiftX], v[planeX >> chromaShiftX]);
    }
  }
}

const char* TheoraDecoder::ReadHeaders(const TString& fileName) {
  if (!theora_) return "the video library is missing";
  if (!file_.Open(fileName)) return "it cannot be opened";
  if (!FindVideoStream()) return "it holds no Theora video";
  for (int header = 1; header < kHeaderCount; ++header) {
    ogg_packet packet;
    if (!ReadPacket(packet) || theora_->decodeHeader(&info_, &comment_, &packet) != 0) return "a header is damaged";
  }
  if (info_.frame_width == 0 || info_.frame_height == 0) return "its pictures have a width or height of 0 pixels";
  if (!FH50::Image::Fits(info_.frame_width, info_.frame_height, FH50::MaxTextureSize) ||
      std::max(info_.width, info_.height) > kMaxCodedSize) {
    return "its pictures are larger than a texture can be";
  }
  decoding_ = theora_->decodeInit(&state_, &info_) == 0;
  shift_ = theora_->granuleShift(&info_);
  return decoding_ ? nullptr : "the decoder refuses it";
}

bool TheoraDecoder::FindVideoStream() {
  // Every stream of a file announces itself on a first page, and these come before all others.
  ogg_page page;
  while (ReadPage(page) && ogg_page_bos(&page)) {
    ogg_stream_init(&stream_, ogg_page_serialno(&page));
    ogg_stream_pagein(&stream_, &page);
    ogg_packet packet;
    if (ogg_stream_packetout(&stream_, &packet) == 1 && theora_->decodeHeader(&info_, &comment_, &packet) == 0) {
      packetNumber_ = 1;
      return true;
    }
    ogg_stream_clear(&stream_);
  }
  return false;
}

bool TheoraDecoder::ReadPage(ogg_page& page) { return ReadPageOf(file_, sync_, page); }

bool TheoraDecoder::ReadPacket(ogg_packet& packet) {
  if (packets_.empty() && !QueuePacketsOfNextPage()) return false;
  packet = packets_.front().packet;
  packets_.pop_front();
  return true;
}

bool TheoraDecoder::QueuePacketsOfNextPage() {
  while (packets_.empty()) {
    ogg_page page;
    if (!ReadPage(page)) return false;
    if (ogg_stream_pagein(&stream_, &page) != 0) continue;  // A page of another stream.
    ogg_packet packet;
    for (int result; (result = ogg_stream_packetout(&stream_, &packet)) != 0;) {
      if (result < 0) continue;  // A page was lost; the stream goes on behind the gap.
      packets_.push_back({packet, decoding_ ? ++lastFrame_ : -1});
      ++packetNumber_;
    }
    // The page's position is that of its last packet, which the packets before it lead up to frame by frame. A source
    // of varying rate leaves gaps between pages, which the pictures wait out.
    const int64_t position = packets_.empty() ? -1 : packets_.back().packet.granulepos;
    if (!decoding_ || position < 0) continue;
    const int64_t last = FitsItsKeyFrame(page, packets_.back().packet) ? PlaceOnTimeline(page, position) : lastFrame_;
    for (auto packet = packets_.rbegin(); packet != packets_.rend(); ++packet) {
      packet->frame = last - (packet - packets_.rbegin());
    }
    lastFrame_ = last;
  }
  return true;
}

int64_t TheoraDecoder::FramesSinceKeyFrame(const ogg_packet& packet) const {
  // A position counts the frames up to the last key frame and, in its low bits, those since: none for a key frame.
  return packet.granulepos & ((int64_t{1} << shift_) - 1);
}

bool TheoraDecoder::IsKeyFrame(const ogg_packet& packet) const {
  ogg_packet copy = packet;
  return theora_->isKeyFrame(&copy) == 1;
}

bool TheoraDecoder::FitsItsKeyFrame(const ogg_page& page, const ogg_packet& packet) {
  if (!timelineTrusted_) return false;
  const int64_t sinceKeyFrame = FramesSinceKeyFrame(packet);
  const bool isKeyFrame = IsKeyFrame(packet);
  // A delta frame may count none: a muxer that can no longer fit the count since the key frame into its bits, after a
  // still, counts on from that frame as though it were one, which keeps its frame number right.
  if (sinceKeyFrame == 0 || !isKeyFrame) return true;
  timelineTrusted_ = false;
  LogFormat(
      "ERROR: the movie %s: page %ld ends on a %s frame whose granule position, read with the header's shift of %d "
      "bits, counts %s since a key frame; its pictures are shown one frame after another",
      fileName_, ogg_page_pageno(&page), isKeyFrame ? "key" : "delta", shift_, FH50::Counted(sinceKeyFrame, "frame"));
  return false;
}

int64_t TheoraDecoder::PlaceOnTimeline(const ogg_page& page, int64_t position) {
  // Here lastFrame_ is where the page's last packet falls if it follows the one before it.
  const int64_t frame = std::min(theora_->granuleFrame(&state_, position), kFurthestFrame);
  const int64_t claimed = frame - frameOffset_;
  const int64_t pause = claimed - lastFrame_;
  if (!std::exchange(timelineStarted_, true) && pause > 0) {
    // A stream cut from a longer one starts late; the movie starts with its first picture all the same.
    frameOffset_ += pause;
    return lastFrame_;
  }
  const double pauseMs = static_cast<double>(pause) * frameMs_;
  bool isBorneOut = false;
  const char* untrue = pause < 0 ? "" : pause > 0 ? LaterPagesRefute(packetNumber_, frame, isBorneOut) : nullptr;
  if (!untrue && pause > 0 && !isBorneOut && pauseMs > kLongestStillMs) return HoldForAMinute(page, claimed);
  if (!untrue) {
    if (pause > 0 && !std::exchange(pauseNamed_, true)) {
      LogFormat("The movie %s: page %ld pauses its pictures for %.3f s at %.3f s, as its granule positions tell",
                fileName_, ogg_page_pageno(&page), pauseMs / 1000,
                static_cast<double>(lastFrame_ - (static_cast<int64_t>(packets_.size()) - 1)) * frameMs_ / 1000);
    }
    return claimed;
  }
  timelineTrusted_ = false;
  LogFormat(
      "ERROR: the movie %s: page %ld places its last picture at %.3f s, where its pictures come to %.3f s%s; they are "
      "shown one frame after another from there",
      fileName_, ogg_page_pageno(&page), static_cast<double>(claimed) * frameMs_ / 1000,
      static_cast<double>(lastFrame_) * frameMs_ / 1000, untrue);
  return lastFrame_;
}

int64_t TheoraDecoder::HoldForAMinute(const ogg_page& page, int64_t claimed) {
  const auto minute = static_cast<int64_t>(kLongestStillMs / frameMs_);
  // The other streams' time counts from the file's start, as the granule positions of the pictures do.
  const auto otherStreamsEnd = static_cast<int64_t>(otherStreamsEndMs_ / frameMs_) - frameOffset_;
  const int64_t held = std::max(lastFrame_ + minute, std::min(otherStreamsEnd, claimed));
  // Any picture after it comes as long after it as its position says.
  frameOffset_ += claimed - held;
  const TString howLong = held > lastFrame_ + minute
                              ? TStringFormat::Format("while the file's sound runs on, to %.3f s",
                                                      static_cast<double>(held) * frameMs_ / 1000)
                              : TString("for a minute");
  LogFormat(
      "Warning: the movie %s: page %ld places its last picture at %.3f s, where its pictures come to %.3f s, a still "
      "of more than a minute that no later page of its pictures bears out; it is held %s",
      fileName_, ogg_page_pageno(&page), static_cast<double>(claimed) * frameMs_ / 1000,
      static_cast<double>(lastFrame_) * frameMs_ / 1000, howLong);
  return held;
}

const char* TheoraDecoder::LaterPagesRefute(int64_t packetNumber, int64_t frame, bool& isBorneOut) {
  if (!std::exchange(laterPositionsRead_, true)) ReadLaterPositions();
  const auto later =
      std::upper_bound(laterPositions_.begin(), laterPositions_.end(), packetNumber,
                       [](int64_t number, const PagePosition& position) { return number < position.packetNumber; });
  if (later == laterPositions_.end()) {
    isBorneOut = static_cast<double>(frame) * frameMs_ <= otherStreamsEndMs_;
    return nullptr;
  }
  if (!later->fits) return ", and a page after it gives a key frame a position that counts frames since a key frame";
  if (later->lead < frame - packetNumber) return ", and the positions of the pages after it run back from there";
  isBorneOut = true;
  return nullptr;
}

void TheoraDecoder::ReadLaterPositions() {
  // Read as the pictures are, so that the packets are counted alike.
  FH50::TFile file;
  if (!file.Open(fileName_)) return;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  ogg_stream_init(&stream, stream_.serialno);
  int64_t number = 0;
  for (ogg_page page; ReadPageOf(file, sync, page);) {
    if (ogg_stream_pagein(&stream, &page) != 0) continue;
    std::optional<ogg_packet> last;
    ogg_packet packet;
    for (int result; (result = ogg_stream_packetout(&stream, &packet)) != 0;) {
      if (result < 0) continue;
      ++number;
      last = packet;
    }
    if (!last || number <= kHeaderCount || last->granulepos < 0) continue;
    const bool fits = FramesSinceKeyFrame(*last) == 0 || !IsKeyFrame(*last);
    laterPositions_.push_back(
        {number, std::min(theora_->granuleFrame(&state_, last->granulepos), kFurthestFrame) - number, fits});
  }
  ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  // The sound of the file runs as far as its own reader believes its positions.
  const auto bytesAt = [&file](int64_t offset, std::span<uint8_t> bytes) -> size_t {
    if (offset > INT32_MAX) return 0;
    file.Seek(static_cast<int32_t>(offset), FH50::TSeekOrigin::kStart);
    return file.Read(bytes.data(), static_cast<uint32_t>(std::min<size_t>(bytes.size(), UINT32_MAX)));
  };
  otherStreamsEndMs_ = FH50::FindOggSoundEnd(bytesAt, file.Length()).value_or(0) * 1000;
  // Each then tells the least lead of the pages from it on, and whether all of them fit.
  for (size_t index = laterPositions_.size(); index-- > 1;) {
    PagePosition& before = laterPositions_[index - 1];
    before.lead = std::min(before.lead, laterPositions_[index].lead);
    before.fits = before.fits && laterPositions_[index].fits;
  }
}
