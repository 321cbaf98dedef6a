#include <gmock/gmock.h>

#include <tuple>

#include "engine/core/sound/soundmanager.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "support/enginefixture.h"
#include "support/fakewindowsystem.h"

namespace FH50 {
namespace {

using host::Button;
using host::Key;
using host::MessageType;
using testing::ElementsAre;
using testing::IsEmpty;

/// Type, parameter and modifiers.
using Event = std::tuple<EventType, int32_t, uint32_t>;

class Events : public support::EngineTest {
 protected:
  /// Runs a frame and returns the events since the last call.
  std::vector<Event> Delivered() {
    RunFrame();
    std::vector<Event> result;
    for (const TEngineEvent& event : std::exchange(events, {})) {
      result.emplace_back(event.type, event.param, event.modifiers);
    }
    return result;
  }
};

TEST_F(Events, KeysBecomeEngineCodesWithNames) {
  const struct {
    int32_t virtualKey;
    int32_t code;
    const char* name;
  } keys[] = {{117, -95, "F6"}, {123, -89, "F12"}, {124, 0, ""},         {46, -1, "Delete"},
              {38, -128, "Up"}, {99, '3', "3"},    {187, '+', "+"},      {222, '\'', "'"},
              {'A', 'A', "A"},  {13, 13, "Enter"}, {18, -119, "AltKey"}, {34, -122, "PageDown"}};
  for (const auto& key : keys) {
    EXPECT_EQ(MapVirtualKeyToEngineKey(key.virtualKey), key.code) << key.virtualKey;
    EXPECT_EQ(TPlatform::GetKeyName(key.code), key.name) << key.virtualKey;
  }
}

TEST_F(Events, EachMessageGivesItsEvent) {
  ASSERT_TRUE(Start());
  const auto key = [](MessageType type, Key code, host::Modifiers held = {}, bool extended = false) {
    return host::Message{.type = type, .key = code, .modifiers = held, .extended = extended};
  };
  const auto button = [](MessageType type, Button which) { return host::Message{.type = type, .button = which}; };
  const std::pair<host::Message, std::vector<Event>> cases[] = {
      {key(MessageType::kKeyDown, Key{117}), {{EventType::kKeyDown, -95, 0}}},
      {key(MessageType::kKeyUp, Key{'A'}, {.control = true, .alt = true}),
       {{EventType::kKeyUp, 'A', kModControl | kModAlt}}},
      {key(MessageType::kKeyDown, Key::kInsert, {.shift = true}, true),
       {{EventType::kKeyDown, -124, kModShift | kModExtended}}},
      {key(MessageType::kKeyDown, Key::kInsert), {}},
      {key(MessageType::kKeyDown, Key::kInsert, {.shift = true, .control = true}), {}},
      {key(MessageType::kKeyUp, Key::kInsert), {{EventType::kKeyUp, -124, 0}}},
      {key(MessageType::kKeyDown, Key::kEscape), {{EventType::kKeyDown, 27, 0}}},
      {key(MessageType::kKeyDown, Key::kF1, {.alt = true}), {}},
      {key(MessageType::kKeyUp, Key::kF1, {.alt = true}), {}},
      {{.type = MessageType::kCharacter, .value = 0x1F426, .modifiers = {.shift = true, .alt = true}},
       {{EventType::kChar, 0x1F426, kModShift}}},
      {button(MessageType::kButtonDown, Button::kLeft), {{EventType::kLeftDown, 0, 0}}},
      {button(MessageType::kButtonUp, Button::kLeft), {{EventType::kLeftUp, 0, 0}}},
      {button(MessageType::kButtonUp, Button::kRight), {{EventType::kButton, 0, 0}}},
      {button(MessageType::kButtonDown, Button::kMiddle), {{EventType::kButton, 3, 0}}},
      {button(MessageType::kButtonDown, Button::kExtra2), {{EventType::kButton, 5, 0}}},
      {button(MessageType::kButtonUp, Button::kExtra2), {}},
      {{.type = MessageType::kWheel, .value = 1}, {{EventType::kButton, 6, 0}}},
      {{.type = MessageType::kWheel, .value = 0}, {{EventType::kButton, 7, 0}}},
      {{.type = MessageType::kHover}, {{EventType::kMouseHover, 0, 0}}},
      {{.type = MessageType::kLeave}, {{EventType::kMouseLeave, 0, 0}}},
  };
  for (const auto& each : cases) {
    Post(each.first);
    EXPECT_EQ(Delivered(), each.second) << "case " << &each - cases;
  }
}

TEST_F(Events, ThePointerIsTrackedAndCapturedUnlessAMovieHasTheInput) {
  ASSERT_TRUE(Start());
  const support::FakeWindow& window = *Desktop().window;
  MoveMouse(1, 2);
  MoveMouse(30, 40);
  PressButton();
  RunFrame();
  EXPECT_EQ((TPoint{events.back().x, events.back().y}), (TPoint{30, 40}));
  EXPECT_TRUE(window.pointerCaptured);
  EXPECT_EQ(std::pair(window.hoverRequests, window.leaveRequests), std::pair(1, 1));

  ReleaseButton();
  Post({.type = MessageType::kHover});
  Post({.type = MessageType::kLeave});
  MoveMouse(5, 5);
  Delivered();
  EXPECT_EQ(std::pair(window.hoverRequests, window.leaveRequests), std::pair(3, 2));

  TWindowManager::Instance()->SetInputSuppressed(true);
  PressButton();
  MoveMouse(6, 6);
  EXPECT_THAT(Delivered(), ElementsAre(Event{EventType::kMouseMove, 0, 0}));
  EXPECT_FALSE(window.pointerCaptured);
}

TEST_F(Events, OnlyInputCanEndTheLoopAndClosingLeavesTheWindow) {
  ASSERT_TRUE(Start({.callbacks = {.event = [](const TEngineEvent&) { return false; }}}));
  CloseWindow();
  EXPECT_THAT(Delivered(), ElementsAre(Event{EventType::kQuit, 0, 0}));
  EXPECT_TRUE(RunFrame());
  EXPECT_NE(Desktop().window, nullptr);
  Type("x");
  EXPECT_FALSE(RunFrame());
  EXPECT_EQ(Stop(), 0);
}

TEST_F(Events, AnInactiveGameIsSilentAndSleeps) {
  ASSERT_TRUE(Start());
  RunFrame();
  const uint64_t slept = clock.Slept();
  Desktop().SetActive(false);
  Desktop().SetActive(false);
  EXPECT_THAT(Delivered(), ElementsAre(Event{EventType::kActivate, 0, 0}));
  EXPECT_TRUE(TSoundManager::Instance()->IsPaused());
  Desktop().SetActive(true);
  EXPECT_THAT(Delivered(), ElementsAre(Event{EventType::kActivate, 1, 0}));
  EXPECT_FALSE(TSoundManager::Instance()->IsPaused());
  EXPECT_EQ(clock.Slept() - slept, 50u);
}

TEST_F(Events, AltEnterSwitchesTheScreenModeExceptUnderAHost) {
  ASSERT_TRUE(Start());
  for (const int fullScreen : {1, 0}) {
    PressKey(Key::kEnter, {.alt = true});
    EXPECT_THAT(Delivered(), ElementsAre(Event{EventType::kFullScreen, fullScreen, 0}));
    EXPECT_EQ(Desktop().window->fullScreenSize.has_value(), fullScreen);
  }
  Stop();
  ASSERT_TRUE(Start({.commandLine = "--axtest"}));
  PressKey(Key::kEnter, {.alt = true});
  EXPECT_THAT(Delivered(), IsEmpty());
  EXPECT_TRUE(IsWindowed());
}

}  // namespace
}  // namespace FH50
