#include "framework/core/input/gameinputmanager.h"

#include <sstream>
#include <string>

#include "support/platformfixture.h"

namespace {

class GestureLog : public mtIGameInputManager {
 public:
  std::ostringstream trace;

 private:
  void Note(const char* gesture, const mtPoint& point) { trace << gesture << point.x << ',' << point.y << ' '; }

  void OnPointerDown(const mtPoint& point) override { Note("down", point); }
  void OnPointerMove(const mtPoint& point) override { Note("hover", point); }
  void OnTap(const mtPoint& point, int tapCount, int) override { Note(tapCount == 2 ? "double" : "tap", point); }
  void OnDragStart(const mtPoint& point) override { Note("grab", point); }
  void OnDrag(const mtPoint& point) override { Note("drag", point); }
  void OnDragEnd(const mtPoint& point) override { Note("drop", point); }
  void OnZoomStart() override { trace << "zoomStart "; }
  void OnZoom(const mtPoint& pan, float change) override { trace << "zoom" << pan.x << '/' << change << ' '; }
  void OnZoomEnd() override { trace << "zoomEnd "; }
};

/// Plays "+<id> x y" (press), "-<id> x y" (release), "m x y" (move) and "cancel".
std::string Play(const std::string& script) {
  GestureLog input;
  std::istringstream steps(script);
  for (std::string step; steps >> step;) {
    mtPoint point;
    if (step != "cancel") steps >> point.x >> point.y;
    if (step == "cancel") input.CancelPointers();
    if (step == "m") input.PointerMove(point);
    if (step[0] == '+') input.PointerDown(point, std::stoi(step.substr(1)));
    if (step[0] == '-') input.PointerUp(point, std::stoi(step.substr(1)));
  }
  return input.trace.str();
}

using GameInput = support::PlatformTest;

TEST_F(GameInput, PointersBecomeGestures) {
  ASSERT_TRUE(StartPlatform());
  const std::pair<const char*, const char*> cases[] = {
      {"m 3 4", "hover3,4 "},
      {"+0 0 0  m 16 -16  -0 16 -16", "down0,0 hover16,-16 tap0,0 "},
      {"+0 0 0  m 17 0  m 5 0  -0 6 0  m 7 0", "down0,0 grab0,0 drag17,0 drag5,0 drop6,0 hover7,0 "},
      {"+0 0 0  m 0 -17", "down0,0 grab0,0 drag0,-17 "},
      {"+1 5 5  m 90 90  -1 90 90", "down5,5 hover90,90 double5,5 "},
      {"+0 0 0  +1 0 0  m 20 0  m 60 0  -0 60 0  -1 9 9",
       "down0,0 down0,0 zoomStart zoom0/0 zoom20/40 zoomEnd grab0,0 drop9,9 "},
      {"+0 0 0  m 20 0  +1 20 0  m 30 0", "down0,0 grab0,0 drag20,0 drop20,0 down20,0 zoom5/10 "},
      {"+0 0 0  +1 1 1  +2 2 2  m 50 0  -2 2 2  +3 3 3  -1 1 1  -0 50 0  +0 4 4  -0 4 4",
       "down0,0 down1,1 down2,2 hover50,0 double2,2 down4,4 tap4,4 "},
      {"+0 0 0  m 20 0  cancel  -0 20 0  m 21 0", "down0,0 grab0,0 drag20,0 hover21,0 "},
      // A release that was ignored leaves nothing behind for the next press to drag.
      {"+0 0 0  +1 0 0  -1 0 0  -0 0 0  +1 0 0  m 50 0", "down0,0 down0,0 double0,0 down0,0 hover50,0 "},
      {"+0 0 0  +0 9 9  -0 9 9  -0 9 9  +0 1 1  m 30 1", "down0,0 tap0,0 down1,1 grab1,1 drag30,1 "},
      {"+10 0 0  -10 0 0  +-1 0 0", ""},
  };
  for (const auto& [script, gestures] : cases) EXPECT_EQ(Play(script), gestures) << script;
}

}  // namespace
