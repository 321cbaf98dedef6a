#include "support/oggwriter.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string_view>

namespace support {
namespace {

class Encoder {
 public:
  Encoder(int channels, int sampleRate, const std::string& comment) {
    constexpr float kQuality = 0.2f;
    vorbis_info_init(&info_);
    EXPECT_EQ(vorbis_encode_init_vbr(&info_, channels, sampleRate, kQuality), 0);
    vorbis_comment_init(&comment_);
    if (!comment.empty()) vorbis_comment_add(&comment_, comment.c_str());
    vorbis_analysis_init(&state_, &info_);
    vorbis_block_init(&state_, &block_);
    ogg_stream_init(&stream_, 1);

    ogg_packet headers[3];
    vorbis_analysis_headerout(&state_, &comment_, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream_, &header);
    WritePages();
  }

  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&state_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }

  float** Buffer(int frames) { return vorbis_analysis_buffer(&state_, frames); }

  /// Takes that many frames of the buffer; none ends the stream.
  void Submit(int frames) {
    vorbis_analysis_wrote(&state_, frames);
    while (vorbis_analysis_blockout(&state_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&state_, &packet);) ogg_stream_packetin(&stream_, &packet);
    }
    WritePages();
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  void WritePages() {
    for (ogg_page page; ogg_stream_flush(&stream_, &page);) {
      bytes_.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state state_;
  vorbis_block block_;
  ogg_stream_state stream_;
  std::string bytes_;
};

}  // namespace

std::string EncodeOgg(double seconds, int channels, int sampleRate, const std::string& comment) {
  constexpr int kBlockFrames = 4096;
  const int total = static_cast<int>(std::lround(seconds * sampleRate));
  Encoder encoder(channels, sampleRate, comment);
  for (int start = 0; start < total; start += kBlockFrames) {
    const int frames = std::min(kBlockFrames, total - start);
    float** buffer = encoder.Buffer(frames);
    for (int channel = 0; channel < channels; ++channel) {
      const double step = 2 * std::numbers::pi * (440 + 220 * channel) / sampleRate;
      for (int i = 0; i < frames; ++i) buffer[channel][i] = static_cast<float>(std::sin((start + i) * step) / 2);
    }
    encoder.Submit(frames);
  }
  encoder.Submit(0);
  return encoder.Bytes();
}

std::string WithOggChecksums(std::string_view bytes) {
  constexpr std::string_view kPageMark = "OggS";
  constexpr long kFixedHeaderSize = 27;  // It ends with the number of segments, whose sizes follow.
  std::string ogg(bytes);
  for (size_t start = ogg.find(kPageMark); start != std::string::npos; start = ogg.find(kPageMark, start + 1)) {
    auto* header = reinterpret_cast<unsigned char*>(&ogg[start]);
    const long left = static_cast<long>(ogg.size() - start);
    if (left < kFixedHeaderSize) break;
    const long headerSize = kFixedHeaderSize + header[kFixedHeaderSize - 1];
    if (left < headerSize) break;
    ogg_page page{header, headerSize, header + headerSize,
                  std::accumulate(header + kFixedHeaderSize, header + headerSize, 0L)};
    if (left >= headerSize + page.body_len) ogg_page_checksum_set(&page);
  }
  return ogg;
}

}  // namespace support
