#include "engine/core/textures/atlas/rectanglepacker.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/textures/atlas/atlaspage.h"

namespace FH50 {
namespace {

TEST(RectanglePacker, OnePictureIsPlacedTurnedOrLeftAlone) {
  const struct {
    const char* name;
    TImageInfo image;
    size_t placed;
    TRect rect;
    bool rotated;
  } cases[] = {
      {"exact fit", {{5, 5, 15, 25}}, 1, {0, 0, 10, 20}, false},
      {"fits only turned", {{0, 0, 20, 10}}, 1, {0, 0, 10, 20}, true},
      {"may not turn", {{0, 0, 20, 10}, false, true}, 0, {0, 0, 20, 10}, false},
      {"short side too long", {{0, 0, 20, 11}}, 0, {0, 0, 20, 11}, false},
  };
  for (auto test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<TImageInfo*> list = {&test.image};
    EXPECT_EQ(PackImages({0, 0, 10, 20}, list), test.placed);
    EXPECT_EQ(test.image.rect, test.rect);
    EXPECT_EQ(test.image.rotated, test.rotated);
  }
}

TEST(RectanglePacker, PlacedPicturesKeepTheirSizeAndStayApart) {
  std::mt19937 random(7);
  std::vector<TImageInfo> images(200);
  std::vector<TImageInfo*> list;
  for (TImageInfo& image : images) {
    image = {
        {0, 0, static_cast<int>(random() % 40 + 1), static_cast<int>(random() % 40 + 1)}, false, random() % 3 == 0};
    list.push_back(&image);
  }
  const std::vector<TImageInfo> before = images;
  const TRect page(0, 0, 256, 256);
  const size_t placed = PackImages(page, list);
  ASSERT_EQ(list.size(), images.size());
  ASSERT_GT(placed, 50u);
  ASSERT_LT(placed, images.size());

  for (size_t i = 0; i < placed; ++i) {
    const TImageInfo& image = *list[i];
    const TRect& size = before[&image - images.data()].rect;
    EXPECT_EQ(image.rect.Width(), image.rotated ? size.Height() : size.Width());
    EXPECT_EQ(image.rect.Height(), image.rotated ? size.Width() : size.Height());
    EXPECT_FALSE(image.rotated && image.noRotate);
    EXPECT_EQ(TRect::Intersection(image.rect, page), image.rect);
    const TRect withGap(image.rect.left - 1, image.rect.top - 1, image.rect.right + 1, image.rect.bottom + 1);
    for (size_t other = 0; other < i; ++other) EXPECT_TRUE(TRect::Intersection(withGap, list[other]->rect).IsEmpty());
  }
}

TEST(AtlasPage, GrowsOnlyAsFarAsItMust) {
  const struct {
    size_t count;
    TextureSize picture;
    TextureSize page;
    size_t placed;
  } cases[] = {
      {1, {100, 60}, {128, 61}, 1},     {4, {64, 64}, {136, 136}, 4},       {10, {30, 10}, {64, 55}, 10},
      {1, {10, 10}, {32, 32}, 1},       {1, {2048, 2048}, {2048, 2048}, 1}, {5, {1000, 1000}, {2048, 2048}, 4},
      {1, {2049, 10}, {2048, 2048}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.count << " of " << test.picture.width << " x " << test.picture.height);
    std::vector<TTextureImageInfo> images(test.count);
    for (TImageInfo& image : images) image.rect = {0, 0, test.picture.width, test.picture.height};
    const PageLayout layout = LayOutPage(images, [] { return false; });
    EXPECT_EQ(layout.size.width, test.page.width);
    EXPECT_EQ(layout.size.height, test.page.height);
    EXPECT_EQ(layout.placed, test.placed);
  }
}

}  // namespace
}  // namespace FH50
