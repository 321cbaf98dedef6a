#pragma once

#include <string>

#include "engine/core/base/string.h"

namespace FH50 {

/// UTF-16 text.
using TWideText = std::u16string;

/// Malformed sequences become U+FFFD.
TWideText Utf8ToWide(const TString& text);

/// Reads up to the terminating 0 unit. Unpaired surrogates become U+FFFD.
TString WideToUtf8(const char16_t* text);

}  // namespace FH50
