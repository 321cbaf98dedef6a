#pragma once

// What text sprites make of a character: what draws nothing, what draws blank space, and what is drawn for a letter
// that no typeface has. A name is shown, and typed, by the same judgement.

#include "engine/core/text/mvecformat.h"
#include "engine/core/text/textlayout.h"

using FH50::IsBlank;
using FH50::ShowsNothing;
inline constexpr char32_t kStandInCharacter = FH50::mvec::kStandIn;
