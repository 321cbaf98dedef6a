#include "mvecwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/text/mvecformat.h"

namespace fontconverter {
namespace {

namespace mvec = FH50::mvec;

struct Box {
  double left = std::numeric_limits<double>::max();
  double top = left;
  double right = -left;
  double bottom = -left;

  void Add(Point point) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }

  bool Contains(const Box& other) const {
    return left <= other.left && right >= other.right && top <= other.top && bottom >= other.bottom;
  }
};

/// A contour with what is needed to tell an outer edge from a hole.
struct MeasuredContour {
  const Contour* contour;
  Box box;
  double signedArea = 0;
};

MeasuredContour Measure(const Contour& contour) {
  MeasuredContour measured{&contour, {}};
  Point pen = contour.start;
  const auto lineTo = [&](Point point) {
    measured.box.Add(point);
    measured.signedArea += (pen.x * point.y - point.x * pen.y) / 2;
    pen = point;
  };
  for (const Segment& segment : contour.segments) {
    if (segment.control) lineTo((pen + segment.end) * 0.25 + *segment.control * 0.5);
    lineTo(segment.end);
  }
  return measured;
}

/// An outer contour followed by its holes.
using Layer = std::vector<MeasuredContour>;

/// The engine fills a layer even-odd, which would punch a hole wherever two parts of a glyph overlap (a cedilla and
/// its letter). Each part therefore gets a layer of its own.
std::vector<Layer> SplitIntoLayers(const Glyph& glyph) {
  std::vector<MeasuredContour> contours;
  for (const Contour& contour : glyph.contours) contours.push_back(Measure(contour));
  std::stable_sort(contours.begin(), contours.end(),
                   [](const auto& a, const auto& b) { return std::abs(a.signedArea) > std::abs(b.signedArea); });

  std::vector<Layer> layers;
  for (const MeasuredContour& contour : contours) {
    const auto around = std::find_if(layers.rbegin(), layers.rend(), [&contour](const Layer& layer) {
      return layer.front().signedArea * contour.signedArea < 0 && layer.front().box.Contains(contour.box);
    });
    if (around == layers.rend()) {
      layers.push_back({contour});
    } else {
      around->push_back(contour);
    }
  }
  return layers;
}

void PutInteger(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

void PutCoordinate(std::string& out, double value) {
  PutInteger(out, static_cast<uint32_t>(std::lround(std::clamp<double>(value, INT16_MIN, INT16_MAX))), 2);
}

void PutCommand(std::string& out, mvec::Command command, std::initializer_list<Point> points = {}) {
  out += static_cast<char>(command);
  for (const Point& point : points) {
    PutCoordinate(out, point.x);
    PutCoordinate(out, point.y);
  }
}

void PutContour(std::string& out, const Contour& contour) {
  PutCommand(out, mvec::Command::kMoveTo, {contour.start});
  for (const Segment& segment : contour.segments) {
    if (segment.control) {
      PutCommand(out, mvec::Command::kCurveTo, {*segment.control, segment.end});
    } else {
      PutCommand(out, mvec::Command::kLineTo, {segment.end});
    }
  }
}

void PutOutline(std::string& out, const std::vector<Layer>& layers) {
  for (const Layer& layer : layers) {
    if (&layer != &layers.front()) PutCommand(out, mvec::Command::kNewLayer);
    PutCommand(out, mvec::Command::kFillA);
    PutInteger(out, mvec::kTextFill, 1);
    for (const MeasuredContour& measured : layer) PutContour(out, *measured.contour);
  }
  PutCommand(out, mvec::Command::kEnd);
}

Box InkOf(const std::vector<Layer>& layers) {
  if (layers.empty()) return {0, 0, 0, 0};
  Box ink;
  for (const Layer& layer : layers) {
    ink.Add({layer.front().box.left, layer.front().box.top});
    ink.Add({layer.front().box.right, layer.front().box.bottom});
  }
  return ink;
}

}  // namespace

std::string WriteMvec(const std::vector<Glyph>& glyphs) {
  std::string table(mvec::kMagic);
  PutInteger(table, glyphs.size(), 2);
  table.resize(mvec::kHeaderSize);

  const size_t outlinesStart = mvec::kHeaderSize + glyphs.size() * mvec::kRecordSize;
  std::string outlines;
  for (const Glyph& glyph : glyphs) {
    const std::vector<Layer> layers = SplitIntoLayers(glyph);
    const Box ink = InkOf(layers);
    PutInteger(table, glyph.code, 4);
    for (double metric : {ink.left, ink.right, ink.top, ink.bottom, glyph.advance}) PutCoordinate(table, metric);
    PutInteger(table, outlinesStart + outlines.size(), 4);
    PutOutline(outlines, layers);
  }
  return table + outlines;
}

}  // namespace fontconverter
