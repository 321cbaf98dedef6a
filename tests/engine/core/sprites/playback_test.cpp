#include "engine/core/base/time/clock.h"
#include "engine/core/sprites/2danimationinstance.h"
#include "engine/core/sprites/animatedsprite.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "spritefixture.h"
#include "support/longscripts.h"
#include "support/lua.h"

namespace FH50 {
namespace {

using testing::HasSubstr;

class Playback : public SpriteFixture {
 protected:
  /// A texture whose timeline "main" has these key frames, at 100 ms each, and that has the further timelines.
  std::shared_ptr<TAnimatedTexture> Texture(const std::string& keyFrames, const std::string& timelines = "") {
    const std::string stem = "it's" + std::to_string(textures_.size());
    WriteDescription(stem, kFourFrames + ("<timeline frametime='100'>" + keyFrames + "</timeline>" + timelines));
    return textures_.emplace_back(TAnimatedTexture::Get("anim/" + stem + ".xml"));
  }

  std::shared_ptr<T2dAnimationInstance> Play(const std::string& keyFrames, const std::string& timelines = "") {
    return T2dAnimationInstance::Create(Texture(keyFrames, timelines)->GetTimeline("main"));
  }

  /// The frame number, from 1, after each of some updates that are 100 ms apart. "." marks the end and "," a pause.
  std::string Watch(T2dAnimationInstance& instance, size_t updates, uint32_t stepMs = 100) {
    std::string seen;
    while (seen.size() < updates) {
      instance.Update();
      seen += std::to_string(instance.GetFrame() + 1);
      if (!instance.IsPlaying()) return seen + ".";
      if (instance.IsPaused()) return seen + ",";
      clock.Advance(stepMs);
    }
    return seen;
  }

  static std::shared_ptr<TAnimatedSprite> Showing(const std::shared_ptr<TTexture>& texture) {
    const auto sprite = TAnimatedSprite::Create();
    sprite->SetDrawable(texture);
    return sprite;
  }

  void TearDown() override { textures_.clear(); }

 private:
  std::vector<std::shared_ptr<TAnimatedTexture>> textures_;
};

const std::string k1 = "<keyframe frame='1'/>";
const std::string k2 = "<keyframe frame='2'/>";
const std::string k3 = "<keyframe frame='3' name='third'/>";
const std::string k4 = "<keyframe frame='4'/>";

std::string Lua(const std::string& text) { return "<keyframe lua=\"" + text + "\"/>"; }

TEST_F(Playback, WalksTheKeyFrames) {
  const std::string other = "<timeline name='other' frametime='100'>" + k4 + k3 + Lua("Returnsub()") + "</timeline>";
  const struct {
    std::string keyFrames;
    const char* frames;
    const char* logged = "";
  } cases[] = {
      {k1 + k2 + k3, "1233."},
      {"<keyframe frame='2' time='200'/><keyframe/><keyframe comment='x'/>" + k4, "22244."},
      {k1 + k3 + k2 + "<keyframe jumpto='third'/>", "13232323"},
      {k2 + "<keyframe frame='4' time='0'/>" + k1, "24444444"},
      {k2 + "<keyframe frame='3' time='pause'/>", "23,"},
      {k1 + k2 + "<keyframe jumpto='7'/>", "12121212",
       "Timeline main has a jumpto command that references an illegal keyframe 7"},
      {k1 + "<keyframe switchtotimeline='gone'/>" + k2, "122.", "invalid target animation gone"},
      {k2 + "<keyframe jumpto='1'/>", "22.", "cycles without waiting"},
      {"<keyframe switchtotimeline='main'/>", "1.", "cycles without waiting"},
      {"<keyframe frame='2' time='50'/><keyframe switchtotimeline='main'/>", "22222222"},
      {Lua("GotoFrame(3)") + k1 + k2 + k4, "44."},
      {Lua("GotoFrame('third')") + k1 + k3, "33."},
      {k2 + Lua("GotoFrame('gone')") + k1, "20,"},
      {k2 + Lua("thisAnim.delay = 300") + k3, "222233."},
      {k2 + Lua("thisAnim.delay = 100"), "222."},
      {k2 + Lua("thisAnim.delay = kTimePause") + k3, "22,"},
      {Lua("thisAnim.defaulttime = 200") + Lua("thisAnim.textureframe = 3") + k2, "44222."},
      {k1 + Lua("Gosub('other')") + k2, "14322."},
      {k1 + Lua("Gosub('other', 'third')") + k2, "1322."},
      {k1 + Lua("Gosub('other'); thisAnim.delay = 100") + k2, "14322."},
      {k1 + Lua("GotoTimeline('gone')") + k2, "122.", "switchtotimeline target timeline [gone] not found."},
      {k1 + Lua("GotoFrame(3); error('oops')") + k2 + k4, "144.", "oops"},
      {k1 + Lua("not Lua") + k2, "122.", "when parsing"},
  };
  for (const auto& [keyFrames, frames, logged] : cases) {
    EXPECT_EQ(Watch(*Play(keyFrames, other), 8), frames) << keyFrames;
    EXPECT_THAT(Log(), HasSubstr(logged));
  }
}

TEST_F(Playback, AKeyFrameThatFailsOnEveryRoundIsLoggedOnce) {
  EXPECT_EQ(Watch(*Play(k1 + Lua("not Lua") + k2 + "<keyframe jumpto='0'/>"), 8), "12121212");
  const std::string log = Log();
  EXPECT_EQ(log.find("when parsing"), log.rfind("when parsing"));
  EXPECT_THAT(log, HasSubstr("key frame not Lua:1:"));
}

TEST_F(Playback, AKeyFrameThatNeverReturnsIsStoppedOnceAndThenPassedOver) {
  const support::StepThroughLongScripts stepper(clock);
  const uint64_t stoppedBefore = CountStoppedScriptRuns();
  EXPECT_EQ(Watch(*Play(k1 + Lua("while true do end") + k2 + "<keyframe jumpto='0'/>"), 8).size(), 8u);
  EXPECT_EQ(CountStoppedScriptRuns(), stoppedBefore + 1);
  EXPECT_THAT(Log(), HasSubstr("ERROR: key frame while true do end:1 has run for 3 seconds without returning"));
}

TEST_F(Playback, AStallSlowsThePlayDown) { EXPECT_EQ(Watch(*Play(k1 + k2 + k3 + k4), 8, 1000), "134."); }

TEST_F(Playback, PausesDoNotCountEvenAtClockTimeZero) {
  const auto instance = Play(k1 + k2 + "<keyframe time='pause'/>" + k4);
  instance->Update();
  instance->SetPaused(true);
  clock.Advance(5000);
  EXPECT_EQ(Watch(*instance, 8), "1,");
  instance->SetPaused(false);
  EXPECT_EQ(Watch(*instance, 8), "122,");
  EXPECT_FLOAT_EQ(instance->GetElapsed(), 0.2f);
  instance->SetPaused(false);
  EXPECT_EQ(instance->GetFrame(), 3);

  clock.Advance(1000);
  EXPECT_FLOAT_EQ(instance->GetPlayTime(), 0.3f);
}

TEST_F(Playback, SettingTheTimeOrTheClockRewinds) {
  const auto instance = Play(k1 + k2 + k3);
  EXPECT_EQ(Watch(*instance, 8), "1233.");
  instance->SetTime(0);
  clock.Advance(1);
  EXPECT_EQ(Watch(*instance, 8), "233.");
  EXPECT_THAT(Log(), testing::Not(HasSubstr("rewinding")));

  instance->SetTime(1.5f);
  instance->SetClock(CreateClock());
  clock.Advance(1000);
  instance->Update();
  EXPECT_FLOAT_EQ(instance->GetElapsed(), 1.5f);
  EXPECT_THAT(Log(), HasSubstr("doesn't support arbitrary time offsets within a keyframed animation; rewinding."));
}

TEST_F(Playback, ARewindForgetsTheDelayThatWasRunning) {
  const auto instance = Play(k1 + Lua("GotoFrame(3)") + k4 + k2 + Lua("thisAnim.delay = 500") + k3);
  EXPECT_EQ(Watch(*instance, 3), "122");
  instance->SetTime(0);
  clock.Advance(1);
  EXPECT_EQ(Watch(*instance, 2), "22");
}

TEST_F(Playback, KeyFramesDoNotQueueBehindASuspendedDialog) {
  TScript& script = *TWindowManager::Instance()->GetScript();
  script.DoLuaString("return function() Yield() end");
  EXPECT_EQ(Watch(*Play(Lua("GotoFrame(2); error('oops')") + k1 + k4), 8), "44.");
  EXPECT_TRUE(script.IsSuspended());
}

TEST_F(Playback, OnlyAPlayThatHasRunLuaHasATableAndNotAfterItsEnd) {
  const TScript& script = *TWindowManager::Instance()->GetScript();
  auto instance = Play(k1 + Lua("seen = thisAnim.current.a"));
  Watch(*instance, 1);
  EXPECT_EQ(support::EvalLua(script, "next(gAnimData) ~= nil"), "false");
  Watch(*instance, 1);
  EXPECT_EQ(support::EvalLua(script, "next(gAnimData) ~= nil, seen"), "true anim/it's0.xml<main>");
  instance.reset();
  EXPECT_EQ(support::EvalLua(script, "next(gAnimData) ~= nil"), "false");
}

TEST_F(Playback, SpritesThatShareATextureShowTheirOwnFrames) {
  WriteDescription("plain", kFourFrames);
  const auto texture = TAnimatedTexture::Get("anim/plain");
  const auto parent = Showing(texture);
  const auto child = TAnimatedSprite::Create(-1);
  child->SetDrawable(texture);
  child->drawSpec.matrix[2] = {20, 0, 1};
  parent->AddChild(child);
  parent->SetFrame(1);
  child->PlayTimeline("main");

  for (const uint32_t colour : {kRed, kGreen, kBlue, kWhite, kWhite}) {
    EXPECT_TRUE(parent->IsPlaying());
    Show(*parent);
    EXPECT_EQ(Pixel(100, 100), kGreen);
    EXPECT_EQ(Pixel(120, 100), colour);
    clock.Advance(50);
  }
  EXPECT_FALSE(parent->IsPlaying());

  child->PlayTimeline("main");
  EXPECT_FALSE(parent->IsPlaying(0));
  EXPECT_TRUE(parent->IsPlaying(1));
  child->PlayTimeline("gone");
  EXPECT_FALSE(parent->IsPlaying());
}

TEST_F(Playback, ASwitchToAnotherTextureShowsInTheSameDraw) {
  WriteDescription("next", kFourFrames + ("<timeline name='idle' frametime='100'>" + k3 + "</timeline>"));
  const auto sprite = Showing(Texture(k2 + "<keyframe switchtotimeline='anim/next.xml&lt;idle>'/>"));
  sprite->PlayTimeline("main");
  Show(*sprite);
  clock.Advance(100);
  Show(*sprite);
  EXPECT_EQ(sprite->GetAnimatedTexture()->GetName(), "anim/next.xml");
  EXPECT_EQ(Pixel(100, 100), kBlue);
}

TEST_F(Playback, BoundsAndHitsFollowThePictureOfTheSpritesOwnFrame) {
  WriteDescription("moved", R"(<framelist><frame x="0" y="0" w="8" h="8"/>
    <frame x="8" y="0" w="8" h="8" regx="2" regy="0" xform="1 0 0 1 10 0"/></framelist>)");
  const auto texture = TAnimatedTexture::Get("anim/moved");
  const auto sprite = Showing(texture);
  sprite->SetFrame(1);
  sprite->drawSpec.matrix.ScaleUniform(2);
  const auto other = Showing(texture);

  EXPECT_EQ(Edges(sprite->GetBounds(origin)), (std::array{116, 100, 132, 116}));
  EXPECT_EQ(Edges(other->GetBounds(origin)), (std::array{100, 100, 108, 108}));
  EXPECT_TRUE(sprite->HitTest({130, 110}, origin, 255));
  EXPECT_FALSE(sprite->HitTest({104, 104}, origin, -1));
  EXPECT_EQ(sprite->drawSpec.flags, 0u);
}

}  // namespace
}  // namespace FH50
