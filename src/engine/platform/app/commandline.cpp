#include "engine/platform/app/commandline.h"

#include "engine/core/base/settings/settings.h"

namespace FH50 {
namespace {

TString storedCommandLine;

}  // namespace

void SetCommandLine(const TString& commandLine) { storedCommandLine = commandLine; }

const TString& GetCommandLine() { return storedCommandLine; }

bool HasOption(const TString& option) { return storedCommandLine.Contains(option); }

std::optional<TString> GetTextAfterOption(const TString& option) {
  // By bytes, since a path on the command line need not be UTF-8.
  const size_t start = storedCommandLine.View().find(option.View());
  if (start == std::string_view::npos) return {};
  return TString(storedCommandLine.View().substr(start + option.View().size()));
}

std::optional<TString> GetOptionValue(const TString& option) {
  std::optional<TString> rest = GetTextAfterOption(option);
  return rest ? std::optional(TakeToken(*rest, " ")) : rest;
}

void ApplyCommandLineSettings() {
  TString rest = GetTextAfterOption("options=").value_or("");
  while (!rest.StartsWith(" ") && rest.Contains("=")) {
    const TString key = TakeToken(rest, "=");
    const TString value = TakeToken(rest, rest.Contains("&") ? "&" : " ");
    SetSetting(key, value);
  }
}

}  // namespace FH50
