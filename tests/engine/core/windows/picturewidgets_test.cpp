#include "engine/core/windows/widgets/image.h"
#include "engine/core/windows/widgets/slider.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

using Image = WindowFixture;

TEST_F(Image, TakesTheSizeOfItsPicture) {
  AddPicture("tall", 100, 1200, {kRed});
  const std::pair<const char*, TRect> cases[] = {
      {"image = 'red', scale = 2, rotate = true", {0, 0, 20, 40}},
      {"image = 'red', scale = 0.25, w = 99", {0, 0, 5, 3}},
      {"image = 'red', autoscale = true", {0, 0, 1200, 600}},
      {"image = 'tall', autoscale = true", {0, 0, 800, 9600}},
      {"image = 'red', autoscale = true, scale = 2", {0, 0, 40, 20}},
      {"image = 'absent', w = 7, h = 8", {0, 0, 7, 8}},
  };
  for (const auto& [description, rect] : cases) {
    OpenDialog(std::string("Bitmap{name = 'i', ") + description + "}");
    EXPECT_EQ(Find("i").GetRect(), rect) << description;
  }
}

TEST_F(Image, IsOpaqueOnlyWithoutAlpha) {
  AddPicture("glass", 2, 2, {0x80FFFFFF}, true);
  ASSERT_TRUE(TTexture::GetTexture("red")->Save("user:photo.jpg", 1));
  OpenDialog(R"(Bitmap{name = 'plain', image = 'user:photo.jpg'}, Bitmap{name = 'glass', image = 'glass'},
                Bitmap{name = 'asked', image = 'user:photo.jpg', alpha = true, mipmap = true})");
  EXPECT_TRUE(Find("plain").HasFlag(TWindow::kOpaque));
  EXPECT_FALSE(Find("glass").HasFlag(TWindow::kOpaque));
  EXPECT_FALSE(Find("asked").HasFlag(TWindow::kOpaque));
  EXPECT_THAT(Find<TImage>("asked").GetTexture()->GetName().Str(), testing::HasSubstr("?alpha,mipmap"));
}

TEST_F(Image, MirrorsAndTurnsWithinItsWindow) {
  AddPicture("corners", 2, 2, {kRed, kGreen, kBlue, 0xFFFFFFFF});
  const std::pair<const char*, uint32_t> topLeftColours[] = {
      {"", kRed}, {"hflip = true", kGreen}, {"vflip = true", kBlue}, {"rotate = true", kBlue}};
  for (const auto& [properties, colour] : topLeftColours) {
    OpenDialog(std::string("Bitmap{image = 'corners', x = 100, y = 100, scale = 20, ") + properties + "}");
    RunFrame();
    EXPECT_EQ(Pixel(103, 103), colour) << properties;
    Manager().PopModal();
  }
}

class Slider : public WindowFixture {
 protected:
  static TSlider& OpenSlider(const std::string& properties) {
    OpenDialog("Slider{name = 's', sliderimage = 'red', sliderrollimage = 'green', " + properties + "}");
    return Find<TSlider>("s");
  }
};

TEST_F(Slider, FitsItsThicknessAndPlacesItsThumb) {
  const struct {
    const char* properties;
    TRect slider;
    TRect thumb;
  } cases[] = {
      {"w = 300, h = 50, value = 0.5", {0, 0, 300, 10}, {140, 0, 160, 10}},
      {"w = 300, h = 50, hslider = 0, value = 1.5, yoffset = -4", {0, 0, 24, 50}, {-4, 40, 16, 50}},
      {"w = 100, h = 200, hslider = true, scale = 2, railmid = 'blue'", {0, 0, 100, 40}, {0, 0, 40, 20}},
  };
  for (const auto& [properties, sliderRect, thumbRect] : cases) {
    const TSlider& slider = OpenSlider(properties);
    EXPECT_EQ(slider.GetRect(), sliderRect) << properties;
    EXPECT_EQ(slider.GetThumb()->GetRect(), thumbRect) << properties;
  }
  EXPECT_EQ(TakeMessages(), "");
}

TEST_F(Slider, DraggingSetsTheValueAndTheRailPages) {
  TSlider& slider = OpenSlider("h = 110, value = 0.5");
  slider.OnMouseDown({5, 49});
  slider.OnMouseDown({5, 60});
  EXPECT_FALSE(slider.OnMouseMove({5, 5}));
  EXPECT_EQ(TakeMessages(), "11:s 12:s");

  slider.OnMouseDown({5, 52});
  slider.OnMouseMove({5, 27});
  EXPECT_EQ(slider.GetValue(), 0.25f);
  slider.OnMouseLeave();
  slider.OnMouseMove({500, 500});
  EXPECT_EQ(slider.GetValue(), 1);
  EXPECT_EQ(slider.GetThumb()->GetTexture(), TTexture::GetTexture("green"));
  slider.OnMouseUp({500, 500});
  EXPECT_EQ(slider.GetThumb()->GetTexture(), TTexture::GetTexture("red"));
  EXPECT_FALSE(Manager().GetTopModal()->IsTracking(&slider));
  EXPECT_EQ(TakeMessages(), "9:s 9:s 10:s");
}

TEST_F(Slider, AThumbWithoutRoomStaysAtZero) {
  TSlider& slider = OpenSlider("h = 10");
  slider.OnMouseDown({5, 5});
  slider.OnMouseMove({5, 9});
  EXPECT_EQ(slider.GetValue(), 0);
}

TEST_F(Slider, TheRailStretchesItsMiddlePiece) {
  OpenDialog(R"(SetStyle{railtop = 'red', railmid = 'green', railbot = 'blue'},
                Slider{h = 100}, Slider{x = 100, w = 100})");
  RunFrame();
  for (const auto& [along, colour] :
       {std::pair(5, kRed), std::pair(12, kGreen), std::pair(88, kGreen), std::pair(95, kBlue)}) {
    EXPECT_EQ(Pixel(10, along), colour) << along;
    EXPECT_EQ(Pixel(100 + along, 10), colour) << along;
  }
}

}  // namespace
}  // namespace FH50
