#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/vector.h"
#include "engine/core/text/spanrasteriser.h"
#include "engine/core/text/textlayout.h"

namespace FH50 {

class TQmMiniVecDraw;
class TTextGraphic;
class TTexture;

/// One call of `TTextGraphic::Draw`, on its way through the lines and runs.
class TTextDrawContext {
 public:
  TTextDrawContext(const TTextGraphic& graphic, const TVec2& position, uint32_t clipHeight, float scale, float alpha,
                   const std::shared_ptr<TTexture>& target);

  void Draw();

 private:
  /// A run's outline is drawn for all its glyphs first, so that it never covers a neighbour's body.
  enum class Pass { kOutline, kBody };

  void PlaceOnScreen();
  void DrawLine(const TTextLine& line);
  void DrawRun(const TTextLine& line, const TTextRun& run, Pass pass);
  TVec2 GetLineOrigin(const TTextLine& line, const TTextRun& run) const;
  TShapeTransform PrepareInk(const TTextRun& run, Pass pass);
  void DrawCharacters(const TTextRun& run, TShapeTransform transform);
  void DrawCaret(const TTextRun& run, TShapeTransform transform);
  void DrawUnderline(const TVec2& start, float length);
  void MovePen(float quarterPixels) { pen_ += direction_ * quarterPixels; }

  const TTextGraphic& graphic_;
  const std::shared_ptr<TTexture>& target_;
  TQmMiniVecDraw& drawer_;
  const float clipHeight_;
  const float scale_;
  const float alpha_;
  const TVec2 direction_;  ///< Of the baseline.

  TVec2 origin_;  ///< The box's corner, in pixels of the target.
  bool viewScaled_ = false;
  float viewScale_ = 1;
  float sizeScale_;  ///< The text's scale and the view's together.
  float lineTop_ = 0;
  TVec2 pen_;  ///< Quarter pixels from the start of the line.
  bool italic_ = false;
};

}  // namespace FH50
