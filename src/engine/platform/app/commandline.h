#pragma once

#include <optional>

#include "engine/core/base/string.h"

// The program's command line, which is one text. An option counts wherever its letters occur in it, even inside another
// argument, and case matters. Main thread only.
namespace FH50 {

void SetCommandLine(const TString& commandLine);
const TString& GetCommandLine();

bool HasOption(const TString& option);
/// All that follows the option's first occurrence.
std::optional<TString> GetTextAfterOption(const TString& option);
/// The same up to the first blank.
std::optional<TString> GetOptionValue(const TString& option);

/// Stores the settings given as "options=key=value&key=value".
void ApplyCommandLineSettings();

}  // namespace FH50
