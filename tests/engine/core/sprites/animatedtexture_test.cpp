#include "engine/core/sprites/animatedtexture.h"

#include <algorithm>
#include <bit>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/sprites/findanimation.h"
#include "engine/core/sprites/keyframedanimation.h"
#include "spritefixture.h"
#include "support/fakegraphics.h"

namespace FH50 {
namespace {

using testing::HasSubstr;

class AnimatedTexture : public SpriteFixture {
 protected:
  std::shared_ptr<TAnimatedTexture> Load(const std::string& elements) {
    const std::string stem = "a" + std::to_string(++count_);
    WriteDescription(stem, elements);
    return TAnimatedTexture::Get("anim/" + stem + ".xml", true);
  }

  uint32_t ColourOf(TAnimatedTexture& texture, int32_t frame) {
    texture.SetCurrentFrame(frame);
    Draw2d([&] { texture.Draw(origin); });
    return Pixel(100, 100);
  }

 private:
  int count_ = 0;
};

/// A binary description of two frames of the sheet.
std::string BinaryDescription(int32_t version) {
  std::string bytes;
  const auto numbers = [&](std::initializer_list<int32_t> values) {
    for (int32_t value : values) bytes.append(std::bit_cast<std::array<char, 4>>(value).data(), 4);
  };
  const auto text = [&](const std::string& value) {
    numbers({static_cast<int32_t>(value.size())});
    bytes += value;
  };
  bytes += "ANIM";
  numbers({0, version});
  text("name");
  text("");
  bytes += "IMGN";
  numbers({0, 0, 32, 8});
  if (version == 1) numbers({0, 0, 0, 0});
  text(std::string("sheet.png\0junk", 14));
  text("");
  bytes += "FRMS";
  numbers({2});
  for (int32_t x : {16, 8}) {
    numbers({4, 3, x, 0, 8, 8});
    if (version > 1) numbers({std::bit_cast<int32_t>(0.25f)});
    numbers({std::bit_cast<int32_t>(-10000000.0f), 0, 0, 0, 0, 0});
    text("frame");
    numbers({1, 5, 6});
    text("nose");
  }
  return bytes;
}

TEST_F(AnimatedTexture, FramesInheritTheirRegistrationAndTransformButNotTheirAlpha) {
  const auto texture = Load(R"(<framelist>
    <frame x="0" y="0" w="8" h="8" alpha=""><anchor name="nose" x="0x10" y="-2"/></frame>
    <frame x="8" y="0" w="6" h="4" regx="2" regy="3" xform="2 0 0 2 10 20" alpha="0.5"/>
    <frame x="16" y="0" w="8" h="8"/>
    <frame x="24" y="0" w="8" h="8" xform=""/>
  </framelist>)");
  ASSERT_EQ(texture->GetFrameCount(), 4);
  EXPECT_EQ(texture->GetFrame(0)->anchors.at(0).position, (TPoint{0, -2}));
  EXPECT_EQ(texture->GetFrameRegistration(3), (TPoint{2, 3}));
  EXPECT_FALSE(texture->GetFrame(3)->transform);
  EXPECT_EQ(Edges(texture->GetFrameRect(1)), (std::array{8, 0, 14, 4}));
  EXPECT_EQ(texture->GetFrameRect(4), TRect());

  EXPECT_EQ(ColourOf(*texture, 0), kRed);
  EXPECT_EQ(ColourOf(*texture, 4), kRed) << "an index past the end is ignored";
  ColourOf(*texture, 1);
  EXPECT_NEAR(TColor32(Pixel(110, 118)).GetG(), 127, 1);
  ColourOf(*texture, 2);
  EXPECT_EQ(Pixel(105, 116), kBlack);
  EXPECT_EQ(Pixel(108, 116), kBlue);
  EXPECT_EQ(ColourOf(*texture, -1), kBlack);
  EXPECT_EQ(texture->GetWidth(), 0);
}

TEST_F(AnimatedTexture, ANumberThatIsNotOneAsAWholeReadsAsFarAsItGoesAndIsNamedWithItsFileAndLine) {
  const auto texture = Load(R"(<framelist>
    <frame x="1,5" y=" 2 " w="8" h="8" alpha="0,5"><anchor name="nose" x="0x10" y="-2"/></frame>
    <frame x="8" y="0" w="6" h="4" xform="2 0 0 2 1e1 2x"/>
    <frame x="16" y="0" w="8" h="8" xform="+2 0 0 2.5e0 10 20" alpha="0.5"/>
  </framelist>
  <timeline frametime="50ms"><keyframe frame="2a"/><keyframe frame="2" time="1.5"/><keyframe frame="+3"/></timeline>)");
  ASSERT_EQ(texture->GetFrameCount(), 3);
  EXPECT_EQ(Edges(texture->GetFrameRect(0)), (std::array{1, 2, 9, 10}));
  EXPECT_EQ(texture->GetFrame(0)->alpha, 0);
  EXPECT_EQ(texture->GetFrame(0)->anchors.at(0).position, (TPoint{0, -2}));
  ASSERT_TRUE(texture->GetFrame(1)->transform);
  EXPECT_EQ(*texture->GetFrame(1)->transform, TMat3(2, 0, 0, 0, 2, 0, 10, 2, 1));
  EXPECT_EQ(texture->GetFrame(2)->alpha, 0.5f);
  const auto timeline = texture->GetTimeline("main");
  EXPECT_FLOAT_EQ(timeline->GetLength(), 0.101f);
  const auto& keyFrames = timeline->GetKeyFrames();
  EXPECT_EQ(keyFrames[0].frame, 1);
  EXPECT_EQ(keyFrames[1].time, 1);
  EXPECT_EQ(keyFrames[2].frame, 2);

  for (const char* expected : {
           "anim/a1.xml:2: <frame>: the x \"1,5\" is not a number; it reads as 1",
           "anim/a1.xml:2: <frame>: the alpha \"0,5\" is not a number; it reads as 0",
           "anim/a1.xml:2: <anchor>: the x \"0x10\" is not a number; it reads as 0",
           "anim/a1.xml:3: <frame>: the xform \"2 0 0 2 1e1 2x\" is not a number; it reads as 2 0 0 2 10 2",
           "anim/a1.xml:6: <timeline>: the frametime \"50ms\" is not a number; it reads as 50",
           "anim/a1.xml:6: <keyframe>: the frame \"2a\" is not a number; it reads as 2",
           "anim/a1.xml:6: <keyframe>: the time \"1.5\" is not a number; it reads as 1",
       }) {
    EXPECT_THAT(Log(), HasSubstr(expected));
  }
  EXPECT_THAT(Log(), testing::Not(HasSubstr("the xform \"+2")));
}

TEST_F(AnimatedTexture, ADescriptionOfManyMistakesCostsTheLogAFewLines) {
  // Each frame's x is no number and reads as one that puts the frame beyond the sheet; each jump names no frame.
  std::string frames;
  std::string keyFrames;
  for (int index = 0; index < 1'000; ++index) {
    frames += "<frame x='40,5' y='0' w='8' h='8'/>\n";
    keyFrames += "<keyframe jumpto='nowhere'/>";
  }
  const size_t logged = Log().size();
  const auto texture = Load("<framelist>\n" + frames + "</framelist><timeline>" + keyFrames + "</timeline>");
  ASSERT_EQ(texture->GetFrameCount(), 1'000);
  const std::string log = Log().substr(logged);
  EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 25) << log;
  EXPECT_THAT(log, HasSubstr("ERROR: anim/a1.xml:6: <frame>: the x \"40,5\" is not a number; it reads as 40"));
  EXPECT_THAT(log, HasSubstr("ERROR: anim/a1.xml: 995 more like \"<frame>: the x \"...\" is not a number; it reads "
                             "as ...\" are not named one by one"));
  EXPECT_THAT(log, HasSubstr("ERROR: anim/a1.xml:6: frame 5, 8 by 8 at (40, 0), reaches beyond its picture"));
  EXPECT_THAT(log, HasSubstr("ERROR: anim/a1.xml: 995 more like \"frame ..., ... by ... at (..., ...), reaches "
                             "beyond its picture ... of ... by ... pixels\" are not named one by one"));
  EXPECT_THAT(log, HasSubstr("anim/a1.xml: 995 more like \"Frame name not found: ...\" are not named one by one"));
}

TEST_F(AnimatedTexture, ReadsTimelinesAndResolvesTheirJumps) {
  const auto texture = Load(std::string(kFourFrames) + R"(
    <timeline frametime="1"/>
    <timeline frametime="100">
      <keyframe frame="1" name="twice"/> <keyframe frame="2" time="250"/> <keyframe name="twice"/>
      <keyframe time="pause"/> <keyframe comment="c"/> <keyframe frame="3" lua="x=1" name="call"/>
      <keyframe frame="3" jumpto="call" lua="x=1"/> <keyframe jumpto="twice"/> <keyframe jumpto="2b"/>
      <keyframe jumpto="nowhere"/>
    </timeline>)");
  const auto timeline = texture->GetTimeline("main");
  EXPECT_EQ(timeline->GetOwner(), texture);
  EXPECT_FLOAT_EQ(timeline->GetLength(), 0.45f);
  const auto& keyFrames = timeline->GetKeyFrames();
  EXPECT_THAT(keyFrames[3], testing::FieldsAre(kTimePause, 0, KeyFrameType::kWait, "", ""));
  EXPECT_THAT(keyFrames[5], testing::FieldsAre(kTimeDefault, 2, KeyFrameType::kLua, "call", "x=1"));
  EXPECT_THAT(keyFrames[6], testing::FieldsAre(kTimeDefault, 0, KeyFrameType::kJumpTo, "", "5;call"));
  EXPECT_EQ(keyFrames[7].text, "0;twice");
  EXPECT_EQ(keyFrames[8].text, "2b");
  EXPECT_EQ(keyFrames[9].text, "0;nowhere");
  EXPECT_THAT(Log(), HasSubstr("Frame name not found: nowhere"));
  EXPECT_EQ(texture->GetTimeline("other"), nullptr);
}

TEST_F(AnimatedTexture, ABrokenDescriptionIsLoggedAndGivesNoFrames) {
  const std::pair<std::string, const char*> cases[] = {
      {"<?xml version='1.0'?>", "does not contain a sequence node"},
      {"<s><framelist/></s>", "does not contain an img node"},
      {"<s><img/></s>", "does not contain a framelist node"},
      {"<s><img/><framelist/></s>", "does not contain any frames!"},
      {std::string("<s><img name='gone.png'/>") + kFourFrames + "</s>", "cannot load its image gone.png"},
  };
  int index = 0;
  for (const auto& [xml, message] : cases) {
    const std::string name = "broken" + std::to_string(index++) + ".xml";
    WriteAsset(name, xml);
    const auto texture = TAnimatedTexture::Get(name);
    EXPECT_EQ(texture->GetFrameCount(), 0);
    EXPECT_EQ(ColourOf(*texture, 0), kBlack);
    EXPECT_THAT(Log(), HasSubstr("Animation " + name + " " + message));
  }
}

TEST_F(AnimatedTexture, ReadsEveryVersionOfTheBinaryForm) {
  for (int32_t version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    const std::string name = "anim/v" + std::to_string(version) + ".anm";
    WriteAsset(name, BinaryDescription(version));
    EXPECT_EQ(TAnimatedTexture::Get(name), nullptr) << "without an XML file beside it";
    WriteAsset(name + ".xml", "");
    const auto texture = TAnimatedTexture::Get(name, true);
    ASSERT_EQ(texture->GetFrameCount(), 2);
    EXPECT_EQ(texture->GetFrame(1)->anchors.at(0).name, "nose");
    EXPECT_EQ(texture->GetTimeline("main")->GetKeyFrames().Size(), 2);
    EXPECT_NEAR(TColor32(ColourOf(*texture, 1)).GetG(), version > 1 ? 63 : 255, 1);
  }
}

TEST_F(AnimatedTexture, ABinaryDescriptionThatIsCutOffOrOverstatesACountFails) {
  const std::string whole = BinaryDescription(2);
  const auto read = [this](const std::string& bytes) {
    WriteAsset("b.anm", bytes);
    return LoadDescription("b.anm");
  };
  for (size_t size = 0; size < whole.size(); size += 3) EXPECT_FALSE(read(whole.substr(0, size))) << size;
  EXPECT_FALSE(read(std::string(whole).replace(whole.find("FRMS") + 4, 4, "\xFF\xFF\xFF\x7F")));
  EXPECT_FALSE(read(whole + "SCRP\x09"));

  const auto scripted = read(whole + std::string("SCRP\x02\0\0\0go", 10));
  EXPECT_EQ(scripted.value().scriptText, "go");
  EXPECT_TRUE(scripted.value().timelines.empty());
}

TEST_F(AnimatedTexture, NamesAndOptionsChooseTheSheet) {
  WriteDescription("fox", kFourFrames);
  WritePicture("anim/other.png", 32, 8, kBlue);
  WritePicture("anim/holes.png", 32, 8, [](int x, int) { return x < 8 ? kBlack : kWhite; });
  WriteAsset("masked.xml", std::string("<s><img name='anim/sheet.png' mask='anim/holes.png'/>") + kFourFrames + "</s>");

  const auto plain = TAnimatedTexture::Get("anim/fox", true);
  EXPECT_EQ(TAnimatedTexture::Get("anim/fox"), plain);
  EXPECT_EQ(TAnimatedTexture::Get("anim/wolf"), nullptr);
  EXPECT_EQ(TAnimatedTexture::Get("anim/fox.xml?mask=gone.png"), nullptr);
  EXPECT_EQ(ColourOf(*TAnimatedTexture::Get("anim/fox.xml?image=other.png,norotate", true), 0), kBlue);
  EXPECT_EQ(ColourOf(*plain, 0), kRed);
  for (const char* name : {"masked.xml", "anim/fox.xml?mask=anim/holes.png"}) {
    const auto masked = TAnimatedTexture::Get(name, true);
    EXPECT_EQ(ColourOf(*masked, 0), kBlack) << name;
    EXPECT_EQ(ColourOf(*masked, 1), kGreen) << name;
  }

  const auto forAtlas = TAnimatedTexture::Get("anim/fox.xml?slow,proxyload");
  EXPECT_EQ(forAtlas->GetLoadState(), TLoadState::kNotLoaded);
  EXPECT_EQ(forAtlas->GetFrameCount(), 4);
  EXPECT_EQ(forAtlas->GetCurrentFrame(), nullptr);
  EXPECT_EQ(TextureLock(*forAtlas, LockMode::kReadOnly).Row(0)[8].argb, kGreen);
}

TEST_F(AnimatedTexture, StillDrawsWhenSomeOrAllOfItsFramesOutlivedAnEarlierLoad) {
  WriteDescription("fox", kFourFrames);
  auto texture = TAnimatedTexture::Get("anim/fox.xml", true);
  texture->Load();
  EXPECT_EQ(ColourOf(*texture, 3), kWhite);

  texture->SetCurrentFrame(0);
  const auto survivor = texture->GetCurrentFrame();
  const std::weak_ptr<TAnimatedTexture> earlier = std::exchange(texture, nullptr);
  ColourOf(*Load(kFourFrames), 0);
  TAssetManager::Instance()->ServiceLoader();
  ASSERT_TRUE(earlier.expired());
  EXPECT_EQ(ColourOf(*TAnimatedTexture::Get("anim/fox.xml", true), 2), kBlue);
}

TEST(AnimatedTextureDevice, TheSheetSurvivesAResetAndANewDevice) {
  support::FakeGraphics graphics;
  support::EngineFixture engine;
  engine.WritePicture("sheet.png", 32, 8, kGreen);
  engine.WriteAsset("fox.xml", std::string("<s><img name='sheet.png'/>") + kFourFrames + "</s>");
  ASSERT_TRUE(engine.Start());
  const auto texture = TAnimatedTexture::Get("fox", true);

  for (const int failedResets : {0, 1}) {
    SCOPED_TRACE(failedResets);
    engine.Draw2d([&] { texture->DrawAt(100, 100); });
    graphics.LoseDevice();
    engine.RunFrames(2);
    graphics.StartRecording();
    graphics.Fail("Reset", host::Result::kInvalidCall, failedResets);
    graphics.AllowReset();
    ASSERT_TRUE(engine.RunFrames(3));
    ASSERT_EQ(graphics.CountOf("CreateDevice"), failedResets);
    engine.Draw2d([&] { texture->DrawAt(100, 100); });
    EXPECT_EQ(engine.Pixel(100, 100), kGreen);
  }
}

/// Stands in for a model file: it has one animation, "run".
class Container : public TAnimationContainer {
 public:
  bool DoLoad() override { return true; }
  std::shared_ptr<TAnimation> GetAnimation(const TString& name) override {
    const auto animation = std::make_shared<TKeyFramedAnimation>(name, 0);
    animation->GetKeyFrames().PushBack({});
    animation->SetFrameTime(2000);
    return name == "run" ? animation : nullptr;
  }
};

TEST_F(AnimatedTexture, AnimationsAreFoundByFileAndName) {
  WriteDescription("fox", kFourFrames);
  const auto texture = TAnimatedTexture::Get("anim/fox?alpha");
  EXPECT_EQ(FindAnimation("anim/fox<main>?alpha", true), texture->GetTimeline("main"));
  for (const char* name : {"anim/fox", "anim/fox>main<", "anim/fox<>", "anim/gone<main>", "anim/sheet<main>"}) {
    EXPECT_EQ(FindAnimation(name, true), nullptr) << name;
  }

  const auto container = std::make_shared<Container>();
  TAssetManager::Instance()->AddAsset("deer.p3d", container, true);
  const auto run = FindAnimation("deer.p3d<run>", false);
  const auto fly = FindAnimation("deer.p3d<fly>", false);
  ASSERT_TRUE(ClassCast<TProxyAnimation>(run));
  EXPECT_FALSE(container->IsLoaded());
  EXPECT_TRUE(run->IsKindOf(T2dAnimation::ClassId()));
  EXPECT_EQ(run->GetLength(), 2);
  EXPECT_EQ(ResolveAnimation<T2dAnimation>(run), run->GetTarget());
  EXPECT_FALSE(fly->IsKindOf(T2dAnimation::ClassId()));
  EXPECT_EQ(fly->GetLength(), 0);
  EXPECT_TRUE(ClassCast<TKeyFramedAnimation>(FindAnimation("deer.p3d<run>", false)));
}

}  // namespace
}  // namespace FH50
