#include "fontreader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/text/mvecformat.h"
#include "host/system/closer.h"

namespace fontconverter {
namespace {

/// Leaves room in 16 bits for glyphs that reach four ems from their origin.
constexpr double kStepsPerEm = 8192;

/// How far a drawn line may stray from the true curve: a quarter pixel when the em is 128 pixels.
constexpr double kTolerance = kStepsPerEm / 512;

constexpr char32_t kSoftHyphen = 0xAD;

using Library = std::unique_ptr<FT_LibraryRec_, host::Closer<FT_Done_FreeType>>;
using Face = std::unique_ptr<FT_FaceRec, host::Closer<FT_Done_Face>>;

double Length(Point vector) { return std::hypot(vector.x, vector.y); }
Point Middle(Point a, Point b) { return (a + b) * 0.5; }

/// Collects FreeType's outline as contours of lines and of curves flat enough for the engine's few lines a curve.
class OutlineReader {
 public:
  explicit OutlineReader(double scale) : scale_(scale) {}

  std::vector<Contour> Read(FT_Outline& outline) {
    static constexpr FT_Outline_Funcs kCallbacks = {&OnMove, &OnLine, &OnQuadratic, &OnCubic, 0, 0};
    FT_Outline_Decompose(&outline, &kCallbacks, this);
    std::erase_if(contours_, [](const Contour& contour) { return contour.segments.size() < 2; });
    return std::move(contours_);
  }

 private:
  static int OnMove(const FT_Vector* to, void* reader) {
    auto& self = *static_cast<OutlineReader*>(reader);
    self.pen_ = self.Convert(to);
    self.contours_.push_back({self.pen_, {}});
    return 0;
  }

  static int OnLine(const FT_Vector* to, void* reader) {
    auto& self = *static_cast<OutlineReader*>(reader);
    self.Add({std::nullopt, self.Convert(to)});
    return 0;
  }

  static int OnQuadratic(const FT_Vector* control, const FT_Vector* to, void* reader) {
    auto& self = *static_cast<OutlineReader*>(reader);
    const Point pull = self.Convert(control) * (2.0 / 3);
    const Point end = self.Convert(to);
    self.AddCubic(self.pen_ * (1.0 / 3) + pull, end * (1.0 / 3) + pull, end);
    return 0;
  }

  static int OnCubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* reader) {
    auto& self = *static_cast<OutlineReader*>(reader);
    self.AddCubic(self.Convert(first), self.Convert(second), self.Convert(to));
    return 0;
  }

  Point Convert(const FT_Vector* point) const { return {point->x * scale_, -point->y * scale_}; }

  void Add(const Segment& segment) {
    contours_.back().segments.push_back(segment);
    pen_ = segment.end;
  }

  /// Halves the curve until one quadratic, cut into lines, is a close enough stand-in for each piece.
  void AddCubic(Point first, Point second, Point end) {
    constexpr int kLines = FH50::mvec::kLinesPerCurve;
    const Point control = ((first + second) * 3 - pen_ - end) * 0.25;
    const double quadraticError = Length(end - second * 3 + first * 3 - pen_) * std::sqrt(3.0) / 36;
    const double lineError = Length(pen_ - control * 2 + end) / (4 * kLines * kLines);
    if (quadraticError + lineError <= kTolerance) return Add({control, end});

    const Point between = Middle(first, second);
    const Point towardsMiddle = Middle(Middle(pen_, first), between);
    const Point fromMiddle = Middle(between, Middle(second, end));
    AddCubic(Middle(pen_, first), towardsMiddle, Middle(towardsMiddle, fromMiddle));
    AddCubic(fromMiddle, Middle(second, end), end);
  }

  double scale_;
  Point pen_;
  std::vector<Contour> contours_;
};

void AppendGlyph(FT_Face face, char32_t code, char32_t shownAs, double scale, std::vector<Glyph>& glyphs) {
  const FT_UInt index = FT_Get_Char_Index(face, shownAs);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return;
  glyphs.push_back({code, face->glyph->metrics.horiAdvance * scale, OutlineReader(scale).Read(face->glyph->outline)});
}

/// A scalable face with a Unicode map, or null.
Face OpenFace(FT_Library library, const char* fileName) {
  FT_Face openedFace = nullptr;
  if (FT_New_Face(library, fileName, 0, &openedFace) != 0) return nullptr;
  Face face(openedFace);
  if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) return nullptr;
  return face;
}

/// The height of a capital H, in ems; 0 when the face has none.
double CapHeight(FT_Face face) {
  const FT_UInt index = FT_Get_Char_Index(face, U'H');
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return 0;
  return static_cast<double>(face->glyph->metrics.height) / face->units_per_EM;
}

bool Has(const std::vector<Glyph>& glyphs, char32_t code) {
  return std::ranges::any_of(glyphs, [code](const Glyph& glyph) { return glyph.code == code; });
}

/// Takes the letters of Latin-1 and Latin Extended-A that the main face lacks from the other one, its capitals as high
/// as the main face's, so that a name in any language of Western and Central Europe can be written; and the glyph that
/// stands in for every other letter, unless the main face has one.
bool FillIn(FT_Face main, FT_Face other, std::vector<Glyph>& glyphs) {
  constexpr char32_t kFirst = 0xA0;  // Latin-1's letters and signs, then Latin Extended-A.
  constexpr char32_t kLast = 0x17F;
  const double mainHeight = CapHeight(main);
  const double otherHeight = CapHeight(other);
  if (mainHeight <= 0 || otherHeight <= 0) return false;
  const double scale = kStepsPerEm / other->units_per_EM * mainHeight / otherHeight;
  for (char32_t code = kFirst; code <= kLast; ++code) {
    if (code != kSoftHyphen && !Has(glyphs, code)) AppendGlyph(other, code, code, scale, glyphs);
  }
  if (!Has(glyphs, FH50::mvec::kStandIn)) AppendGlyph(other, FH50::mvec::kStandIn, FH50::mvec::kStandIn, scale, glyphs);
  return true;
}

}  // namespace

std::vector<Glyph> ReadFont(const char* fileName, const char* fillInName) {
  FT_Library openedLibrary = nullptr;
  if (FT_Init_FreeType(&openedLibrary) != 0) return {};
  const Library library(openedLibrary);

  const Face face = OpenFace(library.get(), fileName);
  if (!face) return {};
  const double scale = kStepsPerEm / face->units_per_EM;

  // Fonts often leave the soft hyphen out or blank, but the engine draws it where a word breaks.
  std::vector<Glyph> glyphs;
  AppendGlyph(face.get(), kSoftHyphen, U'-', scale, glyphs);

  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
       code = FT_Get_Next_Char(face.get(), code, &index)) {
    if (code >= U' ' && code != kSoftHyphen) AppendGlyph(face.get(), code, code, scale, glyphs);
  }
  if (fillInName) {
    const Face other = OpenFace(library.get(), fillInName);
    if (!other || !FillIn(face.get(), other.get(), glyphs)) return {};
  }
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
  return glyphs;
}

}  // namespace fontconverter
