#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/graphics/device.h"

namespace host {

/// A vertex of `VertexLayout::kScreen`.
struct ScreenVertex {
  float x, y, z, inverseW;
  uint32_t colour;
  float u, v;
};

/// Collects the level lines of one colour each that text is made of, so that many draws become one.
///
/// A line costs a software rasteriser about as much as sixty pixels of a quad. So a dense batch is painted into a
/// picture in memory, and only the pixels that are covered more than once are left to be drawn as lines, after it.
/// Text mostly stays from frame to frame, so the last few pictures are remembered with the spans they came from, and
/// a batch that repeats one of them exactly needs neither painting nor uploading.
class SpanBatch {
 public:
  static constexpr size_t kRememberedPictures = 4;

  struct Painting {
    Rect place;
    /// Which remembered picture it is, from 0 to `kRememberedPictures - 1`.
    size_t index;
    /// Whether `Picture` holds it, newly painted. If not, it is what was painted at that index last.
    bool fresh;
  };

  /// Takes a line list of screen vertices, cut to the target. False, with nothing taken, for any other geometry and for
  /// a list that holds a slanted or shaded line.
  bool Add(const Geometry& geometry, Size target);
  bool IsEmpty() const { return spans_.empty(); }

  /// Moves what it can into a picture, if that pays, and says where it goes and which it is. The pixels that are not
  /// to be drawn have alpha 0.
  std::optional<Painting> Paint();
  std::span<const uint32_t> Picture() const { return picture_; }

  /// Empties the batch into a line list that is valid until the next call.
  Geometry TakeLines();

 private:
  struct Span {
    int row;
    int left;
    /// One past the last column.
    int right;
    float depth;
    uint32_t colour;
  };

  struct Remembered {
    Rect place;
    std::vector<Span> spans;
    std::vector<Span> overlaps;
    uint64_t lastUse = 0;
  };

  Rect Bounds() const;
  /// The remembered picture that these very spans made, if any.
  Remembered* Recall();

  std::vector<Span> spans_;
  std::array<Remembered, kRememberedPictures> remembered_;
  uint64_t paintings_ = 0;
  std::vector<Span> overlaps_;
  std::vector<uint32_t> picture_;
  std::vector<ScreenVertex> lines_;
};

}  // namespace host
