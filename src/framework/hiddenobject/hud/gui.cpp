#include "framework/hiddenobject/hud/gui.h"

#include "framework/hiddenobject/hud/hoggui.h"

void mtCGUI::SetWindow(mtCWindow* window) {
  window_ = window;
  if (auto* hud = dynamic_cast<mtCHOGGUI*>(window)) hud->AttachLists(findList_, bonusList_);
}

mtCWindow* mtCGUI::FindControl(const TString& name) const { return window_ ? window_->FindChild(name) : nullptr; }
