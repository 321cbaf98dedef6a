#include "engine/core/base/faulttally.h"

#include "engine/core/base/contentlog.h"

namespace FH50 {
namespace {

constexpr std::string_view kLevels[] = {"ERROR: ", "Warning: "};

/// The kind as a reader sees it: each conversion of the format stands as "...".
std::string Pattern(std::string_view format) {
  const TString pattern =
      TStringFormat::ReplaceSpecifications(TString(format), 0, [](size_t) { return std::optional<TString>("..."); });
  return CollapsePercentSigns(pattern).Str();
}

}  // namespace

thread_local TFaultScope::Tally* TFaultScope::current_ = nullptr;

TFaultScope::TFaultScope(const TString& file) : outer_(current_) {
  joined_ = outer_ && outer_->file == file;
  if (joined_) return;
  own_.file = file;
  current_ = &own_;
}

TFaultScope::~TFaultScope() {
  if (joined_) return;
  current_ = outer_;
  for (const auto& [kind, count] : own_.faults) {
    // A file that is read again, as a sound at every play, counts its faults again.
    if (count > kNamedFaultsOfAKind) LogOnce(FaultCountLine(own_.file, kind, count - kNamedFaultsOfAKind));
  }
}

bool TFaultScope::Names(std::string_view kind) {
  if (!current_) return true;
  auto found = current_->faults.find(kind);
  if (found == current_->faults.end()) found = current_->faults.emplace(std::string(kind), 0).first;
  return ++found->second <= kNamedFaultsOfAKind;
}

bool TFaultScope::NamesOnce(std::string_view kind, std::string_view line) {
  if (!current_) return true;
  if (!current_->lines.emplace(line).second) return false;
  return Names(kind);
}

TString FaultCountLine(const TString& file, std::string_view kind, int64_t more) {
  std::string_view level;
  for (const std::string_view each : kLevels) {
    if (kind.starts_with(each)) level = each;
  }
  kind.remove_prefix(level.size());
  return TStringFormat::Format("%s%s: %d more like \"%s\" %s not named one by one", TString(level), file, more,
                               TString(Pattern(kind)), more == 1 ? "is" : "are");
}

}  // namespace FH50
