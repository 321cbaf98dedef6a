#pragma once

#include "framework/platform/types.h"

/// Appends to `out` the character, or the whole markup tag, that starts at byte `position` of `text`, and moves the
/// position past it. The position never passes the text's byte length.
void NextTextToken(const TString& text, TString& out, int& position);
