#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <thread>

#include "host/graphics/devicefixture.h"
#include "host/graphics/spanbatch.h"

namespace host {
namespace {

using Drawing = DeviceFixture;
using enum BlendFactor;

uint32_t PixelOf(Texture& texture, int index) {
  LockedPixels locked;
  EXPECT_EQ(texture.Lock(LockMode::kRead, locked), Result::kOk);
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(locked.bits)[index];
  texture.Unlock();
  return pixel;
}

TEST_F(Drawing, ATexturedQuadLandsPixelForPixel) {
  const Rect place = {3, 7, 13, 9};
  std::mt19937 random;
  std::vector<uint32_t> image(place.width * place.height);
  std::vector<uint32_t> expected(kSide * kSide, kBlack);
  for (int i = 0; i < std::ssize(image); ++i) {
    image[i] = random() | kBlack;
    expected[(place.y + i / place.width) * kSide + place.x + i % place.width] = image[i];
  }
  device_->SetTexture(NewTexture({place.width, place.height}, image));
  for (const TextureFilter filter : {TextureFilter::kPoint, TextureFilter::kLinear}) {
    device_->ClearColour(0);
    device_->SetTextureFilter(filter);
    DrawQuad(place, kWhite);
    EXPECT_EQ(device_->ReadBackBuffer(), expected);
  }
}

TEST_F(Drawing, BlendFactorsAndAlphaSourcesReachARenderTarget) {
  constexpr uint32_t kGround = 0x40204080;
  constexpr uint32_t kPaint = 0x80FF8000;
  const auto halfClear = NewTexture({1, 1}, {0x40FFFFFF});
  const auto withoutAlpha = NewTexture({1, 1, Format::kX8R8G8B8}, {0x00FFFFFF});
  const struct {
    BlendState blend;
    std::shared_ptr<Texture> texture;
    AlphaSource alpha;
    uint32_t expected;
  } cases[] = {
      {kNormalBlend, nullptr, {}, 0x60906040},
      {{true, kSourceAlpha, kOne}, nullptr, {}, 0x80A08080},
      {{true, kZero, kInverseSourceColour}, nullptr, {}, 0x20002080},
      {{true, kZero, kSourceColour}, nullptr, {}, 0x20202000},
      {{true, kOne, kZero, true, kZero, kOne}, nullptr, {}, 0x40FF8000},
      {{}, nullptr, AlphaSource::kOpaque, kPaint},
      {{}, halfClear, AlphaSource::kTextureTimesVertex, 0x20FF8000},
      {{}, halfClear, AlphaSource::kTexture, 0x40FF8000},
      {{}, halfClear, AlphaSource::kOpaque, 0xFFFF8000},
      {{}, withoutAlpha, AlphaSource::kTexture, 0xFFFF8000},
  };
  const auto target = NewTexture({kSide, kSide, Format::kA8R8G8B8, TextureKind::kRenderTarget});
  device_->SetRenderTarget(target);
  for (const auto& each : cases) {
    device_->ClearColour(kGround);
    device_->SetBlend(each.blend);
    device_->SetTexture(each.texture);
    device_->SetAlphaSource(each.alpha);
    DrawQuad({0, 0, 1, 1}, kPaint);
    EXPECT_TRUE(IsNear(PixelOf(*target, 0), each.expected)) << "case " << &each - cases;
  }
}

// Each kind of picture and of tint has a program of its own, and drivers have short cuts for the simple ones.
TEST_F(Drawing, EveryKindOfPictureTakesEveryKindOfTint) {
  constexpr uint32_t kGround = 0xFF204060;
  constexpr uint32_t kTexel = 0xC0F08030;
  constexpr int kSize = 8;
  const auto opaqueTarget = NewTexture({kSize, kSize, Format::kX8R8G8B8, TextureKind::kRenderTarget});
  device_->SetRenderTarget(opaqueTarget);
  device_->ClearColour(kTexel);
  device_->SetRenderTarget(nullptr);
  const std::vector<uint32_t> texels(kSize * kSize, kTexel);
  const std::pair<std::shared_ptr<Texture>, uint32_t> pictures[] = {
      {nullptr, kWhite},
      {NewTexture({kSize, kSize}, texels), kTexel},
      {NewTexture({kSize, kSize, Format::kX8R8G8B8}, texels), kTexel | kBlack},
      {opaqueTarget, kTexel | kBlack},
  };
  const auto blended = [](uint32_t texel, uint32_t tint) {
    const auto share = [](uint32_t colour, int shift) { return (colour >> shift & 0xFF) / 255.0; };
    const double alpha = share(texel, 24) * share(tint, 24);
    uint32_t pixel = kBlack;
    for (const int shift : {0, 8, 16}) {
      pixel |= std::lround(255 * std::lerp(share(kGround, shift), share(texel, shift) * share(tint, shift), alpha))
               << shift;
    }
    return pixel;
  };

  device_->SetBlend(kNormalBlend);
  device_->SetAlphaTest(1);
  device_->SetAddressModes(kMainStage, AddressMode::kClamp, AddressMode::kClamp);
  for (const auto& [texture, texel] : pictures) {
    device_->SetTexture(texture);
    for (const auto& tints :
         {std::array{kWhite, kWhite}, {0x8040C0FF, 0x8040C0FF}, {0x00FFFFFF, 0x00FFFFFF}, {0x00FFFFFF, 0xE0FF8040}}) {
      std::vector<Vertex> twoQuads;
      for (const int quad : {0, 1}) {
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
          twoQuads.push_back({(quad + u) * kSize, v * kSize, 0.5f, tints[quad], u, v});
        }
      }
      device_->ClearColour(kGround);
      device_->Draw({Primitive::kTriangleList, VertexLayout::kColoured, twoQuads.data(), twoQuads.size()});
      for (const int quad : {0, 1}) {
        EXPECT_TRUE(IsNear(PixelAt(quad * kSize + 2, 5), blended(texel, tints[quad]), 2)) << std::hex << tints[quad];
      }
    }
  }
}

TEST_F(Drawing, ARenderTargetStartsClearAndDrawsUpright) {
  const auto target = NewTexture({8, 4, Format::kA8R8G8B8, TextureKind::kRenderTarget});
  device_->SetScissor(Rect{30, 30, 1, 1});
  device_->SetRenderTarget(target);
  EXPECT_EQ(device_->GetViewport(), (Viewport{0, 0, 8, 4}));
  ProjectPixels(8, 4);
  DrawQuad({1, 0, 2, 1}, kRed);
  EXPECT_EQ(PixelOf(*target, 1), kRed);
  EXPECT_EQ(PixelOf(*target, 9), 0u);

  device_->SetRenderTarget(nullptr);
  ProjectPixels(kSide, kSide);
  device_->SetTexture(target);
  DrawQuad({40, 50, 8, 4}, kWhite);
  EXPECT_EQ(DrawnArea(), (Rect{41, 50, 2, 1}));
}

TEST_F(Drawing, ViewportAndScissorCountFromTheTop) {
  device_->SetViewport({10, 4, 32, 16});
  ProjectPixels(32, 16);
  DrawQuad({-5, 2, 100, 100}, kRed);
  EXPECT_EQ(DrawnArea(), (Rect{10, 6, 32, 14}));

  device_->SetScissor(Rect{0, 0, 20, 64});
  device_->ClearColour(0);
  EXPECT_EQ(DrawnArea(), (Rect{20, 6, 22, 14}));
  device_->SetScissor(Rect{12, 5, 1, 1});
  DrawQuad({0, 0, 32, 16}, kRed);
  EXPECT_EQ(DrawnArea(), (Rect{12, 5, 30, 15}));
}

TEST_F(Drawing, DepthKeepsTheNearerPixelAndCanBeClamped) {
  device_->ClearDepth(0.6f);
  device_->SetDepth({.test = true, .write = true});
  DrawQuad({0, 0, 4, 1}, kRed, 0.7f);
  DrawQuad({0, 0, 2, 1}, kGreen, 0.2f);
  DrawQuad({0, 0, 3, 1}, kBlue, 0.4f);
  EXPECT_THAT((std::array{PixelAt(1, 0), PixelAt(2, 0), PixelAt(3, 0)}), testing::ElementsAre(kGreen, kBlue, kBlack));
  device_->ClearDepth(1);
  DrawQuad({0, 0, 1, 1}, kRed, 1);
  EXPECT_EQ(PixelAt(0, 0), kRed);

  device_->SetDepth({});
  for (const bool clipping : {true, false}) {
    device_->SetDepthClipping(clipping);
    DrawQuad({8, 0, 1, 1}, kRed, -0.1f);
    DrawQuad({9, 0, 1, 1}, kRed, 1.1f);
    EXPECT_THAT((std::array{PixelAt(8, 0), PixelAt(9, 0)}), testing::Each(clipping ? kBlack : kRed));
  }
}

TEST_F(Drawing, CullingAlphaTestFlatShadingAndWireframe) {
  device_->SetCullMode(CullMode::kClockwise);
  DrawQuad({0, 0, 1, 1}, kRed);
  device_->SetCullMode(CullMode::kCounterClockwise);
  device_->SetAlphaTest(0x80);
  DrawQuad({1, 0, 1, 1}, 0x80FF0000);
  DrawQuad({2, 0, 1, 1}, 0x7FFF0000);
  EXPECT_EQ(DrawnArea(), (Rect{1, 0, 1, 1}));

  const Vertex corners[] = {{40, 8, 0, kRed}, {8, 40, 0, kBlue}, {8, 8, 0, kGreen}};
  const uint16_t order[] = {2, 0, 1};
  const Geometry triangle = {Primitive::kTriangleList, VertexLayout::kColoured, corners, 3, order};
  device_->SetWireframe(true);
  device_->Draw(triangle);
  EXPECT_EQ(PixelAt(16, 16), kBlack);
  EXPECT_GT(DrawnArea().height, 30);
  device_->SetWireframe(false);
  device_->SetShadeMode(ShadeMode::kFlat);
  device_->Draw(triangle);
  EXPECT_EQ(PixelAt(16, 16), kGreen);
}

TEST_F(Drawing, AddressModesAndMipmaps) {
  const auto texture = NewTexture({.width = 2, .height = 1, .mipmapped = true}, {kRed, kBlue});
  device_->SetTexture(texture);
  const std::tuple<AddressMode, uint32_t, uint32_t> cases[] = {
      {AddressMode::kWrap, kRed, kBlue}, {AddressMode::kMirror, kBlue, kRed}, {AddressMode::kClamp, kBlue, kBlue}};
  for (const auto& [mode, third, fourth] : cases) {
    device_->SetAddressModes(kMainStage, mode, AddressMode::kWrap);
    DrawQuad({0, 0, 4, 2}, kWhite, 0, 2);
    EXPECT_EQ(std::pair(PixelAt(2, 0), PixelAt(3, 0)), std::pair(third, fourth));
  }
  Fill(*texture, {kRed, kGreen});
  DrawQuad({0, 0, 1, 1}, kWhite);
  EXPECT_TRUE(IsNear(PixelAt(0, 0), 0xFF808000));
}

TEST_F(Drawing, OtherThreadsMakeFillAndReleaseTextures) {
  std::shared_ptr<Texture> texture;
  std::thread([&] { texture = NewTexture({1, 1}, {kRed}); }).join();
  device_->SetTexture(texture);
  DrawQuad({0, 0, 1, 1}, kWhite);
  std::thread([&] { Fill(*texture, {kBlue}); }).join();
  DrawQuad({1, 0, 1, 1}, kWhite);
  EXPECT_EQ(std::pair(PixelAt(0, 0), PixelAt(1, 0)), std::pair(kRed, kBlue));

  const uint32_t uploaded = device_->GetResourceStats()->texturesInVideoMemory;
  device_->SetTexture(nullptr);
  std::thread([&] { texture.reset(); }).join();
  device_->Present();
  EXPECT_EQ(device_->GetResourceStats()->texturesInVideoMemory, uploaded - 1);

  texture = NewTexture({1, 1, Format::kA8R8G8B8, TextureKind::kRenderTarget});
  device_.reset();
  EXPECT_EQ(PixelOf(*texture, 0), 0u);
}

TEST_F(Drawing, MoreVerticesThanTheStreamHoldsAllArrive) {
  std::vector<Vertex> vertices(60000, Vertex{});
  for (int column = 0; column < 8; ++column) {
    const auto x = static_cast<float>(column);
    vertices.end()[-3] = {x, 0, 0, kRed};
    vertices.end()[-2] = {x + 1.5f, 0, 0, kRed};
    vertices.end()[-1] = {x, 1.5f, 0, kRed};
    device_->Draw({Primitive::kTriangleList, VertexLayout::kColoured, vertices.data(), vertices.size()});
  }
  const std::vector<uint32_t> pixels = device_->ReadBackBuffer();
  EXPECT_THAT(std::span(pixels).first(8), testing::Each(kRed));
}

TEST_F(Drawing, SpansSnapToPixels) {
  const struct {
    float left, right, y;
    Rect expected;
  } cases[] = {
      {4.25f, 7.25f, 2.25f, {5, 2, 3, 1}}, {4, 5, 2.5f, {4, 3, 1, 1}}, {-1e30f, 1e30f, 63, {0, 63, 64, 1}},
      {0, 1, -0.5f, {0, 0, 1, 1}},         {0, 9, -0.75f, {}},         {4.1f, 4.9f, 2, {}},
  };
  for (const auto& each : cases) {
    const ScreenVertex line[] = {{each.left, each.y, 0, 1, kRed}, {each.right, each.y, 0, 1, kRed}};
    device_->Draw({Primitive::kLineList, VertexLayout::kScreen, line, 2});
    EXPECT_EQ(DrawnArea(), each.expected) << "case " << &each - cases;
    device_->ClearColour(0);
  }
}

TEST_F(Drawing, TheViewportCutsScreenVerticesWithoutMovingThem) {
  const ScreenVertex line[] = {{0, 22, 0, 1, kRed}, {25, 22, 0, 1, kRed}};
  // Only the list is batched.
  for (const Primitive primitive : {Primitive::kLineList, Primitive::kLineStrip}) {
    device_->SetViewport({20, 20, 8, 8});
    device_->Draw({primitive, VertexLayout::kScreen, line, 2});
    device_->SetViewport({0, 0, 64, 64});
    EXPECT_EQ(DrawnArea(), (Rect{20, 22, 5, 1}));
    device_->ClearColour(0);
  }
}

TEST_F(Drawing, BatchedSpansLookLikeSpansDrawnOneByOne) {
  const auto drawAll = [this](const BlendState& blend, bool oneByOne) {
    device_->SetScissor(std::nullopt);
    device_->ClearColour(0x336699);
    std::mt19937 random;
    for (int i = 0; i < 1200; ++i) {
      device_->SetBlend(blend);
      device_->SetScissor(i < 600 ? Rect{5, 5, 40, 40} : Rect{20, 20, 44, 44});
      const auto x = static_cast<float>(random() % kSide);
      const auto y = static_cast<float>(random() % kSide);
      const uint32_t colour = random() & (i % 9 == 0 ? 0x00FFFFFF : kWhite);
      const ScreenVertex line[] = {{x, y, 0, 1, colour}, {x + random() % 6, y, 0, 1, colour}};
      device_->Draw({Primitive::kLineList, VertexLayout::kScreen, line, 2});
      if (oneByOne) {
        device_->EndScene();
        device_->BeginScene();
      }
    }
    DrawQuad({30, 30, 9, 9}, kGreen);
    return device_->ReadBackBuffer();
  };
  for (const BlendState& blend : {kNormalBlend, BlendState()}) {
    const std::vector<uint32_t> batched = drawAll(blend, false);
    const std::vector<uint32_t> single = drawAll(blend, true);
    for (size_t i = 0; i < single.size(); ++i) ASSERT_TRUE(IsNear(batched[i], single[i])) << i;
  }
}

TEST_F(Drawing, APageOfSpansThatChangesShowsItsNewPixels) {
  // A page is as many spans as text makes, and each variant differs from the plain one in a single span. Repeating a
  // page, or going back to one after enough others that it may have been forgotten, shows it as it is.
  constexpr int kLength = 8;
  const auto colourOf = [](int variant, int row, int column) {
    if (variant > 0 && row == variant * 7 && column == variant) return kGreen;
    return (row + column) % 2 ? kRed : kBlue;
  };
  for (const int variant : {0, 0, 1, 0, 2, 3, 4, 5, 6, 1, 6, 0}) {
    device_->ClearColour(0);
    for (int row = 0; row < kSide; ++row) {
      std::vector<ScreenVertex> line;
      for (int column = 0; column < kSide / kLength; ++column) {
        const auto left = static_cast<float>(column * kLength);
        const uint32_t colour = colourOf(variant, row, column);
        line.push_back({left, static_cast<float>(row), 0, 1, colour});
        line.push_back({left + kLength, static_cast<float>(row), 0, 1, colour});
      }
      device_->Draw({Primitive::kLineList, VertexLayout::kScreen, line.data(), line.size()});
    }
    device_->EndScene();
    device_->BeginScene();
    const std::vector<uint32_t> pixels = device_->ReadBackBuffer();
    for (int i = 0; i < kSide * kSide; ++i) {
      ASSERT_EQ(pixels[i], colourOf(variant, i / kSide, i % kSide / kLength))
          << "variant " << variant << ", pixel " << i;
    }
  }
}

TEST(SpanBatch, SpansThatCoverEachOtherCostALineEachWhateverTheirLength) {
  constexpr size_t kSpans = 300;
  const ScreenVertex line[] = {{0, 0, 0, 1, kRed}, {1000, 0, 0, 1, kRed}};
  SpanBatch batch;
  for (size_t i = 0; i < kSpans; ++i) batch.Add({Primitive::kLineList, VertexLayout::kScreen, line, 2}, {1000, 1});
  ASSERT_TRUE(batch.Paint());
  EXPECT_EQ(batch.TakeLines().vertexCount, 2 * (kSpans - 1));
}

TEST_F(Drawing, AFrameLikeTheOneBeforeShowsWhatItWouldDraw) {
  std::shared_ptr<Texture> texture = NewTexture({1, 1}, {kRed});
  const auto frame = [&](uint32_t colour) {
    device_->ClearColour(0);
    device_->SetTexture(texture);
    DrawQuad({0, 0, 2, 2}, kWhite);
    device_->SetTexture(nullptr);
    DrawQuad({4, 4, 2, 2}, colour);
    device_->Present();
    return std::pair(PixelAt(0, 0), PixelAt(4, 4));
  };
  EXPECT_EQ(frame(kGreen), std::pair(kRed, kGreen));
  EXPECT_EQ(frame(kGreen), std::pair(kRed, kGreen));
  EXPECT_EQ(frame(kBlue), std::pair(kRed, kBlue)) << "other vertices";
  Fill(*texture, {kGreen});
  EXPECT_EQ(frame(kBlue), std::pair(kGreen, kBlue)) << "other pixels in the same texture";
  texture = NewTexture({1, 1}, {kWhite});
  EXPECT_EQ(frame(kBlue), std::pair(kWhite, kBlue)) << "another texture";

  // A frame that draws over what the last one left is drawn each time.
  device_->SetBlend(kNormalBlend);
  std::vector<uint32_t> shades;
  for (int time = 0; time < 2; ++time) {
    DrawQuad({8, 8, 2, 2}, 0x80FFFFFF);
    device_->Present();
    shades.push_back(PixelAt(8, 8));
  }
  EXPECT_NE(shades[0], shades[1]);
}

TEST_F(Drawing, WhereTheBackBufferIsDiscardedAFrameLikeTheOneBeforeIsNotDrawnAgain) {
  PresentParameters parameters{.swapEffect = SwapEffect::kDiscard, .windowed = true};
  ASSERT_EQ(device_->Reset(parameters), Result::kOk);
  device_->BeginScene();
  ProjectPixels(kSide, kSide);
  device_->SetBlend(kNormalBlend);
  std::vector<uint32_t> shades;
  for (const uint32_t colour : {0x80FFFFFFu, 0x80FFFFFFu, 0x80FF0000u}) {
    DrawQuad({8, 8, 2, 2}, colour);
    device_->Present();
    shades.push_back(PixelAt(8, 8));
  }
  EXPECT_EQ(shades[1], shades[0]) << "the half-transparent square does not build up";
  EXPECT_NE(shades[2], shades[1]);
}

// Frames that repeat, change at the start, in the middle or at the end, lose or gain a step, move all by a setting,
// keep changing for a while and then stand still: each shows what it draws, its quads over each other in their order.
TEST_F(Drawing, EachFrameShowsWhatItDrawsWhateverTheFramesBeforeDrew) {
  struct Quad {
    Rect place;
    uint32_t colour;
  };
  struct Frame {
    std::vector<Quad> quads;
    const char* what;
    /// Rightwards, by the world transform.
    int shift = 0;
    /// When set, the back buffer is read after so many quads too, and shows them.
    std::optional<size_t> readAfter;
  };
  const std::vector<Quad> still = {{{0, 0, 20, 20}, kRed}, {{10, 10, 20, 20}, kGreen}, {{15, 5, 10, 30}, kBlue}};
  const Quad moved = {{12, 12, 20, 20}, kGreen};
  std::vector<Frame> frames = {
      {still, "the first"},
      {still, "the same"},
      {still, "the same again"},
      {{still[0], still[1], {still[2].place, kWhite}}, "the last quad changes"},
      {{still[0], moved, still[2]}, "one in the middle moves"},
      {{still[0], moved}, "the last goes"},
      {{still[0], moved}, "the same"},
      {{still[0], moved, still[2], {{40, 40, 8, 8}, kWhite}}, "two come"},
      {{{still[0].place, kBlue}, moved}, "the first changes and two go"},
      {{{still[0].place, kBlue}, moved}, "all move by the transform", 3},
      {{{still[0].place, kBlue}, moved}, "the same", 3},
      {{{still[0].place, kBlue}, moved}, "and back"},
      {still, "read in the middle after a change", 0, 1},
      {still, "read in the middle of a frame like the one before", 0, 1},
      {still, "the same, read before its first quad", 0, 0},
  };
  for (int time = 0; time < 40; ++time) frames.push_back({{still[0], {{time, 30, 8, 8}, kWhite}}, "a busy one"});
  for (int time = 0; time < 30; ++time) frames.push_back({still, "a still one after busy ones"});
  frames.push_back({{still[0], still[1]}, "a change after a still stretch"});

  const auto painted = [](const Frame& frame, size_t quads) {
    std::vector<uint32_t> pixels(kSide * kSide, kBlack);
    for (const auto& [place, colour] : std::span(frame.quads).first(quads)) {
      for (int y = place.y; y < std::min(place.y + place.height, kSide); ++y) {
        for (int x = place.x + frame.shift; x < std::min(place.x + frame.shift + place.width, kSide); ++x) {
          pixels[y * kSide + x] = colour;
        }
      }
    }
    return pixels;
  };
  const auto draw = [&](const Frame& frame) {
    const auto shift = static_cast<float>(frame.shift);
    device_->SetTransform(Transform::kWorld, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, shift, 0, 0, 1});
    device_->ClearColour(0);
    for (size_t i = 0; i < frame.quads.size(); ++i) {
      if (frame.readAfter == i) {
        EXPECT_EQ(device_->ReadBackBuffer(), painted(frame, i)) << frame.what << ", in the middle";
      }
      DrawQuad(frame.quads[i].place, frame.quads[i].colour);
    }
  };
  for (const Frame& frame : frames) {
    draw(frame);
    device_->Present();
    ASSERT_EQ(device_->ReadBackBuffer(), painted(frame, frame.quads.size()))
        << frame.what << ", frame " << &frame - frames.data();
  }

  // A new back buffer holds none of the frames before.
  PresentParameters parameters{.windowed = true};
  ASSERT_EQ(device_->Reset(parameters), Result::kOk);
  device_->BeginScene();
  ProjectPixels(kSide, kSide);
  draw(frames.back());
  device_->Present();
  EXPECT_EQ(device_->ReadBackBuffer(), painted(frames.back(), frames.back().quads.size())) << "after a reset";
}

TEST_F(Drawing, AFrameThatSamplesARenderTargetShowsWhatTheTargetHoldsNow) {
  const auto target = NewTexture({4, 4, Format::kA8R8G8B8, TextureKind::kRenderTarget});
  for (const uint32_t colour : {kRed, kRed, kGreen, kGreen, kBlue}) {
    device_->SetRenderTarget(target);
    device_->ClearColour(colour);
    device_->SetRenderTarget(nullptr);
    device_->ClearColour(0);
    device_->SetTexture(target);
    DrawQuad({0, 0, 4, 4}, kWhite);
    device_->SetTexture(nullptr);
    device_->Present();
    EXPECT_EQ(PixelAt(1, 1), colour) << std::hex << colour;
  }
}

// Each frame adds 1 to a pixel of a back buffer that is kept between frames, and does not first clear all that it
// draws into, whether or not frames that changed came before.
TEST_F(Drawing, AFrameThatDoesNotClearAllThatItDrawsIntoIsDrawnEachTime) {
  const struct {
    std::optional<Rect> cleared;
    int busyFrames;
  } cases[] = {{std::nullopt, 0}, {std::nullopt, 40}, {Rect{0, 0, 4, 4}, 0}, {Rect{0, 0, 4, 4}, 40}};
  for (const auto& each : cases) {
    PresentParameters parameters{.windowed = true};
    ASSERT_EQ(device_->Reset(parameters), Result::kOk);
    device_->BeginScene();
    ProjectPixels(kSide, kSide);
    for (int time = 0; time < each.busyFrames; ++time) {
      device_->ClearColour(0);
      DrawQuad({time, 8, 1, 1}, kWhite);
      device_->Present();
    }
    device_->ClearColour(0);
    device_->SetBlend({true, kOne, kOne});
    std::vector<int> drawings;
    for (int time = 0; time < 20; ++time) {
      if (each.cleared) {
        device_->SetScissor(each.cleared);
        device_->ClearColour(0);
        device_->SetScissor(std::nullopt);
      }
      DrawQuad({10, 10, 1, 1}, 0x01010101);
      device_->Present();
      drawings.push_back(static_cast<int>(PixelAt(10, 10) & 0xFF));
    }
    std::vector<int> expected(drawings.size());
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(drawings, expected) << "case " << &each - cases;
    device_->SetBlend({});
  }
}

// A draw that fails leaves the back buffer without it, and the next frame like it is drawn in full. The failure is
// answered by a draw, whether it is found at once or when the steps that waited are drawn.
TEST_F(Drawing, AFrameInWhichADrawFailedIsNotTakenAsShown) {
  // While the vertex stream is mapped here, the device cannot map it: its next draw fails, once.
  const auto takeTheStream = [] { ASSERT_NE(glMapBufferRange(GL_ARRAY_BUFFER, 0, 16, GL_MAP_WRITE_BIT), nullptr); };
  const auto frame = [&](bool clearDepth, std::optional<int> failing) {
    std::vector<Result> results;
    device_->ClearColour(0);
    if (failing == 0) takeTheStream();
    results.push_back(DrawQuad({0, 0, 2, 2}, kRed));
    if (failing == 1) takeTheStream();
    if (clearDepth) results.push_back(device_->ClearDepth(1));
    results.push_back(DrawQuad({4, 4, 2, 2}, kGreen));
    device_->Present();
    return std::pair(results, std::pair(PixelAt(0, 0), PixelAt(4, 4)));
  };
  using Results = std::vector<Result>;
  DrawQuad({0, 0, 2, 2}, kRed);
  device_->Present();

  EXPECT_EQ(frame(false, 0), std::pair(Results{Result::kOutOfVideoMemory, Result::kOk}, std::pair(kBlack, kGreen)));
  EXPECT_EQ(frame(false, {}), std::pair(Results{Result::kOk, Result::kOk}, std::pair(kRed, kGreen)));
  EXPECT_EQ(frame(false, {}), std::pair(Results{Result::kOk, Result::kOk}, std::pair(kRed, kGreen)));
  // The first quad waits, as in the frame before, and fails when the depth clear makes it drawn.
  EXPECT_EQ(frame(true, 1),
            std::pair(Results{Result::kOk, Result::kOk, Result::kOutOfVideoMemory}, std::pair(kBlack, kGreen)));
  EXPECT_EQ(frame(true, {}), std::pair(Results{Result::kOk, Result::kOk, Result::kOk}, std::pair(kRed, kGreen)));
}

TEST_F(Drawing, ADrawThatWaitsTakesATexturesPixelsAsTheyWereWhenItWasCalled) {
  const std::shared_ptr<Texture> texture = NewTexture({1, 1}, {kRed});
  // The second time, the first quad is that of the frame before, and waits while the texture is written.
  for (const auto& expected : {std::pair(kRed, kRed), std::pair(kRed, kGreen)}) {
    Fill(*texture, {kRed});
    device_->ClearColour(0);
    device_->SetTexture(texture);
    DrawQuad({0, 0, 2, 2}, kWhite);
    if (expected.second == kGreen) Fill(*texture, {kGreen});
    DrawQuad({4, 4, 2, 2}, kWhite);
    device_->Present();
    EXPECT_EQ(std::pair(PixelAt(0, 0), PixelAt(4, 4)), expected);
  }
}

// Each drawing of the frame adds 1 to a pixel, over a back buffer that is never cleared.
TEST_F(Drawing, AStillScreenAfterABusyOneIsSoonNoLongerDrawn) {
  PresentParameters parameters{.swapEffect = SwapEffect::kDiscard, .windowed = true};
  ASSERT_EQ(device_->Reset(parameters), Result::kOk);
  device_->BeginScene();
  ProjectPixels(kSide, kSide);
  device_->SetBlend({true, kOne, kOne});
  const auto frame = [&](int moving) {
    DrawQuad({0, 0, 1, 1}, 0x01010101);
    DrawQuad({moving, 8, 1, 1}, 0x01010101);
    device_->Present();
    return static_cast<int>(PixelAt(0, 0) & 0xFF);
  };
  constexpr int kBusyFrames = 50;
  for (int time = 0; time < kBusyFrames; ++time) frame(time);
  EXPECT_EQ(frame(kBusyFrames), kBusyFrames + 1) << "each busy frame is drawn";
  std::vector<int> drawings;
  for (int time = 0; time < 30; ++time) drawings.push_back(frame(0));
  EXPECT_EQ(drawings[20], drawings.back()) << "within a third of a second";
  EXPECT_EQ(frame(1), drawings.back() + 1) << "and moving again, it is drawn";
}

}  // namespace
}  // namespace host
