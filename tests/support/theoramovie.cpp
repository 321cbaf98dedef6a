#include "support/theoramovie.h"

#include <theora/theoraenc.h>

#include <array>
#include <vector>

namespace support {
namespace {

constexpr int kBestQuality = 63;
constexpr int kSerialNumber = 0x5eed;

int RoundUpToBlocks(int size) { return (size + 15) / 16 * 16; }

void Describe(const MovieRecipe& recipe, th_info& info) {
  constexpr std::array kFormats = {TH_PF_420, TH_PF_422, TH_PF_444};
  info.frame_width = RoundUpToBlocks(recipe.offsetX + recipe.width);
  info.frame_height = RoundUpToBlocks(recipe.offsetY + recipe.height);
  info.pic_width = recipe.width;
  info.pic_height = recipe.height;
  info.pic_x = recipe.offsetX;
  info.pic_y = recipe.offsetY;
  info.fps_numerator = recipe.framesPerSecond;
  info.fps_denominator = recipe.frameRateDenominator;
  info.pixel_fmt = kFormats.at(static_cast<size_t>(recipe.chroma));
  info.quality = kBestQuality;
}

void EncodeFrame(th_enc_ctx* encoder, const th_info& info, const MovieRecipe& recipe, int frame) {
  constexpr std::array kChannels = {&YuvPixel::y, &YuvPixel::u, &YuvPixel::v};
  std::array<std::vector<uint8_t>, kChannels.size()> bytes;
  th_ycbcr_buffer planes;
  for (size_t plane = 0; plane < kChannels.size(); ++plane) {
    const int stepX = plane > 0 && recipe.chroma != ChromaFormat::k444 ? 2 : 1;
    const int stepY = plane > 0 && recipe.chroma == ChromaFormat::k420 ? 2 : 1;
    const int width = static_cast<int>(info.frame_width) / stepX;
    const int height = static_cast<int>(info.frame_height) / stepY;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const int x = column * stepX - recipe.offsetX;
        const int y = row * stepY - recipe.offsetY;
        const bool inside = x >= 0 && x < recipe.width && y >= 0 && y < recipe.height;
        bytes[plane].push_back((inside ? recipe.paint(frame, x, y) : YuvPixel()).*kChannels[plane]);
      }
    }
    planes[plane] = {width, height, width, bytes[plane].data()};
  }
  th_encode_ycbcr_in(encoder, planes);
}

void WritePacket(ogg_stream_state& stream, ogg_packet& packet, std::string& file, bool endsPage = true) {
  ogg_stream_packetin(&stream, &packet);
  ogg_page page;
  while (endsPage && ogg_stream_flush(&stream, &page) != 0) {
    file.append(reinterpret_cast<const char*>(page.header), page.header_len);
    file.append(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

/// Writes the shift into the identification header, whose fields up to it take 40 bytes.
void AnnounceShift(ogg_packet& header, int shift) {
  constexpr long kShiftBytes = 42;
  if (shift < 0 || header.bytes < kShiftBytes || header.packet[0] != 0x80) return;
  unsigned bits = header.packet[40] << 8 | header.packet[41];
  bits = (bits & ~(31u << 5)) | static_cast<unsigned>(shift) << 5;
  header.packet[40] = static_cast<unsigned char>(bits >> 8);
  header.packet[41] = static_cast<unsigned char>(bits);
}

}  // namespace

std::string EncodeMovie(const MovieRecipe& recipe) {
  th_info info;
  th_info_init(&info);
  Describe(recipe, info);
  th_enc_ctx* encoder = th_encode_alloc(&info);
  if (recipe.keyFrameEvery > 0) {
    ogg_uint32_t every = recipe.keyFrameEvery;
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &every, sizeof(every));
  }
  th_comment comment;
  th_comment_init(&comment);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerialNumber);

  std::string file;
  ogg_packet packet;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    // The packet's bytes belong to the encoder, which writes no header again.
    AnnounceShift(packet, recipe.announcedShift);
    WritePacket(stream, packet, file);
  }
  const int shift = info.keyframe_granule_shift;
  int64_t keyFrameTime = 0;
  for (int frame = 0; frame < recipe.frameCount; ++frame) {
    EncodeFrame(encoder, info, recipe, frame);
    const bool isLast = frame + 1 == recipe.frameCount;
    while (th_encode_packetout(encoder, isLast, &packet) > 0) {
      const int64_t gap = frame > recipe.gapAfter ? recipe.gapFrames : 0;
      if (recipe.positionsFromTimes) {
        const int64_t time = (packet.granulepos >> shift) + (packet.granulepos & ((1 << shift) - 1)) + gap;
        if (th_packet_iskeyframe(&packet) == 1 || time - keyFrameTime >= int64_t{1} << shift) keyFrameTime = time;
        packet.granulepos = keyFrameTime << shift | (time - keyFrameTime);
      } else {
        // Moving the key frame's count moves every frame of the position.
        packet.granulepos += gap << shift;
      }
      WritePacket(stream, packet, file, isLast || (frame + 1) % recipe.framesPerPage == 0);
    }
  }

  ogg_stream_clear(&stream);
  th_comment_clear(&comment);
  th_encode_free(encoder);
  th_info_clear(&info);
  return file;
}

}  // namespace support
