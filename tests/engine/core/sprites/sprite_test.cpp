#include "engine/core/base/settings/settings.h"
#include "engine/core/sprites/textsprite.h"
#include "engine/core/text/textgraphic.h"
#include "spritefixture.h"

namespace FH50 {
namespace {

class Sprite : public SpriteFixture {
 protected:
  /// A sprite that shows a 20 by 10 picture of one colour.
  std::shared_ptr<TSprite> Block(uint32_t colour, int32_t drawOrder = 0) {
    const std::string name = std::to_string(colour) + ".png";
    WritePicture(name, 20, 10, colour);
    const auto texture = TTexture::GetTexture(name);
    texture->EnsureLoaded();
    return TSprite::Create(drawOrder, texture);
  }

  /// The box round everything that is not black.
  TRect Lit() const {
    const std::vector<uint32_t> pixels = ReadPixels();
    TRect lit = TSprite::kNoBounds;
    for (int i = 0; i < std::ssize(pixels); ++i) {
      if (pixels[i] != kBlack) lit = TRect::Union(lit, {i % 800, i / 800, i % 800 + 1, i / 800 + 1});
    }
    return lit;
  }
};

/// Notes its name when it is drawn.
class Witness : public TSprite {
 public:
  Witness(int32_t drawOrder, char name, std::string& drawn) : TSprite(drawOrder), name_(name), drawn_(drawn) {}

 private:
  void DrawSelf(const TDrawSpec&) override { drawn_ += name_; }

  char name_;
  std::string& drawn_;
};

TEST(SpriteTree, DrawsByOrderThenByArrivalDownToTheDepth) {
  std::string drawn;
  const auto make = [&](int32_t order, char name) { return std::make_shared<Witness>(order, name, drawn); };
  const auto root = make(0, 'R');
  const auto order = [&](int32_t depth) {
    drawn.clear();
    root->Draw(TDrawSpec(), depth);
    return drawn;
  };
  const auto a = make(0, 'a');
  root->AddChild(make(5, 'z'));
  root->AddChild(a);
  root->AddChild(make(0, 'b'));
  root->AddChild(make(-1, 'u'));
  root->AddChild(a);
  a->AddChild(make(0, '1'));
  EXPECT_EQ(order(-1), "uRa1bz");
  EXPECT_EQ(order(1), "uRabz");
  EXPECT_EQ(order(0), "R");

  a->SetVisible(false);
  root->AddChild(make(-2, 'v'), true);
  EXPECT_EQ(order(-1), "uRbzv");
  root->SortChildren();
  EXPECT_EQ(order(-1), "vuRbz");
}

TEST(SpriteTree, AChildHasOneParentAndMayOutliveIt) {
  auto first = TSprite::Create();
  auto second = TSprite::Create();
  first->AddChild(TSprite::Create());
  second->AddChild(first->GetChildren().front());
  const auto child = second->GetChildren().front();
  EXPECT_TRUE(first->GetChildren().empty());
  EXPECT_FALSE(first->RemoveChild(child));
  EXPECT_EQ(child->GetParent(), second.get());
  EXPECT_EQ(GetSetting("current_sprite_count"), "3");

  second.reset();
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(GetSetting("current_sprite_count"), "2");
}

TEST_F(Sprite, ChildrenMoveAndFadeWithTheirParent) {
  const auto parent = Block(kRed);
  const auto child = Block(kGreen, -1);
  child->drawSpec.matrix[2] = {10, 0, 1};
  parent->AddChild(child);
  parent->drawSpec.matrix.ScaleUniform(2);
  Show(*parent);
  EXPECT_EQ(Pixel(110, 100), kRed);
  EXPECT_EQ(Pixel(130, 100), kGreen);
  EXPECT_EQ(Edges(Lit()), Edges(parent->GetBounds(origin)));

  parent->drawSpec.alpha = 0.5f;
  Show(*parent);
  EXPECT_NEAR(TColor32(Pixel(130, 100)).GetG(), 127, 1);

  child->SetVisible(false);
  EXPECT_EQ(Edges(parent->GetBounds(origin)), (std::array{80, 90, 140, 110}));
  EXPECT_EQ(Edges(parent->GetBounds(origin, 0)), (std::array{80, 90, 120, 110}));
  EXPECT_EQ(TSprite::Create()->GetBounds(origin), TSprite::kNoBounds);
}

TEST_F(Sprite, HitTestsReadTheAlphaThatIsDrawnAtThePoint) {
  // The top-left quarter is opaque, the top-right half transparent and the rest clear.
  WritePicture("mask.png", 20, 10, [](int x, int y) { return y >= 5 ? 0 : x < 10 ? kRed : 0x80FF0000; });
  const auto sprite = TSprite::Create(0, TTexture::GetTexture("mask.png"));
  const struct {
    TPoint point;
    int32_t threshold;
    bool hit;
  } cases[] = {
      {{90, 95}, 255, true},   {{99, 99}, 255, true},   {{99, 100}, 1, false}, {{100, 99}, 60, true},
      {{100, 99}, 255, false}, {{95, 102}, 0, true},    {{95, 102}, -1, true}, {{109, 104}, -1, true},
      {{110, 100}, -1, false}, {{100, 105}, -1, false},
  };
  for (const auto& [point, threshold, hit] : cases) {
    EXPECT_EQ(sprite->HitTest(point, origin, threshold), hit) << point.x << ", " << point.y << " at " << threshold;
  }

  sprite->AddChild(Block(kBlue));
  EXPECT_TRUE(sprite->HitTest({95, 102}, origin, 255));
  EXPECT_FALSE(sprite->HitTest({95, 102}, origin, 255, 0));
  Draw2d([&] { EXPECT_FALSE(sprite->HitTest({95, 102}, origin, 255)); });
  sprite->SetVisible(false);
  EXPECT_FALSE(sprite->HitTest({95, 102}, origin, -1));
}

TEST_F(Sprite, TextIsAlignedToThePositionAndTurnsAndScalesAboutIt) {
  const auto sprite = TTextSprite::Create(50, 50, kHAlignCenter | kVAlignCenter, "", 20, {255, 255, 255, 255});
  sprite->SetText("HHHH");
  sprite->SetSize(200, 80);
  Show(*sprite);
  const TRect upright = Lit();
  EXPECT_NEAR(upright.left + upright.right, 200, 5);
  EXPECT_NEAR(upright.top + upright.bottom, 200, 5);

  sprite->drawSpec.matrix.ScaleUniform(2).Rotate(kPi / 2);
  Show(*sprite);
  EXPECT_NEAR(Lit().Height(), 2 * upright.Width(), 3);
  EXPECT_NEAR(Lit().top + Lit().bottom, 200, 10);
  EXPECT_NEAR(Lit().left + Lit().right, 200, 10);

  sprite->drawSpec = TDrawSpec();
  sprite->SetAlignment(kHAlignRight | kVAlignBottom);
  Show(*sprite);
  EXPECT_NEAR(Lit().right, 100, 3);
  EXPECT_NEAR(Lit().bottom, 95, 3);
}

TEST_F(Sprite, OnlyItsDrawableGivesATextSpriteAnArea) {
  const auto sprite = TTextSprite::Create(200, 50, 0, "", 20, {255, 255, 255, 255});
  sprite->SetText("Text");
  EXPECT_FALSE(sprite->HitTest({105, 108}, origin, -1));

  sprite->SetDrawable(Block(0)->GetDrawable());
  sprite->drawSpec.flags = TDrawSpec::kUseOffset | TDrawSpec::kMirrorX;
  sprite->SetVisible(false);
  EXPECT_EQ(Edges(sprite->GetBounds(origin)), (std::array{100, 100, 120, 110}));
  EXPECT_TRUE(sprite->HitTest({105, 108}, origin, 255));
}

}  // namespace
}  // namespace FH50
