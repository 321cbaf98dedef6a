#pragma once

// Text sprites read markup, so whatever a player has typed is escaped on its way to one.

#include "engine/core/text/markup.h"

using FH50::EscapeMarkup;
