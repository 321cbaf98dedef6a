#include "engine/core/render/drawcache.h"

#include <cstring>

#include "engine/core/render/basiceffect.h"
#include "engine/core/textures/proxytexture.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::ElementsAre;

class DrawCache : public RenderTest {
 protected:
  /// The vertex count of each draw that reaches the device.
  std::vector<size_t> Batches(const std::function<void()>& draw) {
    Draw2d([&] {
      graphics.StartRecording();
      draw();
    });
    std::vector<size_t> counts;
    for (const FakeGraphics::DrawCall& call : graphics.draws) counts.push_back(call.vertexCount);
    return counts;
  }

  static void Submit(Primitive primitive, size_t count) {
    const std::vector<TVertex> vertices(count);
    Renderer().DrawVertices(primitive, TVertexArrayRef::FromType2(vertices.data(), count));
  }
};

TEST_F(DrawCache, QuadsShareABatchUntilTheirPageOrStateChanges) {
  ASSERT_TRUE(Start());
  const auto page = LoadPicture("page.png", 8, 8, Coordinates);
  const auto other = LoadPicture("other.png", 8, 8, Coordinates);
  const auto part = TProxyTexture::Create("part", {0, 0, 4, 4}, page, false);
  TDrawSpec additive;
  additive.blendMode = BlendMode::kBlendAdditiveAlpha;

  EXPECT_THAT(Batches([&] {
                page->Draw(At(0, 0));
                part->Draw(At(0, 0));
                other->Draw(At(0, 0));
                for (int i = 0; i < 3; ++i) other->Draw(additive);
                other->Draw(At(0, 0));
                Renderer().SetWorldTransform(TMat4().Translate({1, 0, 0}));
                other->Draw(At(0, 0));
              }),
              ElementsAre(12, 6, 18, 6, 6));
}

TEST_F(DrawCache, OtherPrimitivesGoAtOnceAndOversizedArraysNever) {
  ASSERT_TRUE(Start());
  const TNormalVertex lit[4];
  EXPECT_THAT(Batches([&] {
                Submit(Primitive::kTriangleList, 3);
                Submit(Primitive::kTriangleFan, 4);
                Submit(Primitive::kTriangleFan, 5);
                Submit(Primitive::kTriangleList, 69999);
                Submit(Primitive::kTriangleList, 60000);
                Submit(Primitive::kTriangleList, 6000);
                Renderer().DrawVertices(Primitive::kTriangleFan, TVertexArrayRef::FromType0(lit, 4));
              }),
              ElementsAre(9, 5, 60000, 6000, 4));
  EXPECT_EQ(graphics.draws[1].primitive, host::Primitive::kTriangleFan);
  EXPECT_EQ(graphics.draws[4].layout, host::VertexLayout::kLit);
}

TEST_F(DrawCache, IndicesAreRebasedWithinTheirBatch) {
  ASSERT_TRUE(Start());
  const TVertex vertices[10];
  const uint16_t indices[] = {0, 1, 9};
  const auto submit = [&](Primitive primitive) {
    Renderer().DrawIndexedVertices(primitive, TVertexArrayRef::FromType1(vertices, 10), indices);
  };
  ASSERT_THAT(Batches([&] {
                submit(Primitive::kTriangleList);
                submit(Primitive::kTriangleList);
                Renderer().DrawVertices(Primitive::kTriangleList, TVertexArrayRef::FromType1(vertices, 3));
                submit(Primitive::kLineStrip);
              }),
              ElementsAre(20, 3, 10));
  EXPECT_THAT(graphics.draws[0].indices, ElementsAre(0, 1, 9, 10, 11, 19));
  EXPECT_THAT(graphics.draws[1].indices, ElementsAre());
  EXPECT_THAT(graphics.draws[2].indices, ElementsAre(0, 1, 9));
}

TEST_F(DrawCache, TextureCoordinatesAreMappedIntoThePage) {
  ASSERT_TRUE(Start());
  const auto part = TProxyTexture::Create("part", {8, 4, 12, 8}, LoadPicture("page.png", 16, 16, Coordinates), false);
  TVertex points[2];
  points[1].uv = {1, 1};
  ASSERT_THAT(Batches([&] {
                Renderer().Get2dEffect()->SetTexture(part);
                Renderer().DrawVertices(Primitive::kPointList, TVertexArrayRef::FromType2(points, 2));
              }),
              ElementsAre(2));
  TVertex sent[2];
  std::memcpy(sent, graphics.draws[0].vertices.data(), sizeof sent);
  EXPECT_EQ(sent[0].uv, TVec2(0.5f, 0.25f));
  EXPECT_EQ(sent[1].uv, TVec2(0.75f, 0.5f));
  EXPECT_EQ(points[1].uv, TVec2(1, 1));
}

}  // namespace
}  // namespace FH50
