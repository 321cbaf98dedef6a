#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/textures/texture.h"
#include "engine/platform/app/platform.h"
#include "engine/platform/app/platformdata.h"
#include "framework/core/input/gameinputmanager.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/platform/files/resourcefilename.h"
#include "framework/platform/input/cursor.h"
#include "framework/platform/input/rawinputmanager.h"
#include "framework/platform/types.h"
#include "support/colours.h"
#include "support/platformfixture.h"

namespace {

using FH50::ButtonCode;
using FH50::EventType;

struct GestureLog : mtIGameInputManager {
  void OnPointerMove(const mtPoint& point) override { Note("move", point); }
  void OnTap(const mtPoint& point, int tapCount, int) override { Note(tapCount == 1 ? "tap" : "double", point); }
  void OnDragEnd(const mtPoint& point) override { Note("drop", point); }
  void Note(const char* name, const mtPoint& point) {
    text += TStringFormat::Format("%s %d,%d;", name, point.x, point.y);
  }
  TString Take() { return std::exchange(text, {}); }

  TString text;
};

struct KeyLog : mtIKeyListener {
  bool KeyPressed(mtKeyCode code) override { return keys.emplace_back(code); }
  bool CharacterTyped(char32_t code) override { return characters.emplace_back(code); }

  std::vector<int> keys;
  std::vector<char32_t> characters;
};

class RawInput : public support::PlatformTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartPlatform());
    gestures = &gGameInputManager.Create<GestureLog>();
  }

  template <typename Parameter = int>
  static bool Send(EventType type, int x, int y, Parameter parameter = {}) {
    return gRawInputManager->HandleEngineEvent({type, static_cast<int>(parameter), x, y, 0, nullptr});
  }

  GestureLog* gestures = nullptr;
};

TEST_F(RawInput, PointsAreCentredAndEndAtTheEdgeOfTheDisplay) {
  EXPECT_TRUE(Send(EventType::kMouseMove, 0, 0));
  EXPECT_TRUE(Send(EventType::kMouseMove, 1023, 767));
  EXPECT_FALSE(Send(EventType::kMouseMove, 1024, 384));
  EXPECT_FALSE(Send(EventType::kLeftDown, 512, -1));
  EXPECT_EQ(gestures->Take(), "move -512,-384;move 511,383;");
}

TEST_F(RawInput, OnlyTheLeftAndRightButtonsTap) {
  Send(EventType::kLeftDown, 522, 404);
  Send(EventType::kLeftUp, 522, 404);
  for (const auto button :
       {ButtonCode::kRightDown, ButtonCode::kRightUp, ButtonCode::kMiddleDown, ButtonCode::kMiddleUp}) {
    EXPECT_TRUE(Send(EventType::kButton, 512, 384, button));
  }
  EXPECT_FALSE(Send(EventType::kButton, 512, 384, ButtonCode::kWheelForward));
  EXPECT_EQ(gestures->Take(), "tap 10,20;double 0,0;");
}

TEST_F(RawInput, ADragThatLeavesTheWindowEndsWhereItWasLastSeen) {
  for (const auto& [type, x] : {std::pair(EventType::kMouseLeave, 700), {EventType::kMouseMove, 5000}}) {
    Send(EventType::kLeftDown, 512, 384);
    Send(EventType::kMouseMove, 612, 384);
    gestures->Take();
    Send(type, x, 384);
    Send(EventType::kLeftUp, 512, 384);
    EXPECT_EQ(gestures->Take(), "drop 100,0;");
  }
}

TEST_F(RawInput, KeysArriveWhereverThePointerIs) {
  KeyLog log;
  Send(EventType::kKeyDown, -50, -50, FH50::kKeyLeft);
  Send(EventType::kKeyUp, 10, 10, 'A');
  for (const char32_t character : {U'a', U'č', U'\r', U'é', U'€', U'🐦', char32_t{0xD800}, char32_t{0x110000}}) {
    Send(EventType::kChar, -50, -50, character);
  }
  gKeyInputHandler->DispatchKeys();
  EXPECT_EQ(log.keys, std::vector{FH50::kKeyLeft});
  EXPECT_EQ(log.characters, (std::vector<char32_t>{U'a', U'č', U'\r', U'é', U'€', U'🐦'}))
      << "whole characters, none of them cut to a byte that could pass for a key";
}

class Cursor : public support::PlatformTest {
 protected:
  void SetUp() override {
    for (const std::string name :
         {"default", "crazy", "north", "northEast", "east", "southEast", "south", "southWest", "west", "northWest"}) {
      WritePicture("cursor/hardware/" + name + ".png", 16, 16, kRed);
    }
    WriteAsset("cursor/hardware/regPoints.txt", "eastRegX = 15,\ndefaultRegX = 1,\ndefaultRegY = 2,\n");
    WriteAnimation("cursor/default", 8, {kRed}, 100, true);
    WriteAnimation("cursor/east", 8, {kBlue}, 100, true);
    ASSERT_TRUE(StartPlatform());
    cursor = CreateCursor();
  }

  static const FH50::TPlatformData& Pointer() { return *FH50::TPlatform::Instance()->GetData(); }
  static TString Picture() {
    const TString name = Pointer().cursorTexture->GetName();
    return CutFileNameAtFirstDot(name.Substring(name.FindLastChar('/') + 1)).Lowered();
  }
  uint32_t Drawn(const mtPoint& point) {
    RunFrame();
    return ScenePixel(point);
  }

  std::unique_ptr<mtICursor> cursor;
};

TEST_F(Cursor, InHardwareModeSetsTheSystemsPointer) {
  EXPECT_EQ(Picture(), "default");
  EXPECT_EQ(Pointer().cursorHotSpot, (FH50::TPoint{1, 2}));
  cursor->SetKind(CursorKind::kNorth, 2);
  cursor->SetKind(CursorKind::kInto, 1);
  EXPECT_EQ(cursor->GetKind(), CursorKind::kEast);
  EXPECT_EQ(Picture(), "east");
  EXPECT_EQ(Pointer().cursorHotSpot, (FH50::TPoint{15, 0}));
  EXPECT_EQ(Drawn({}), kBlack);
}

TEST_F(Cursor, SpinsWhileCrazy) {
  cursor->SetKind(CursorKind::kCrazy, 0);
  const std::pair<int, const char*> steps[] = {{63, "crazy"},      {1, "northeast"}, {128, "southeast"},
                                               {319, "northwest"}, {40, "north"},    {63, "north"}};
  for (const auto& [milliseconds, picture] : steps) {
    cursor->SetKind(CursorKind::kCrazy, 0);
    cursor->Update(milliseconds);
    EXPECT_EQ(Picture(), picture);
  }
  EXPECT_EQ(cursor->GetKind(), CursorKind::kCrazy);
}

TEST_F(Cursor, InSoftwareModeASpriteStandsInForThePointer) {
  cursor->MoveTo({100, 50});
  cursor->SetSoftwareMode(true);
  EXPECT_FALSE(Pointer().showCursor);
  EXPECT_EQ(Drawn({100, 50}), kRed);
  cursor->SetKind(CursorKind::kEast, 0);
  EXPECT_EQ(Drawn({100, 50}), kBlue);

  cursor->ShowSystemCursor();
  EXPECT_TRUE(Pointer().showCursor);
  EXPECT_EQ(Drawn({100, 50}), kBlack);
  // Outside the window the kind may change: the system's pointer goes on standing in alone.
  cursor->SetKind(CursorKind::kDefault, 0);
  cursor->SetKind(CursorKind::kEast, 0);
  EXPECT_TRUE(Pointer().showCursor);
  EXPECT_EQ(Drawn({100, 50}), kBlack);
  cursor->MoveTo({-30, 0});
  EXPECT_FALSE(Pointer().showCursor);
  EXPECT_EQ(Drawn({-30, 0}), kBlue);

  cursor->Hide();
  EXPECT_EQ(Drawn({-30, 0}), kBlack);
  cursor->SetSoftwareMode(false);
  EXPECT_TRUE(Pointer().showCursor);
  EXPECT_EQ(Picture(), "east") << "the system's pointer shows the kind that was set in software mode";
}

}  // namespace
