#pragma once

#include "framework/platform/types.h"

class mtCWindow;

inline constexpr const char* kInfoBoxWindowName = "InfoBoxWindow";

/// Opens the modal message box with the two texts, under the root window unless a parent is given. Null when its
/// layout cannot be loaded.
mtCWindow* ShowInfoBox(const TString& title, const TString& message, mtCWindow* parent = nullptr);
