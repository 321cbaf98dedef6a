#pragma once

#include "framework/platform/types.h"

/// Shows a remark over the scene, in place of the one that is shown. It takes no input.
void ShowHintDialogue(const TString& text);
void CloseHintDialogue();
