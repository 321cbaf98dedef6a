#pragma once

#include <theora/theora.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/core/textures/pixels.h"
#include "framework/platform/types.h"

/// Reads the frames of the first Theora stream in an Ogg file, and passes over any other stream.
class TheoraDecoder {
 public:
  struct Library;

  enum class Result { kNewPicture, kDamagedFrame, kEndOfFile };

  TheoraDecoder();
  ~TheoraDecoder();
  TheoraDecoder(const TheoraDecoder&) = delete;
  TheoraDecoder& operator=(const TheoraDecoder&) = delete;

  /// Reads the headers. Logs the reason when it fails. Call it once.
  bool OpenStream(const TString& fileName);
  int GetWidth() const { return static_cast<int>(info_.frame_width); }
  int GetHeight() const { return static_cast<int>(info_.frame_height); }
  /// When the next picture is due, in milliseconds from the start, by the granule positions of the pages; after the
  /// last picture, when a frame after it would be. Reads ahead as far as the page that holds the picture.
  int64_t GetNextPictureMs();

  /// At the end of a movie that showed no picture, logs that once.
  Result DecodeFrame();
  /// Writes the last new picture as GetWidth by GetHeight opaque pixels.
  void ConvertPicture(const FH50::PixelRows& destination) const;

 private:
  /// Null on success, else what went wrong.
  const char* ReadHeaders(const TString& fileName);
  bool FindVideoStream();
  bool ReadPage(ogg_page& page);
  bool ReadPacket(ogg_packet& packet);
  /// Takes in the next page of the video stream and queues the packets that end on it. False at the end of the file.
  bool QueuePacketsOfNextPage();
  /// Whether the granule positions can be trusted, as far as the page's last packet shows. A key frame whose position
  /// counts frames since a key frame comes of a wrong shift in the header, and then none of them can be.
  bool FitsItsKeyFrame(const ogg_page& page, const ogg_packet& packet);
  int64_t FramesSinceKeyFrame(const ogg_packet& packet) const;
  bool IsKeyFrame(const ogg_packet& packet) const;
  /// The frame of the last packet taken in, from the one that its page's granule position gives, unless that runs back,
  /// or the pages after it do not bear out the still before it.
  int64_t PlaceOnTimeline(const ogg_page& page, int64_t position);
  /// Why the pages after the one whose last packet is the stream's `packetNumber`th cannot hold a still that ends on it
  /// at `frame`, as its granule position gives it; null when they hold it, which sets `isBorneOut`, or when no page
  /// after it gives a position. Where none does, the file's other streams bear it out if they run on as long. Reads the
  /// file once, at the first still.
  const char* LaterPagesRefute(int64_t packetNumber, int64_t frame, bool& isBorneOut);
  /// The frame of the page's last picture, whose still of more than a minute nothing bears out in full: a minute after
  /// the picture before it, or later, where the file's other streams run on until then.
  int64_t HoldForAMinute(const ogg_page& page, int64_t claimed);
  /// Fills laterPositions_ and otherStreamsEndMs_ from a read of the whole file of its own.
  void ReadLaterPositions();
  Result EndOfFile();

  /// A packet that a page has given, and the frame that it shows, counted from 0.
  struct QueuedPacket {
    ogg_packet packet;
    int64_t frame;
  };

  /// Of a page of the video stream that gives a position, from a read of the whole file.
  struct PagePosition {
    int64_t packetNumber;  ///< Of its last packet in the stream, the headers counted.
    int64_t lead;          ///< The frame that its position gives, less the packet's number: it grows at each still.
    bool fits;             ///< Whether its position fits its key frame.
  };

  /// Null when the video library could not be opened.
  const Library* theora_;
  FH50::TFile file_;
  ogg_sync_state sync_{};
  ogg_stream_state stream_{};
  theora_info info_{};
  theora_comment comment_{};
  theora_state state_{};
  yuv_buffer picture_{};
  /// Their bytes stay in the stream's buffer until the next page is taken in, which waits until the queue is empty.
  std::deque<QueuedPacket> packets_;
  int64_t packetNumber_ = 0;  ///< The packets that the stream has given, the headers counted.
  /// In the order of the file; filled at the first still. The least lead and whether all fit, from each on.
  std::vector<PagePosition> laterPositions_;
  bool laterPositionsRead_ = false;
  /// How far the file's sound runs, by its positions as the sound's own reader believes them; 0 where it holds none.
  double otherStreamsEndMs_ = 0;
  int64_t lastFrame_ = -1;  ///< Of the last packet queued.
  /// The frames by which the granule positions of a stream that starts late run ahead of its timeline.
  int64_t frameOffset_ = 0;
  bool timelineStarted_ = false;  ///< A page has placed its pictures on the timeline.
  /// False once a granule position was found untrue; the pictures then come one frame apart.
  bool timelineTrusted_ = true;
  int shift_ = 0;  ///< Of the count of key frames in a granule position.
  bool pauseNamed_ = false;
  double frameMs_ = 0;
  bool decoding_ = false;
  TString fileName_;
  bool hasPicture_ = false;
  bool atEnd_ = false;
};
