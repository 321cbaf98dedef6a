#include "framework/hiddenobject/menus/inplay/moviepanel.h"

#include "framework/core/gui/widgets/moviepanel.h"

namespace {

constexpr const char* kSkipButton = "MoviePanelSkipMovieButton";

}  // namespace

void mtCHOGMoviePanel::BindControls() {
  BindAction(kSkipButton, [this] { Close(); });
  Update(0);
}

void mtCHOGMoviePanel::Update(int /*elapsedMs*/) {
  const auto* screen = FindChild<mtCMoviePanel>("MoviePanelPanelBackground");
  ShowControl(kSkipButton, screen && screen->IsPlaying());
}
