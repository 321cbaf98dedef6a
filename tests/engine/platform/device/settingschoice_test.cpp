#include "engine/platform/device/settingschoice.h"

#include <gmock/gmock.h>

#include "engine/platform/device/devicewindow.h"
#include "engine/platform/device/enumeration.h"
#include "engine/platform/device/frameworktest.h"

namespace FH50 {
namespace {

using enum TMatchType;
using host::DeviceType;
using host::DisplayMode;
using host::Format;
using host::PresentInterval;
using host::SwapEffect;
using testing::ElementsAre;

constexpr Format kTrue = Format::kX8R8G8B8;
constexpr Format kHigh = Format::kR5G6B5;

class SettingsChoice : public FrameworkTest {
 protected:
  SettingsChoice() {
    card.desktopMode = {1280, 1024, 70, kTrue};
    card.modes = {{1280, 1024, 75, kTrue}, {1024, 768, 85, kTrue},         {1280, 1024, 60, kTrue},
                  {800, 600, 60, kHigh},   {1024, 768, 60, kTrue},         {800, 600, 60, kTrue},
                  {639, 480, 60, kTrue},   {800, 600, 60, Format::kR8G8B8}};
    card.backBufferFormats = card.formats[host::FormatUse::kBlending] = {kTrue, kHigh};
    card.formats[host::FormatUse::kDepthStencil] = {Format::kD16, Format::kD24X8, Format::kD24S8, Format::kD32};
    card.caps.presentIntervals = {PresentInterval::kOne, PresentInterval::kTwo};
    card.multisampleTypes = {0, 2, 6};
  }

  static TDeviceSettings Chosen(TDeviceSettings request, const TMatchRules& rules = TMatchRules(kClosest)) {
    EXPECT_EQ(ChooseDeviceSettings(request, rules), DeviceResult::kOk);
    return request;
  }

  support::FakeAdapter& card = graphics.cards[0];
};

TEST_F(SettingsChoice, TheCatalogueHoldsWhatWorks) {
  graphics.AddCard().modes = {{320, 200, 60, kTrue}};
  graphics.AddCard().multisampleTypes = {};
  const TDeviceEnumeration& catalogue = GetDeviceEnumeration();
  ASSERT_EQ(catalogue.GetAdapterRecords().size(), 2u);
  EXPECT_EQ(catalogue.GetAdapterRecord(1)->uniqueDescription, "Test card (#1)");
  EXPECT_THAT(catalogue.GetAdapterRecord(0)->displayModes,
              ElementsAre(DisplayMode{800, 600, 60, kTrue}, DisplayMode{800, 600, 60, kHigh},
                          DisplayMode{1024, 768, 60, kTrue}, DisplayMode{1024, 768, 85, kTrue},
                          DisplayMode{1280, 1024, 60, kTrue}, DisplayMode{1280, 1024, 75, kTrue}));

  const auto find = [&](int adapter, bool windowed) {
    return catalogue.GetDeviceCombo({adapter, DeviceType::kHardware, kTrue, kTrue, windowed});
  };
  ASSERT_TRUE(find(0, true) && find(0, false));
  EXPECT_THAT(find(0, true)->intervals, ElementsAre(PresentInterval::kDefault, PresentInterval::kOne));
  EXPECT_THAT(find(0, false)->intervals, testing::Contains(PresentInterval::kTwo));
  EXPECT_TRUE(find(1, true));
  EXPECT_FALSE(find(1, false));
}

TEST_F(SettingsChoice, ASoftwareDeviceMustProveItselfAndComesSecond) {
  card.deviceTypes = {DeviceType::kHardware, DeviceType::kSoftware, DeviceType::kReference};
  ASSERT_EQ(CreateDeviceWindow("", {}), DeviceResult::kOk);
  graphics.Fail("CreateDevice", host::Result::kFailed);
  EXPECT_FALSE(GetDeviceEnumeration().GetDeviceTypeRecord(0, DeviceType::kSoftware));
  EXPECT_EQ(Chosen({}).deviceType, DeviceType::kHardware);
  EXPECT_EQ(Chosen({.deviceType = DeviceType::kReference}).deviceType, DeviceType::kReference);
}

TEST_F(SettingsChoice, IgnoredFieldsTakeTheirDefaults) {
  TDeviceSettings expected{.deviceType = DeviceType::kHardware,
                           .adapterFormat = kTrue,
                           .behaviour = {VertexProcessing::kHardware},
                           .present = {.width = 640,
                                       .height = 480,
                                       .format = kTrue,
                                       .backBufferCount = 1,
                                       .swapEffect = SwapEffect::kDiscard,
                                       .windowed = true,
                                       .hasDepth = true,
                                       .depthFormat = Format::kD32,
                                       .discardDepth = true}};
  EXPECT_EQ(Chosen({.adapterOrdinal = 5, .present = {.width = 1, .backBufferCount = 3}}, TMatchRules()), expected);

  TMatchRules fullScreen;
  fullScreen.windowed = kKeep;
  expected.present.windowed = false;
  expected.present.width = 1280;
  expected.present.height = 1024;
  expected.present.refreshRate = 75;
  EXPECT_EQ(Chosen({}, fullScreen), expected);
}

TEST_F(SettingsChoice, ClosestFieldsTakeTheNearestOnOffer) {
  card.caps.hardwareTransform = false;
  TDeviceSettings request{.adapterOrdinal = 7,
                          .adapterFormat = kTrue,
                          .behaviour = {VertexProcessing::kMixed, true},
                          .present = {.width = 1000,
                                      .height = 700,
                                      .format = Format::kA8R8G8B8,
                                      .backBufferCount = 9,
                                      .multisampleType = 4,
                                      .multisampleQuality = 3,
                                      .swapEffect = SwapEffect::kDiscard,
                                      .depthFormat = Format::kD24FloatS8,
                                      .refreshRate = 80,
                                      .interval = PresentInterval::kFour}};
  const TDeviceSettings expected{.deviceType = DeviceType::kHardware,
                                 .adapterFormat = kTrue,
                                 .behaviour = {VertexProcessing::kSoftware, true},
                                 .present = {.width = 1024,
                                             .height = 768,
                                             .format = kTrue,
                                             .backBufferCount = 3,
                                             .multisampleType = 2,
                                             .swapEffect = SwapEffect::kDiscard,
                                             .hasDepth = true,
                                             .depthFormat = Format::kD24S8,
                                             .discardDepth = true,
                                             .refreshRate = 85}};
  EXPECT_EQ(Chosen(request), expected);

  request.present.swapEffect = SwapEffect::kFlip;
  request.present.windowed = true;
  card.desktopMode->format = kHigh;
  const TDeviceSettings window = Chosen(request);
  EXPECT_EQ(window.adapterFormat, kHigh);
  EXPECT_EQ(std::tuple(window.present.width, window.present.multisampleType, window.present.refreshRate),
            std::tuple(1000, 0, 0));
}

TEST_F(SettingsChoice, AKeptFieldThatNobodyOffersFailsAndChangesNothing) {
  card.caps.hardwareTransform = false;
  const std::pair<TMatchType TMatchRules::*, TDeviceSettings> cases[] = {
      {&TMatchRules::adapterOrdinal, {.adapterOrdinal = 1}},
      {&TMatchRules::deviceType, {.deviceType = DeviceType::kReference}},
      {&TMatchRules::adapterFormat, {.adapterFormat = Format::kX1R5G5B5}},
      {&TMatchRules::vertexProcessing, {.behaviour = {VertexProcessing::kHardware}}},
      {&TMatchRules::resolution, {.present = {.width = 1000, .height = 700, .windowed = true}}},
      {&TMatchRules::backBufferFormat, {.present = {.format = Format::kA8R8G8B8}}},
      {&TMatchRules::multisample, {.present = {.multisampleType = 2, .multisampleQuality = 1}}},
      {&TMatchRules::depthFormat, {.present = {.depthFormat = Format::kD15S1}}},
      {&TMatchRules::stencilFormat, {.present = {.depthFormat = Format::kD24X4S4}}},
      {&TMatchRules::refreshRate, {.present = {.refreshRate = 100}}},
      {&TMatchRules::presentInterval, {.present = {.interval = PresentInterval::kImmediate}}},
  };
  for (const auto& each : cases) {
    TMatchRules rules;
    rules.*each.first = kKeep;
    TDeviceSettings settings = each.second;
    EXPECT_EQ(ChooseDeviceSettings(settings, rules), DeviceResult::kNoCompatibleDevice) << &each - cases;
    EXPECT_EQ(settings, each.second);
  }
}

}  // namespace
}  // namespace FH50
