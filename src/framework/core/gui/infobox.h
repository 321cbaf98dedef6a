#pragma once

#include "framework/platform/types.h"

class mtCWindow;

inline constexpr const char* kInfoBoxWindowName = "InfoBoxWindow";

/// Opens the modal message box with the two texts. Null when its layout cannot be loaded.
mtCWindow* ShowInfoBox(const TString& title, const TString& message);
