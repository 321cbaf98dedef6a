#include <SDL.h>
#include <gmock/gmock.h>

#include <csignal>

#include "host/window/keymap.h"
#include "host/window/sdlwindow.h"
#include "host/window/windowsystem.h"
#include "support/steppedclock.h"

namespace host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum MessageType;

/// The real window system, fed with SDL events of the test's making.
class WindowTest : public testing::Test {
 protected:
  WindowTest() { Take(); }

  std::vector<Message> Take() {
    std::vector<Message> messages;
    while (const auto message = system_.TakeMessage()) messages.push_back(*message);
    return messages;
  }

  std::vector<MessageType> TakeTypes() {
    std::vector<MessageType> types;
    for (const Message& message : Take()) types.push_back(message.type);
    return types;
  }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  static void PushMotion(int x, int y) { Push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}); }

  static void PushKeyDown(SDL_Keycode code, Uint16 held = 0) {
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code, .mod = held}}});
  }

  static void PushText(const char* text) {
    SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    Push(event);
  }

  static void PushWindowEvent(SDL_WindowEventID what) {
    const Uint32 id = SDL_GetWindowID(SdlWindow::Current()->Handle());
    Push({.window = {.type = SDL_WINDOWEVENT, .windowID = id, .event = static_cast<Uint8>(what)}});
  }

  support::SteppedClock clock_;
  WindowSystem& system_ = Use<WindowSystem>();
  std::unique_ptr<Window> window_ = system_.OpenWindow("Test", {400, 300}, {});
};

TEST(KeyMap, GivesVirtualKeyCodes) {
  const struct {
    SDL_Keysym keysym;
    int code;
    bool extended;
  } cases[] = {
      {{SDL_SCANCODE_Q, SDLK_a}, 'A', false},
      {{SDL_SCANCODE_Q, 0x439}, 'Q', false},
      {{SDL_SCANCODE_1, SDLK_AMPERSAND}, '1', false},
      {{.sym = SDLK_F6}, 117, false},
      {{.sym = SDLK_F24}, 135, false},
      {{.sym = SDLK_INSERT}, 45, true},
      {{.sym = SDLK_KP_0}, 45, false},
      {{.sym = SDLK_KP_0, .mod = KMOD_NUM}, 96, false},
      {{.sym = SDLK_KP_9, .mod = KMOD_NUM}, 105, false},
      {{.sym = SDLK_KP_ENTER}, 13, true},
      {{.sym = SDLK_RCTRL}, 17, true},
      {{.sym = SDLK_QUOTE}, 222, false},
      {{.sym = SDLK_VOLUMEUP}, 0, false},
  };
  for (const auto& each : cases) {
    const MappedKey mapped = MapKey(each.keysym);
    EXPECT_EQ(std::pair(static_cast<int>(mapped.key), mapped.extended), std::pair(each.code, each.extended));
  }
}

TEST_F(WindowTest, CharactersIncludeControlKeysButNoAltCommands) {
  PushKeyDown(SDLK_BACKSPACE);
  PushText("é😀");
  EXPECT_THAT(Take(), ElementsAre(Message{kKeyDown, 0, Key::kBackspace}, Message{kCharacter, 8},
                                  Message{kCharacter, 0xE9}, Message{kCharacter, 0x1F600}));

  PushKeyDown(SDLK_RETURN, KMOD_LALT);
  PushText("a");
  EXPECT_THAT(Take(), ElementsAre(Message{.type = kKeyDown, .key = Key::kEnter, .modifiers = {.alt = true}}));
  EXPECT_TRUE(system_.HeldModifiers().alt);
}

TEST_F(WindowTest, ThePointerIsWhereItWasForTheMessageInHand) {
  Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_X2, .x = 10, .y = 20}});
  PushMotion(399, 299);
  EXPECT_EQ(system_.TakeMessage(), (Message{.type = kButtonDown, .button = Button::kExtra2}));
  EXPECT_EQ(window_->PointerPosition(), (Point{10, 20}));
  Take();
  EXPECT_EQ(window_->PointerPosition(), (Point{399, 299}));
}

TEST_F(WindowTest, HoverLeaveAndTimerComeWhenAskedFor) {
  window_->RequestHover();
  clock_.Advance(399);
  PushMotion(1, 1);
  EXPECT_THAT(TakeTypes(), ElementsAre(kMouseMove));
  clock_.Advance(399);
  EXPECT_THAT(Take(), IsEmpty());
  clock_.Advance(1);
  EXPECT_THAT(TakeTypes(), ElementsAre(kHover));

  window_->RequestHover();
  window_->RequestLeave();
  window_->StartTimer(250);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  system_.PostQuit(3);
  clock_.Advance(10000);
  EXPECT_THAT(Take(), ElementsAre(Message{kQuit, 3}, Message{kLeave}, Message{kTimer}));
}

TEST_F(WindowTest, OnlyRealChangesOfFocusAreReported) {
  for (const auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED,
                          SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}) {
    PushWindowEvent(what);
  }
  EXPECT_THAT(Take(), ElementsAre(Message{kActivate, 1}, Message{kActivate, 0}));
}

TEST_F(WindowTest, ASignalClosesEvenAMinimisedWindowWithFramesRunning) {
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_THAT(TakeTypes(), ElementsAre(kMinimized));
  std::raise(SIGTERM);
  EXPECT_THAT(Take(), ElementsAre(Message{kRestored}, Message{kActivate, 1}, Message{kClose, SIGTERM}));

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(WindowTest, AHangUpClosesAsATerminationDoes) {
  std::raise(SIGHUP);
  EXPECT_THAT(Take(), testing::Contains(Message{kClose, SIGHUP}));
}

TEST_F(WindowTest, FullScreenMapsThePointerIntoTheScaledPicture) {
  const Rect desktop = system_.CurrentMonitor().bounds;
  const int side = desktop.height;
  const int left = (desktop.width - side) / 2;
  window_->Show();
  window_->SetFullScreen(Size{100, 100});
  const std::pair<Point, Point> cases[] = {
      {{left, 0}, {0, 0}}, {{left + side - 1, side - 1}, {99, 99}}, {{left - 1, side / 2}, {-1, 50}}};
  for (const auto& [real, client] : cases) {
    PushMotion(real.x, real.y);
    Take();
    EXPECT_EQ(window_->PointerPosition(), client);
  }

  window_->SetFullScreen(std::nullopt);
  EXPECT_EQ(window_->ClientSize(), (Size{400, 300}));
  PushMotion(7, 8);
  Take();
  EXPECT_EQ(window_->PointerPosition(), (Point{7, 8}));
}

TEST_F(WindowTest, ThePointerStaysOverItsPointOfThePictureThroughASwitchOfMode) {
  window_->Show();
  PushMotion(100, 150);
  Take();
  for (const std::optional<Size> fullScreen : {std::optional(Size{400, 300}), std::optional<Size>()}) {
    window_->SetFullScreen(fullScreen);
    EXPECT_THAT(TakeTypes(), testing::Contains(kMouseMove));
    EXPECT_EQ(window_->PointerPosition(), (Point{100, 150})) << fullScreen.has_value();
  }

  PushMotion(-5, 150);
  Take();
  window_->SetFullScreen(Size{400, 300});
  EXPECT_THAT(TakeTypes(), testing::Not(testing::Contains(kMouseMove))) << "a pointer outside the window stays put";
}

TEST_F(WindowTest, TheClipboardKeepsUnicode) {
  EXPECT_TRUE(system_.SetClipboardText("Zoë ✓"));
  EXPECT_EQ(system_.ClipboardText(), "Zoë ✓");
}

}  // namespace
}  // namespace host
