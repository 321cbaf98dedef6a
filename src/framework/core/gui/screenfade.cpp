#include "framework/core/gui/screenfade.h"

#include "framework/core/gui/windowmanager.h"

mtIScreenFade* FindScreenFade() { return FindWindow<mtIScreenFade>(mtIScreenFade::kWindowName); }

bool IsScreenFading() {
  const mtIScreenFade* fade = FindScreenFade();
  return fade && fade->IsFading();
}

bool IsScreenFullyDark() {
  const mtIScreenFade* fade = FindScreenFade();
  return !fade || fade->IsFullyDark();
}
