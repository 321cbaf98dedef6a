#pragma once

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
class SpanBatch {
 public:
  /// Takes a line list of screen vertices, cut to the target. False, with nothing taken, for any other geometry and for
  /// a list that holds a slanted or shaded line.
  bool Add(const Geometry& geometry, Size target);
  bool IsEmpty() const { return spans_.empty(); }

  /// Moves what it can into `Picture`, if that pays, and returns the picture's place. The pixels that are not to be
  /// drawn have alpha 0.
  std::optional<Rect> Paint();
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

  Rect Bounds() const;

  std::vector<Span> spans_;
  std::vector<Span> overlaps_;
  std::vector<uint32_t> picture_;
  std::vector<ScreenVertex> lines_;
};

}  // namespace host
