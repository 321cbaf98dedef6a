#pragma once

#include <functional>

#include "engine/core/base/string.h"

// The process-wide configuration: a text for each case-sensitive key. Any thread may read and write it.

namespace FH50 {

TString GetSetting(const TString& key, const TString& fallback = {});

/// True when the value reads as an integer other than 0, so "1" is true, and "true" and an absent key are not.
bool GetSettingBool(const TString& key);

/// Stores the value, brings "cheatmode" up to date if it depends on the key, then tells the hook.
void SetSetting(const TString& key, const TString& value);

/// Empties the store. The hook stays.
void ClearSettings();

using TSettingHook = std::function<void(const TString& key, const TString& value)>;

/// Installs the function that lets settings act as commands; an empty one removes it. It runs on the thread that
/// called `SetSetting`, with no lock held.
void SetSettingHook(TSettingHook hook);

/// Sets "cheatmode" to "1" if "cheatcode", deciphered under "encryptionkey", is this machine's "computerid", and to
/// "0" otherwise.
void UpdateCheatMode();

}  // namespace FH50
