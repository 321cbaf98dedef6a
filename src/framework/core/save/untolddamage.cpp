#include "framework/core/save/untolddamage.h"

#include <algorithm>

#include "framework/core/save/playerfiles.h"
#include "framework/platform/files/file.h"

namespace {

constexpr const char* kFieldSeparator = "\t";
constexpr const char* kLineEnd = "\n";

/// A name as one field of a line: a tab or a line end in it would start another.
TString AsField(const TString& text) { return TString(text).ReplaceAll("\t", " ").ReplaceAll("\n", " "); }

}  // namespace

void mtCUntoldDamage::Load() {
  entries_.clear();
  TString text;
  if (!FileExists(kFileName, true) || !ReadWholeFile(kFileName, text)) return;
  int lineNumber = 0;
  for (TString rest = text; rest.HasText();) {
    TString line = TakeToken(rest, kLineEnd);
    ++lineNumber;
    if (line.IsEmpty()) continue;
    Entry entry;
    entry.fileName = TakeToken(line, kFieldSeparator);
    entry.aside = TakeToken(line, kFieldSeparator);
    entry.player = line;
    if (entry.fileName.IsEmpty() || entry.aside.IsEmpty() || entry.aside.Contains("/")) {
      LogFormat("ERROR: %s, line %d, names no file that was set aside; it is left out", kFileName, lineNumber);
      continue;
    }
    // A start that ended before the rename leaves the file where it was, and the next start finds it again.
    if (FileExists(entry.aside, true)) entries_.push_back(std::move(entry));
  }
}

bool mtCUntoldDamage::Add(const Entry& entry) {
  entries_.push_back({AsField(entry.fileName), AsField(entry.aside), AsField(entry.player)});
  return Write();
}

void mtCUntoldDamage::Remove(const TString& aside) {
  const size_t before = entries_.size();
  std::erase_if(entries_, [&aside](const Entry& entry) { return entry.aside == aside; });
  if (entries_.size() != before) Write();
}

void mtCUntoldDamage::Clear() {
  entries_.clear();
  if (FileExists(kFileName, true) && !DeleteExactly(kFileName)) {
    LogFormat("ERROR: Cannot delete %s, so the next start tells again of the damaged files in it", kFileName);
  }
}

void mtCUntoldDamage::Replace(const std::vector<Entry>& entries) {
  if (entries.empty()) {
    Clear();
    return;
  }
  entries_.clear();
  for (const Entry& entry : entries)
    entries_.push_back({AsField(entry.fileName), AsField(entry.aside), AsField(entry.player)});
  Write();
}

bool mtCUntoldDamage::Write() const {
  TString text;
  for (const Entry& entry : entries_) {
    text += entry.fileName + kFieldSeparator + entry.aside + kFieldSeparator + entry.player + kLineEnd;
  }
  TString reason;
  if (WriteWholeFile(text, kFileName, &reason)) return true;
  LogFormat(
      "ERROR: Cannot write %s (%s), so a start that ends before the player has read the notice of the damaged "
      "files does not tell of them again",
      kFileName, reason);
  return false;
}
