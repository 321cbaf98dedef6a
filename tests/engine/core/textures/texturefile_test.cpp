#include "engine/core/textures/texturefile.h"

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/textures/surfacetexture.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;

class TextureFiles : public RenderTest {
 protected:
  static std::shared_ptr<TSurfaceTexture> Load(const TString& name) {
    return TSurfaceTexture::CreateFromFile(name, /*wait=*/true);
  }

  /// What the texture's top-left pixel makes of a blue screen.
  uint32_t OverBlue(const std::shared_ptr<TTexture>& texture) {
    Draw2d([&] { texture->Draw(At(0, 0)); }, kBlue);
    return Pixel(0, 0);
  }
};

TEST_F(TextureFiles, ANameFindsItsFile) {
  for (const char* file : {"a.png", "a.jp2", "b.jpg", "b.png", "c.png.pvr", "d.bmp", "d.bmp.png"})
    WriteAsset(file, "x");
  ASSERT_TRUE(Start());
  const std::pair<const char*, const char*> cases[] = {
      {"a", "a.png"}, {"a?mipmap", "a.png?mipmap"}, {"a.jp2?slow", "a.jp2?slow"},
      {"b", "b.jpg"}, {"c.png", "c.png.pvr"},       {"d.bmp", ""},
      {"absent", ""},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(FindTextureFile(name), file);

  EXPECT_EQ(TTexture::GetTexture("absent"), nullptr);
  EXPECT_EQ(Load("a"), nullptr) << "it is no picture";
  EXPECT_EQ(Load("c.png"), nullptr);
  EXPECT_THAT(Log(),
              HasSubstr("PVR textures can not be loaded on devices other than iPhone. Color = c.png.pvr\tAlpha"));
}

TEST_F(TextureFiles, ANameInOtherCapitalsFindsThePictureAndIsNamed) {
  WriteAsset("Big.png", EncodePng(8, 8, Solid(kRed)));
  WriteAsset("Tall.JPG", EncodeJpeg(8, 8, Solid(kGreen)));
  ASSERT_TRUE(Start());
  const std::pair<const char*, uint32_t> cases[] = {
      {"Big.PNG", kRed}, {"Big.png", kRed}, {"Big", kRed}, {"Tall.JPG", kGreen}, {"Tall", kGreen}};
  for (const auto& [name, colour] : cases) EXPECT_THAT(OverBlue(TTexture::GetTexture(name)), IsColour(colour)) << name;
  EXPECT_THAT(Log(), HasSubstr("Warning: Big.PNG: the file is named Big.png, which differs only in case; it is found"));
  EXPECT_THAT(Log(), testing::Not(HasSubstr("Big.png:")));
  EXPECT_THAT(Log(), testing::Not(HasSubstr("Tall"))) << "the extension that the lookup adds may have any case";
}

TEST_F(TextureFiles, ANameWithItsOptionsIsOneSharedTexture) {
  WriteAsset("x.jpg/a.png", EncodePng(3, 2, Coordinates));
  ASSERT_TRUE(Start());
  const auto plain = TTexture::GetTexture("x.jpg/a.png");
  EXPECT_EQ(plain->GetWidth(), 3);
  EXPECT_EQ(TTexture::GetTexture("x.jpg/a.png"), plain);
  EXPECT_NE(TTexture::GetTexture("x.jpg/a.png?mipmap"), plain);

  const auto unqueued = TTexture::GetTexture("x.jpg/a.png?noqueue");
  EXPECT_EQ(TTexture::Find("x.jpg/a.png?noqueue"), nullptr);
  EXPECT_FALSE(unqueued->IsLoaded());
  EXPECT_EQ(unqueued->GetHeight(), 2);

  const auto other = std::make_shared<TAsset>();
  TAssetManager::Instance()->AddAsset("x.jpg/a", other, false);
  EXPECT_EQ(TTexture::GetTexture("x.jpg/a"), nullptr);

  const auto blank = TTexture::CreateTexture(2, 2, true, TextureKind::kPlain);
  EXPECT_EQ(TTexture::Find(TextureAssetName(*blank)), blank);
}

TEST_F(TextureFiles, AlphaComesFromTheFileTheOptionsOrAMask) {
  constexpr uint32_t kHalfRed = 0xFF80007F;
  WriteAsset("glass.png", EncodePng(8, 8, Solid(0x80FF0000)));
  WriteAsset("plain.jpg", EncodeJpeg(8, 8, Solid(kRed)));
  WriteAsset("masked.jpg", EncodeJpeg(8, 8, Solid(kRed)));
  WriteAsset("masked.mask.png", EncodePng(8, 8, Solid(0xFF80FFFF)));
  WriteAsset("hole.png", EncodePng(8, 8, Solid(kGreen)));
  WriteAsset("keyed.png", EncodeKeyedPng(8, 8, Solid(kGreen), kGreen & 0xFFFFFF));
  WriteAsset("unkeyed.png", EncodeKeyedPng(8, 8, Solid(kGreen), kRed & 0xFFFFFF));
  ASSERT_TRUE(Start());
  const std::pair<const char*, uint32_t> cases[] = {
      {"glass", kHalfRed},
      {"glass?noalpha,alpha", kRed},
      {"glass?slowly", kBlue},
      {"plain", kRed},
      {"masked", kHalfRed},
      {"masked?noalpha", kRed},
      {"masked?mask=hole,mipmap", kBlue},
      {"plain?noalpha,mask=masked.mask.png", kHalfRed},
      // A colour key of an RGB picture is its alpha.
      {"keyed", kBlue},
      {"unkeyed", kGreen},
  };
  for (const auto& [name, colour] : cases) EXPECT_THAT(OverBlue(TTexture::GetTexture(name)), IsColour(colour)) << name;
  EXPECT_THAT(OverBlue(TTexture::GetMaskedTexture("plain", "masked.mask")), IsColour(kHalfRed));
  EXPECT_EQ(TTexture::GetMaskedTexture("plain", "absent"), nullptr);
  EXPECT_EQ(Load("plain?mask=absent"), nullptr);
}

TEST_F(TextureFiles, AMaskOfAnotherSizeCoversWhatItCan) {
  WriteAsset("wide.png", EncodePng(16, 4, Solid(kRed)));
  WriteAsset("square.png", EncodePng(8, 8, Solid(0xFF400000)));
  ASSERT_TRUE(Start());
  const auto texture = TSurfaceTexture::CreateMasked("wide.png", "square.png", /*wait=*/true);
  EXPECT_EQ(PixelOf(*texture, 7, 3), 0x40FF0000u);
  EXPECT_EQ(PixelOf(*texture, 8, 3), kRed);
  EXPECT_THAT(Log(), HasSubstr("don't have identical dimensions! [wide.png][square.png]"));
}

TEST_F(TextureFiles, AnOversizedPictureLoadsOnlyAsASourceOfPixels) {
  WriteAsset("largest.png", EncodePng(2048, 16, Coordinates));
  WriteAsset("wide.png", EncodePng(2049, 16, Coordinates));
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Load("largest.png")->IsCpuOnly());
  EXPECT_EQ(Load("wide.png"), nullptr);
  EXPECT_EQ(Load("wide.png?simple")->GetWidth(), 2049);
  SetSetting("autoslow", "1");
  EXPECT_TRUE(Load("wide")->IsCpuOnly());
}

TEST_F(TextureFiles, ATextureThatTheDeviceHasNoRoomForKeepsItsSizeUntilAResetFindsRoom) {
  WriteAsset("a.png", EncodePng(4, 3, Solid(kRed)));
  // Its pixels are kept in memory, not read again.
  WriteAsset("b.jp2", support::ReadFile(support::SourcePath("tests/outside/sycc.jp2")));
  ASSERT_TRUE(Start());
  const struct {
    const char* name;
    int width;
    int height;
    uint32_t topLeft;
  } cases[] = {{"a.png", 4, 3, kRed}, {"b.jp2", 22, 14, 0xFFE61E1E}};
  for (const auto& [name, width, height, topLeft] : cases) {
    SCOPED_TRACE(name);
    graphics.Fail("CreateTexture", host::Result::kOutOfVideoMemory, 1);
    const auto texture = TTexture::GetTexture(name);
    EXPECT_TRUE(texture->EnsureLoaded());
    EXPECT_EQ(texture->GetWidth(), width);
    EXPECT_EQ(texture->GetHeight(), height);
    EXPECT_EQ(OverBlue(texture), kBlue);
    EXPECT_THAT(Log(), HasSubstr(std::string("the device cannot make the texture ") + name));
    const int tries = graphics.CountOf("CreateTexture");
    for (const auto& bound : {texture, std::shared_ptr<TTexture>(), texture}) TRenderer::Instance().SetTexture(bound);
    EXPECT_EQ(graphics.CountOf("CreateTexture"), tries) << "binding it does not load it again";
    LoseAndResetDevice();
    EXPECT_THAT(OverBlue(texture), IsColour(topLeft)) << "the reset found room";
  }
  graphics.Fail("CreateTexture", host::Result::kOutOfVideoMemory, 1);
  EXPECT_EQ(TTexture::CreateTexture(4, 4, true, TextureKind::kPlain), nullptr);
  EXPECT_THAT(Log(), testing::ContainsRegex("DX Error: .* \\(0x8876017c\\), File dxtexturedata, Line [0-9]+"));
}

}  // namespace
}  // namespace FH50
