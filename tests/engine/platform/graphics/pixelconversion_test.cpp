#include "engine/platform/graphics/pixelconversion.h"

#include <gmock/gmock.h>

#include "support/filefixture.h"

namespace FH50 {
namespace {

using host::Format;
using PixelConversion = support::FileFixture;

TEST_F(PixelConversion, EveryFormatKeepsTheTopBitsOfEachChannel) {
  const struct {
    Format format;
    bool hasAlpha;
    uint32_t stored;
    uint32_t extracted;
  } cases[] = {
      {Format::kA8R8G8B8, true, 0x9F1F5FFF, 0x9F1F5FFF}, {Format::kA8R8G8B8, false, 0xFF1F5FFF, 0xFF1F5FFF},
      {Format::kA8B8G8R8, true, 0x9FFF5F1F, 0x9F1F5FFF}, {Format::kX8B8G8R8, false, 0x00FF5F1F, 0xFF1F5FFF},
      {Format::kR8G8B8, false, 0x1F5FFF, 0xFF1F5FFF},    {Format::kR5G6B5, false, 0x1AFF, 0xFF185CF8},
      {Format::kA1R5G5B5, true, 0x8D7F, 0x801858F8},     {Format::kA4R4G4B4, true, 0x915F, 0x901050F0},
      {Format::kA4R4G4B4, false, 0xF15F, 0xFF1050F0},    {Format::kA2R10G10B10, true, 0x87C5F3FC, 0x801F5FFF},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.format));
    Image image = Image::Allocate(1, 1);
    image.Row(0)[0] = TColor32(0x9F1F5FFF);
    uint32_t surface = 0;
    const host::LockedPixels locked{reinterpret_cast<uint8_t*>(&surface), sizeof surface};
    ASSERT_TRUE(WritePixels(image, test.hasAlpha, {1, 1, test.format}, locked));
    EXPECT_EQ(surface, test.stored);
    ASSERT_TRUE(ExtractSurface({1, 1, test.format}, locked, test.hasAlpha, image));
    EXPECT_EQ(image.Row(0)[0].argb, test.extracted);
  }
}

TEST_F(PixelConversion, TheEdgeIsRepeatedOnceOnALargerSurface) {
  Image image = Image::Allocate(2, 2);
  for (uint32_t i = 0; i < 4; ++i) image.Row(0)[i] = TColor32(i + 1);
  uint32_t surface[16] = {};
  ASSERT_TRUE(WritePixels(image, true, {4, 4}, {reinterpret_cast<uint8_t*>(surface), 16}));
  EXPECT_THAT(surface, testing::ElementsAre(1, 2, 2, 0, 3, 4, 4, 0, 3, 4, 4, 0, 0, 0, 0, 0));
}

TEST_F(PixelConversion, UnknownFormatsAndOversizedImagesFail) {
  Image image = Image::Allocate(2, 1);
  uint8_t surface[8] = {};
  EXPECT_FALSE(WritePixels(image, true, {1, 1}, {surface, 4}));
  EXPECT_FALSE(WritePixels(image, true, {2, 1, Format::kA8R3G3B2}, {surface, 8}));
  EXPECT_FALSE(ExtractSurface({2, 1, Format::kA8R3G3B2}, {surface, 8}, true, image));
  EXPECT_THAT(Log(), testing::HasSubstr("ExtractSurface Encountered unknown format: 29"));
}

}  // namespace
}  // namespace FH50
