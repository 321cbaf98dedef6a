#include "engine/core/textures/textureatlas.h"

#include <thread>

#include "engine/core/assets/loader.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/textures/proxytexture.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using namespace support;
using testing::HasSubstr;

class TextureAtlas : public RenderTest {
 protected:
  static std::shared_ptr<TTextureAtlas> Build(std::initializer_list<const char*> names, bool wait = true) {
    auto atlas = TTextureAtlas::Create("");
    for (const char* name : names) atlas->AddImage(name);
    EXPECT_EQ(atlas->GetProgress(), 0);
    atlas->StartBuild(wait);
    return atlas;
  }

  static std::shared_ptr<TProxyTexture> Proxy(const TString& name) {
    return ClassCast<TProxyTexture>(TTexture::Find(name));
  }

  int WrongPixelsOf(const std::shared_ptr<TTexture>& texture, const Painter& paint) {
    Draw2d([&] { texture->Draw(At(0, 0)); });
    return CountWrongPixels(texture->GetBounds(), paint);
  }
};

TEST_F(TextureAtlas, PicturesShareAPageAndDrawAsBeforeEvenAfterAReset) {
  WriteAsset("wide.png", EncodePng(60, 20, Coordinates));
  WriteAsset("tall.png", EncodePng(12, 50, Coordinates));
  WriteAsset("post.png", EncodePng(5, 30, Coordinates));
  ASSERT_TRUE(Start());
  const auto atlas = Build({"wide.png", "tall", "post.png?norotate", "absent"}, /*wait=*/false);
  ASSERT_TRUE(atlas->EnsureLoaded());
  EXPECT_EQ(atlas->GetProgress(), 1);

  const auto proxies = {Proxy("wide"), Proxy("tall"), Proxy("post.png?norotate")};
  for (const auto& proxy : proxies) {
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->GetTarget(), Proxy("wide")->GetTarget());
    EXPECT_EQ(WrongPixelsOf(proxy, Coordinates), 0) << proxy->GetName();
  }
  EXPECT_EQ(Proxy("tall")->GetBounds(), TRect(0, 0, 12, 50));
  EXPECT_TRUE(Proxy("tall")->IsRotated());
  EXPECT_FALSE(Proxy("post")->IsRotated());

  LoseAndResetDevice();
  for (const auto& proxy : proxies) EXPECT_EQ(WrongPixelsOf(proxy, Coordinates), 0) << proxy->GetName();
}

TEST_F(TextureAtlas, ABuildThatMeetsAResetOrALostDeviceLosesNoPicture) {
  WriteAsset("wide.png", EncodePng(60, 20, Coordinates));
  WriteAsset("tall.png", EncodePng(12, 50, Coordinates));
  ASSERT_TRUE(Start());
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "lost" : "on hold for a reset");
    std::shared_ptr<TTextureAtlas> atlas;
    if (lost) {
      graphics.LoseDevice();
      EXPECT_FALSE(Renderer().BeginDraw());
      atlas = Build({"wide", "tall"});
      LoseAndResetDevice();
    } else {
      // Pixels can only be written under the mutex, so none are before the hold begins.
      const TMutexLock lock(Renderer().GetMutex());
      atlas = Build({"wide", "tall"}, /*wait=*/false);
      TLoader::Instance()->Hold();
    }
    while (atlas->GetProgress() < 1) std::this_thread::yield();
    ASSERT_TRUE(atlas->EnsureLoaded());
    for (const char* name : {"wide", "tall"}) EXPECT_EQ(WrongPixelsOf(Proxy(name), Coordinates), 0) << name;
  }
}

TEST_F(TextureAtlas, FramesOfAnAnimationArePackedOnceEach) {
  WriteAsset("sheet.png", EncodePng(40, 10, Coordinates));
  WriteAsset("walk.xml",
             "<sequence><img name='sheet.png'/><framelist>"
             "<frame x='0' y='0' w='10' h='10'/><frame x='10' y='0' w='20' h='10'/>"
             "<frame x='0' y='0' w='10' h='10'/><frame x='30' y='0' w='20' h='10'/>"
             "</framelist></sequence>");
  ASSERT_TRUE(Start());
  const auto atlas = Build({"walk.xml"});
  ASSERT_TRUE(Proxy("walk.xml[0]") && Proxy("walk.xml[2]"));
  EXPECT_EQ(Proxy("walk.xml[2]")->GetUVTransform()->offset, Proxy("walk.xml[0]")->GetUVTransform()->offset);
  EXPECT_THAT(Log(), HasSubstr("Bad TTextureInfo [walk.xml[3]] sourceRect[30,0][50,10] sourceTexture 40,10"));

  const auto animation = TAnimatedTexture::Get("walk.xml");
  animation->SetCurrentFrame(1);
  EXPECT_EQ(WrongPixelsOf(animation, [](int x, int y) { return Coordinates(x + 10, y); }), 0);
  EXPECT_EQ(Renderer().SetTexture(animation), Proxy("walk.xml[1]"));
}

TEST_F(TextureAtlas, WhatCanNeverBePackedIsDropped) {
  WriteAsset("huge.png", EncodePng(2049, 2, Coordinates));
  WriteAsset("broken.png", "no picture");
  WriteAsset("fine.png", EncodePng(4, 4, Coordinates));
  ASSERT_TRUE(Start());
  graphics.StartRecording();
  const auto atlas = Build({"huge.png", "broken.png", "fine.png"});
  EXPECT_TRUE(atlas->IsLoaded());
  EXPECT_TRUE(Proxy("fine.png"));
  EXPECT_FALSE(Proxy("huge.png") || Proxy("broken.png"));
  EXPECT_EQ(graphics.CountOf("CreateTexture"), 3) << "two sources and one page";
  EXPECT_THAT(Log(), HasSubstr("[huge.png?proxyload,slow] is too large for a page"));

  const auto empty = Build({});
  EXPECT_TRUE(empty->IsLoaded());
  EXPECT_EQ(empty->GetProgress(), 0);
}

TEST_F(TextureAtlas, APageIsRetriedUntilItCanBeMadeOrTheEngineStops) {
  ASSERT_TRUE(Start());
  auto source = LoadPicture("a.png?proxyload,slow", 4, 4, Coordinates);
  graphics.Fail("CreateTexture", host::Result::kOutOfVideoMemory, 3);
  EXPECT_EQ(Build({"a.png"})->GetProgress(), 1);

  graphics.StartRecording();
  graphics.Fail("CreateTexture", host::Result::kOutOfVideoMemory, INT32_MAX);
  Build({"a.png"}, /*wait=*/false);
  while (graphics.CountOf("CreateTexture") == 0) std::this_thread::yield();
  source.reset();
  Stop();
  EXPECT_THAT(Log(), HasSubstr("TTextureAtlasData::Process: Error! Aborting the build!"));
}

}  // namespace
}  // namespace FH50
