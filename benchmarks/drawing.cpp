#include "benchmarks.h"
#include "engine/core/particles/luaparticlesystem.h"
#include "engine/core/sprites/sprite.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/device/mainloop.h"
#include "floor/swarm.h"
#include "screen.h"
#include "support/enginefixture.h"

namespace bench {
namespace {

using namespace FH50;

constexpr int kParticleCount = 20'000;
constexpr int kParticleSide = 8;
/// They live through the whole run, and stay on the screen.
constexpr char kParticleScript[] = R"(
SetTexture("disc.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
SetNumParticles(20000)

pPosition:Init(Vec2(1, 0) * fRange(40, 984) + Vec2(0, 1) * fRange(40, 728))
pVelocity:Init(f2dRadius(fRange(5, 20)))

pAge:Anim(pAge + fAge())
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pColor:Anim(fFade(pAge, Color(1, 1, 1, 1), 4000, Color(1, 1, 1, 0)))
Anim(fExpire(fGreater(pAge, 4000)))

function Update(seconds) CreateParticles(20000) end
)";

constexpr int kTextLines = 40;
constexpr int kTextColumns = 100;
constexpr int kTextSize = 16;
constexpr int kGlyphSide = 14;
constexpr std::string_view kSentence =
    "The quick brown fox jumps over the lazy ranger, who wakes at six and counts 23 larks. ";

/// The engine without a game, on the screen.
class Stage : public support::EngineFixture {
 public:
  Stage() {
    ShowOnScreen(*this);
    Require(Start({.screen = {kScreenWidth, kScreenHeight}}), "start the engine");
  }

  void WriteDisc(int side) {
    WritePicture("disc.png", side, side,
                 [side, pixels = PaintDisc(side)](int x, int y) { return pixels[y * side + x]; });
  }

  /// The milliseconds of a frame that clears the screen, calls `draw` and shows the result.
  double TimeFrame(const std::function<void()>& draw) {
    return TimeEngine([&] {
      Draw2d(draw);
      PresentFrame();
    });
  }
};

/// A sprite for each quad of a swarm.
class SpriteSwarm {
 public:
  explicit SpriteSwarm(int count) : swarm_(count, kSpriteSide, kHalfTransparent) {
    const std::shared_ptr<TTexture> disc = TTexture::GetTexture("disc.png");
    Require(disc != nullptr, "load its picture");
    for (int i = 0; i < count; ++i) {
      sprites_.push_back(TSprite::Create(0, disc));
      sprites_.back()->drawSpec.alpha = 0.5f;
      root_->AddChild(sprites_.back());
    }
  }

  void MoveAndDraw() {
    auto sprite = sprites_.begin();
    for (const Quad& quad : swarm_.Move()) {
      (*sprite++)->drawSpec.matrix[2] = {quad.left + quad.width / 2, quad.top + quad.height / 2, 1};
    }
    root_->Draw(TDrawSpec());
  }

 private:
  Swarm swarm_;
  std::shared_ptr<TSprite> root_ = TSprite::Create();
  std::vector<std::shared_ptr<TSprite>> sprites_;
};

TString PageOfText() {
  std::string page;
  for (int line = 0; line < kTextLines; ++line) {
    if (line > 0) page += "<br>";
    for (int column = 0; column < kTextColumns; ++column) page += kSentence[(line + column) % kSentence.size()];
  }
  return page;
}

std::vector<Quad> PageOfQuads() {
  constexpr float kAdvance = 10;
  std::vector<Quad> quads;
  for (float line = 0; line < kTextLines; ++line) {
    for (float column = 0; column < kTextColumns; ++column) {
      quads.push_back({column * kAdvance, line * kTextSize, kGlyphSide, kGlyphSide, 0xFFFFFFFF});
    }
  }
  return quads;
}

}  // namespace

Figures Sprites() {
  Stage stage;
  stage.WriteDisc(kSpriteSide);
  SpriteSwarm sprites(kSpriteCount);
  BareSwarm floor(kSpriteCount, kSpriteSide, kHalfTransparent);
  return Compare(
      kFrames, [&] { return stage.TimeFrame([&] { sprites.MoveAndDraw(); }); },
      [&] { return TimeFloor(floor, [&] { floor.Show(); }); });
}

Figures TenTimesTheSprites() {
  Stage stage;
  stage.WriteDisc(kSpriteSide);
  SpriteSwarm many(10 * kSpriteCount);
  SpriteSwarm few(kSpriteCount);
  return Compare(
      kFrames, [&] { return stage.TimeFrame([&] { many.MoveAndDraw(); }); },
      [&] { return stage.TimeFrame([&] { few.MoveAndDraw(); }); });
}

Figures Particles() {
  Stage stage;
  stage.WriteDisc(kParticleSide);
  TLuaParticleSystem particles;
  particles.Load(kParticleScript);
  const auto updateAndDraw = [&] {
    particles.Update(Stage::kFrameMilliseconds);
    particles.Draw({});
    Require(particles.GetParticles().GetCount() == kParticleCount, "keep its particles alive");
  };
  BareSwarm floor(kParticleCount, kParticleSide, kHalfTransparent);
  return Compare(
      kFrames, [&] { return stage.TimeFrame(updateAndDraw); }, [&] { return TimeFloor(floor, [&] { floor.Show(); }); });
}

Figures Text() {
  Stage stage;
  const auto text =
      TTextGraphic::Create(PageOfText(), kScreenWidth, kScreenHeight, 0, {}, kTextSize, TColor(1.0f, 1.0f, 1.0f, 1.0f));
  Require(text->GetLineCount() == kTextLines, "lay its text out");
  BareLoop floor(kGlyphSide, kGlyphSide, PaintDisc(kGlyphSide));
  const auto showQuads = [&floor, quads = PageOfQuads()] {
    floor.Clear();
    floor.Show(quads);
  };
  // The page moves by a pixel from frame to frame, so that no frame is the same as the one before it, which the host
  // would not draw again.
  float offset = 0;
  const auto draw = [&] {
    offset = 1 - offset;
    text->Draw({0, offset}, kScreenHeight);
  };
  return Compare(
      kFrames, [&] { return stage.TimeFrame(draw); }, [&] { return TimeFloor(floor, showQuads); });
}

}  // namespace bench
