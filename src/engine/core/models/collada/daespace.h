#pragma once

#include "engine/core/math/matrix.h"
#include "engine/core/models/collada/daeelement.h"

namespace FH50 {

/// Takes what a document places into the game's space: lengths into metres, and the axes of a document that declares
/// another up axis into the game's, in which z is up and the front faces -y. A document without an "up_axis" is taken
/// to be made in the game's axes already.
class TDaeSpace {
 public:
  /// Lengths in metres, in the game's axes.
  TDaeSpace() = default;
  /// As the "asset" of the document says. A unit that is no number is named in the log with `fileName`, and lengths
  /// are then taken as metres.
  TDaeSpace(TDaeElement root, const TString& fileName);

  TVec3 Point(const TVec3& point) const;
  /// Of a normal: it turns with the axes but keeps its length.
  TVec3 Direction(const TVec3& direction) const;
  /// Of a matrix in column-vector form, which maps the document's space into itself.
  TMat4 Transform(const TMat4& matrix) const;

 private:
  float metres_ = 1;  ///< In one unit of the document.
  TMat4 turn_;        ///< From the document's axes into the game's, in column-vector form.
};

}  // namespace FH50
