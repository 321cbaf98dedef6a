#include "engine/core/textures/atlas/rectanglepacker.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace FH50 {
namespace {

/// Between neighbours, so that filtering does not mix them.
constexpr int kGap = 1;

/// A free area, an occupied one, or one that has been cut in two.
class TPackNode {
 public:
  explicit TPackNode(const TRect& area) : area_(area) {}

  /// Places `image` in this subtree, if there is room. Cuts made on the way stay even if there is none.
  bool Insert(TImageInfo& image) {
    const int width = image.rect.Width();
    const int height = image.rect.Height();
    if (!MayFit(width, height, image.noRotate)) return false;
    if (first_) return first_->Insert(image) || second_->Insert(image);
    if (occupant_) return false;

    const bool fitsUpright = width == area_.Width() && height == area_.Height();
    const bool fitsTurned = !image.noRotate && width == area_.Height() && height == area_.Width();
    if (fitsUpright || fitsTurned) {
      occupant_ = &image;
      image.rect = area_;
      image.rotated |= !fitsUpright;
      return true;
    }
    const bool cut = image.noRotate ? CutForUpright(width, height)
                                    : CutForEitherWay(std::max(width, height), std::min(width, height));
    return cut && first_->Insert(image);
  }

  void CollectOccupants(std::vector<TImageInfo*>& images) const {
    if (occupant_) images.push_back(occupant_);
    if (!first_) return;
    first_->CollectOccupants(images);
    second_->CollectOccupants(images);
  }

 private:
  bool MayFit(int width, int height, bool noRotate) const {
    if (noRotate) return width <= area_.Width() && height <= area_.Height();
    return std::max(width, height) <= std::max(area_.Width(), area_.Height());
  }

  bool CutForUpright(int width, int height) {
    return area_.Width() - width > area_.Height() - height ? CutVertically(width) : CutHorizontally(height);
  }

  /// Lays the long side along a side that it covers by more than 60 %, or else along the area's longer side.
  bool CutForEitherWay(int longSide, int shortSide) {
    const auto mostlyCovers = [&](int side) { return side > longSide && side * 6 / 10 < longSide; };
    if (area_.Width() == longSide) return CutHorizontally(shortSide);
    if (area_.Height() == longSide) return CutVertically(shortSide);
    if (mostlyCovers(area_.Width())) return CutVertically(longSide);
    if (mostlyCovers(area_.Height())) return CutHorizontally(longSide);
    return area_.Width() >= area_.Height() ? CutVertically(longSide) : CutHorizontally(longSide);
  }

  bool CutVertically(int width) {
    if (width > area_.Width()) return false;
    const int x = area_.left + width;
    Split({area_.left, area_.top, x, area_.bottom}, {x + kGap, area_.top, area_.right, area_.bottom});
    return true;
  }

  bool CutHorizontally(int height) {
    if (height > area_.Height()) return false;
    const int y = area_.top + height;
    Split({area_.left, area_.top, area_.right, y}, {area_.left, y + kGap, area_.right, area_.bottom});
    return true;
  }

  void Split(const TRect& first, const TRect& second) {
    first_ = std::make_unique<TPackNode>(first);
    second_ = std::make_unique<TPackNode>(second);
  }

  TRect area_;
  std::unique_ptr<TPackNode> first_;
  std::unique_ptr<TPackNode> second_;
  TImageInfo* occupant_ = nullptr;
};

std::pair<int, int> SizeKey(const TImageInfo& image) {
  const int width = image.rect.Width();
  const int height = image.rect.Height();
  return image.noRotate || height > width ? std::pair(height, width) : std::pair(width, height);
}

}  // namespace

bool CompareImageSize(const TImageInfo& a, const TImageInfo& b) { return SizeKey(a) < SizeKey(b); }

size_t PackImages(const TRect& page, std::vector<TImageInfo*>& images) {
  std::stable_sort(images.begin(), images.end(),
                   [](const TImageInfo* a, const TImageInfo* b) { return CompareImageSize(*b, *a); });
  TPackNode root(page);
  std::vector<TImageInfo*> failures;
  for (TImageInfo* image : images) {
    if (!root.Insert(*image)) failures.push_back(image);
  }

  images.clear();
  root.CollectOccupants(images);
  const size_t placed = images.size();
  images.insert(images.end(), failures.begin(), failures.end());
  return placed;
}

}  // namespace FH50
