#include "framework/hiddenobject/inputmanager.h"

#include "framework/core/gui/window.h"
#include "framework/core/gui/windowmanager.h"
#include "framework/core/input/gameinputmanager.h"
#include "framework/core/input/keyinputhandler.h"
#include "framework/platform/input/rawinputmanager.h"

namespace {

struct PadKey {
  int button;
  mtKeyCode key;
};

/// Opposite directions, of which the first wins while both are held.
constexpr PadKey kPadAxes[][2] = {{{8, 'H'}, {9, 'Y'}}, {{2, 'I'}, {3, 'K'}}, {{0, 'J'}, {1, 'L'}}};
constexpr PadKey kPadButtons[] = {{10, 'N'}, {4, 'B'}, {6, 'M'}, {12, kQuitKey}};

class mtCHOGInputManager final : public mtIGameInputManager {
  void OnUpdate() override {
    for (const auto& axis : kPadAxes) {
      for (const PadKey& direction : axis) {
        if (!gRawInputManager->ButtonQueryB(direction.button)) continue;
        gKeyInputHandler->QueueKeyEvent(direction.key);
        break;
      }
    }
    for (const PadKey& button : kPadButtons) {
      if (gRawInputManager->IsButtonDown(button.button)) gKeyInputHandler->QueueKeyEvent(button.key);
    }
  }

  void OnPointerDown(const mtPoint& point) override { Send(&mtCWindow::DispatchPointerDown, point); }
  void OnPointerMove(const mtPoint& point) override { Send(&mtCWindow::DispatchPointerMove, point); }
  void OnTap(const mtPoint& point, int taps, int fingers) override {
    Send(&mtCWindow::DispatchTap, point, taps, fingers);
  }
  void OnDragStart(const mtPoint& point) override { Send(&mtCWindow::DispatchDragStart, point); }
  void OnDrag(const mtPoint& point) override { Send(&mtCWindow::DispatchDrag, point); }
  void OnDragEnd(const mtPoint& point) override { Send(&mtCWindow::DispatchDragEnd, point); }
  void OnZoomStart() override { Send(&mtCWindow::DispatchZoomStart); }
  void OnZoom(const mtPoint& pan, float change) override { Send(&mtCWindow::DispatchZoom, pan, change); }
  void OnZoomEnd() override { Send(&mtCWindow::DispatchZoomEnd); }

  template <typename Dispatcher, typename... Arguments>
  static void Send(Dispatcher dispatcher, const Arguments&... arguments) {
    if (mtCWindow* root = GetRootWindow()) (root->*dispatcher)(arguments...);
  }
};

}  // namespace

void CreateInputManager() { gGameInputManager.Create<mtCHOGInputManager>(); }
