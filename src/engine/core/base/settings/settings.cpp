#include "engine/core/base/settings/settings.h"

#include <map>
#include <utility>

#include "engine/core/base/settings/settingscipher.h"
#include "engine/core/base/threads/mutex.h"

namespace FH50 {
namespace {

struct Store {
  TMutex mutex;
  std::map<TString, TString> values;
  TSettingHook hook;
};

/// Never destroyed, since static objects may read settings as they go.
Store& TheStore() {
  static Store& store = *new Store;
  return store;
}

bool IsValidCheatCode(const TString& code, const TString& key) {
  if (code.IsEmpty() || key.IsEmpty()) return false;
  // A wrong code usually deciphers to nothing, and early in start-up the identifier is still empty too.
  const TString plain = TSettingsCipher(key).Decrypt(code);
  return plain.HasText() && plain.View() == GetSetting("computerid").View();
}

}  // namespace

TString GetSetting(const TString& key, const TString& fallback) {
  Store& store = TheStore();
  const TMutexLock lock(store.mutex);
  const auto found = store.values.find(key);
  return found == store.values.end() ? fallback : found->second;
}

bool GetSettingBool(const TString& key) { return GetSetting(key).ToInt() != 0; }

void SetSetting(const TString& key, const TString& value) {
  Store& store = TheStore();
  TSettingHook hook;
  {
    const TMutexLock lock(store.mutex);
    store.values[key] = value;
    if (key == "encryptionkey" || key == "cheatcode" || key == "computerid") UpdateCheatMode();
    hook = store.hook;
  }
  if (hook) hook(key, value);
}

void ClearSettings() {
  Store& store = TheStore();
  const TMutexLock lock(store.mutex);
  store.values.clear();
}

void SetSettingHook(TSettingHook hook) {
  Store& store = TheStore();
  const TMutexLock lock(store.mutex);
  store.hook = std::move(hook);
}

void UpdateCheatMode() {
  Store& store = TheStore();
  const TMutexLock lock(store.mutex);
  const bool valid = IsValidCheatCode(store.values["cheatcode"], store.values["encryptionkey"]);
  store.values["cheatmode"] = valid ? "1" : "0";
}

}  // namespace FH50
