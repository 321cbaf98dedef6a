#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/base/format.h"
#include "engine/core/base/log.h"
#include "engine/core/base/string.h"

// A file may hold a million faults of one kind, such as a model of a million empty meshes. Each line of the log costs
// an opening of the log file, so a reader names only the first few faults of each kind in a file, and a line at the
// end of the reading counts the rest.

namespace FH50 {

/// How many faults of one kind a file names in the log before the rest are only counted.
inline constexpr int kNamedFaultsOfAKind = 5;

/// While one lives on a thread, the faults that the thread finds in the file that it reads count in it. When it ends,
/// it logs, once in a log, for each kind of which there were more than kNamedFaultsOfAKind how many more there were. A
/// scope opened for the file whose scope already lives on the thread, as the XML document of a Collada file, counts in
/// that one.
class TFaultScope {
 public:
  explicit TFaultScope(const TString& file);
  ~TFaultScope();
  TFaultScope(const TFaultScope&) = delete;
  TFaultScope& operator=(const TFaultScope&) = delete;

  /// Whether a fault of this kind is to be logged now: true outside any scope, and for the first few of a kind.
  /// `kind` is the text that the line is made from, a format with its level first ("ERROR: ..." or "Warning: "), and
  /// with what is wrong in it (FaultKind).
  static bool Names(std::string_view kind);
  /// The same for a fault that a file may give again and again, as a model file names a missing picture in each of
  /// its effects: `line`, the whole text of it, counts only the first time that it comes in the scope.
  static bool NamesOnce(std::string_view kind, std::string_view line);

 private:
  struct Tally {
    TString file;
    std::map<std::string, int64_t, std::less<>> faults;
    std::set<std::string, std::less<>> lines;  ///< Those given to NamesOnce.
  };

  static thread_local Tally* current_;

  Tally own_;
  Tally* outer_ = nullptr;
  bool joined_ = false;  ///< Counts in the outer scope, of the same file.
};

/// The line that counts `more` faults of `kind` in `file` that were not named one by one.
TString FaultCountLine(const TString& file, std::string_view kind, int64_t more);

/// Words of a fault's line that say what is wrong, where its format leaves that to an argument: a word that the reader
/// chooses among a few, such as which attribute is no integer, or a reason of a format of its own. The kind of the
/// fault takes them in, where any other argument, a name or a number of the file, only says where the fault lies.
class TFaultWords {
 public:
  /// Fixed words, which are their own kind.
  TFaultWords(const char* words) : TFaultWords(TString(words)) {}
  explicit TFaultWords(const TString& words) : text_(words), kind_(EscapePercentSigns(words)) {}
  /// A reason made of a format, which is its kind, as with LogFault.
  template <typename First, typename... Rest>
  TFaultWords(const char* format, const First& first, const Rest&... rest);

  operator TString() const { return text_; }
  const TString& Kind() const { return kind_; }

 private:
  TString text_;
  TString kind_;
};

/// The kind of a fault that `format` makes of `arguments`: the format, with the kind of each of its TFaultWords in the
/// place of its specification.
template <typename... Arguments>
std::string FaultKind(std::string_view format, const Arguments&... arguments) {
  const std::array<const TFaultWords*, sizeof...(Arguments)> words = {[](const auto& argument) -> const TFaultWords* {
    if constexpr (std::is_same_v<std::decay_t<decltype(argument)>, TFaultWords>) {
      return &argument;
    } else {
      return nullptr;
    }
  }(arguments)...};
  if (std::none_of(words.begin(), words.end(), [](const TFaultWords* each) { return each; })) {
    return std::string(format);
  }
  return TStringFormat::ReplaceSpecifications(TString(format), words.size(),
                                              [&words](size_t argument) {
                                                return words[argument] ? std::optional(words[argument]->Kind())
                                                                       : std::nullopt;
                                              })
      .Str();
}

template <typename First, typename... Rest>
TFaultWords::TFaultWords(const char* format, const First& first, const Rest&... rest)
    : text_(TStringFormat::Format(format, first, rest...)), kind_(FaultKind(format, first, rest...)) {}

/// TFaultScope::Names for the kind of a fault that `format` makes of `arguments`. A format without TFaultWords is its
/// own kind, which costs a model of a million empty meshes no copy of it for each.
template <typename... Arguments>
bool NamesFault(std::string_view format, const Arguments&... arguments) {
  if constexpr ((std::is_same_v<Arguments, TFaultWords> || ...)) {
    return TFaultScope::Names(FaultKind(format, arguments...));
  } else {
    return TFaultScope::Names(format);
  }
}

/// Logs `TStringFormat::Format(format, arguments...)`, a fault of the file being read, unless the file has named
/// enough of its kind already (TFaultScope). The kind is the format and the TFaultWords among the arguments.
template <typename... Arguments>
void LogFault(const char* format, const Arguments&... arguments) {
  if (!NamesFault(format, arguments...)) return;
  if constexpr (sizeof...(arguments) == 0) {
    LogMessage(format);
  } else {
    LogMessage(TStringFormat::Format(format, arguments...));
  }
}

}  // namespace FH50
