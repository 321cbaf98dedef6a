#include "engine/core/models/collada/daespace.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/models/collada/daetext.h"

namespace FH50 {
namespace {

/// Each row is an axis of the game's, as the document's axes make it.
constexpr TMat4 kFromYUp(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
constexpr TMat4 kFromXUp(0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1);

TMat4 TurnFrom(std::string_view upAxis) {
  constexpr char kWhiteSpace[] = " \t\n\r";
  const size_t start = std::min(upAxis.find_first_not_of(kWhiteSpace), upAxis.size());
  const std::string_view trimmed = upAxis.substr(start, upAxis.find_last_not_of(kWhiteSpace) + 1 - start);
  if (trimmed == "Y_UP") return kFromYUp;
  if (trimmed == "X_UP") return kFromXUp;
  return kIdentityMat4;
}

}  // namespace

TDaeSpace::TDaeSpace(TDaeElement root, const TString& fileName)
    : turn_(TurnFrom(root.Child("asset").Child("up_axis").Text())) {
  const TString meter = root.Child("asset").Child("unit").Attribute("meter");
  const std::optional<std::vector<float>> metres = ParseFloats(meter.View());
  if (metres && metres->size() == 1 && metres->front() != 0) {
    metres_ = metres->front();
  } else if (meter.HasText()) {
    LogDaeError(fileName, "the <unit> has a meter of '%s', which is no length; lengths are taken as metres.", meter);
  }
}

TVec3 TDaeSpace::Point(const TVec3& point) const { return TMat4::TransformPointTransposed(turn_, point * metres_); }

TVec3 TDaeSpace::Direction(const TVec3& direction) const { return TMat4::TransformPointTransposed(turn_, direction); }

TMat4 TDaeSpace::Transform(const TMat4& matrix) const {
  return turn_ * ScaleTranslation(matrix, metres_) * turn_.Transpose();
}

}  // namespace FH50
