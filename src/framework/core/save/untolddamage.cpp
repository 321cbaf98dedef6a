#include "framework/core/save/untolddamage.h"

#include <algorithm>
#include <set>

#include "framework/core/save/playerfiles.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/platform.h"
#include "host/system/disk.h"

namespace {

constexpr const char* kFieldSeparator = "\t";
constexpr const char* kLineEnd = "\n";
/// A record edited by hand may hold any number of bad lines; the log names a few, and counts the rest.
constexpr int kMostNamed = 5;

/// A name as one field of a line: a tab or a line end in it would start another.
TString AsField(const TString& text) {
  return TString(text).ReplaceAll("\t", " ").ReplaceAll("\r", " ").ReplaceAll("\n", " ");
}

/// What a line of the record gives, as the log may show it: a control character, such as a NUL byte that an edit left,
/// as its number, so that the log line stays one readable line.
TString Shown(const TString& text) {
  std::string shown;
  for (const char byte : text.Str()) {
    const auto code = static_cast<unsigned char>(byte);
    shown += code < 0x20 || code == 0x7f ? TStringFormat::Format("\\x%02x", code).Str() : std::string(1, byte);
  }
  return shown;
}

bool IsPlainName(const TString& name) { return !name.Contains("/") && !name.Contains("\\") && name != ".."; }

host::Entry::Kind RecordKind() {
  return host::LookAt((gPlatform->GetSaveFolder() + "/" + mtCUntoldDamage::kFileName).Str()).kind;
}

/// A folder or a pipe in the record's place is nobody's record: it is kept under a name of its own beside it, which
/// the log gives, so that the record can take its place. False where there is no such thing, or it cannot be moved.
bool MoveAsideWhatStandsInTheRecordsPlace() {
  using Kind = host::Entry::Kind;
  const Kind kind = RecordKind();
  if (kind != Kind::kFolder && kind != Kind::kOther) return false;
  const TString what = kind == Kind::kFolder ? "a folder" : "not a plain file";
  const TString aside = SetAsideName(mtCUntoldDamage::kFileName);
  if (!RenameUserFile(mtCUntoldDamage::kFileName, aside)) {
    LogFormat("ERROR: %s is %s, which cannot be moved aside as %s, so no record of damaged files can be kept",
              mtCUntoldDamage::kFileName, what, aside);
    return false;
  }
  LogFormat(
      "ERROR: %s was %s, not the game's record of damaged files; it is kept as %s, and the record takes its place",
      mtCUntoldDamage::kFileName, what, aside);
  return true;
}

/// Why a line of the record is not taken; empty where it is.
TString WhyNotTaken(mtCUntoldDamage::Entry& entry, const std::map<TString, TString>& players,
                    const std::set<TString>& taken) {
  using TStringFormat::Format;
  const TString fileName = Shown(entry.fileName);
  const TString aside = Shown(entry.aside);
  const bool isList = entry.fileName.Lowered() == kPlayerListFileName;
  if (!IsPlainName(entry.fileName) || !IsPlainName(entry.aside) || (!isList && !IsPlayerFileName(entry.fileName))) {
    return "it names no player file nor the list of players in the data folder";
  }
  if (!IsSetAsideNameOf(entry.aside, entry.fileName)) {
    return Format("%s is no name that the game gives a damaged %s that it sets aside", aside, fileName);
  }
  if (taken.contains(entry.aside.Lowered())) return Format("an earlier line names %s already", aside);
  const auto listed = players.find(entry.fileName.Lowered());
  const TString player = listed == players.end() ? TString() : listed->second;
  if (entry.player.HasText() && entry.player != player) {
    return player.IsEmpty()
               ? Format("the list gives no player %s", fileName)
               : Format("the list gives %s to \"%s\", not to \"%s\"", fileName, player, Shown(entry.player));
  }
  entry.player = player;
  return {};
}

}  // namespace

void mtCUntoldDamage::Load(const std::map<TString, TString>& players) {
  entries_.clear();
  using Kind = host::Entry::Kind;
  const Kind kind = RecordKind();
  if (kind == Kind::kMissing) return;
  if (kind != Kind::kFile) {
    // The game's own record is a plain file; what stands in its place is no record, and is never read.
    LogFormat("ERROR: %s is %s, not the record of damaged files that the player has not been told of; it is not read%s",
              kFileName,
              kind == Kind::kFolder ? "a folder"
              : kind == Kind::kLink ? "a link"
                                    : "not a plain file",
              kind == Kind::kLink ? ", and the next record takes its place" : "");
    return;
  }
  TString text;
  if (!ReadWholeFile(kFileName, text)) return;
  int lineNumber = 0;
  int dropped = 0;
  std::set<TString> taken;
  for (TString rest = text; rest.HasText();) {
    TString line = TakeToken(rest, kLineEnd);
    ++lineNumber;
    // A record edited elsewhere may end its lines with CR LF.
    if (line.EndsWith("\r")) line = line.Substring(0, line.Length() - 1);
    if (line.IsEmpty()) continue;
    Entry entry;
    entry.fileName = TakeToken(line, kFieldSeparator);
    entry.aside = TakeToken(line, kFieldSeparator);
    entry.player = line;
    const TString why = WhyNotTaken(entry, players, taken);
    if (why.HasText()) {
      if (++dropped <= kMostNamed) LogFormat("ERROR: %s, line %d, is left out: %s", kFileName, lineNumber, why);
      continue;
    }
    // A start that ended before the rename leaves the file where it was, and the next start finds it again.
    if (!FileExists(entry.aside, true)) continue;
    taken.insert(entry.aside.Lowered());
    entries_.push_back(std::move(entry));
  }
  if (dropped > kMostNamed) LogFormat("ERROR: %s has %d more lines that are left out", kFileName, dropped - kMostNamed);
  if (dropped > 0) Replace(std::vector<Entry>(entries_));
}

bool mtCUntoldDamage::Add(const Entry& entry) {
  entries_.push_back({AsField(entry.fileName), AsField(entry.aside), AsField(entry.player)});
  if (Write()) return true;
  entries_.pop_back();
  return false;
}

void mtCUntoldDamage::Remove(const TString& aside) {
  const size_t before = entries_.size();
  std::erase_if(entries_, [&aside](const Entry& entry) { return entry.aside == aside; });
  if (entries_.size() != before) Write();
}

void mtCUntoldDamage::Clear() {
  entries_.clear();
  using Kind = host::Entry::Kind;
  // A folder or a pipe in the record's place was never read, and holds nothing of it.
  const Kind kind = RecordKind();
  if ((kind == Kind::kFile || kind == Kind::kLink) && !DeleteExactly(kFileName)) {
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
  if (WriteOwnFile(text, kFileName, &reason)) return true;
  if (MoveAsideWhatStandsInTheRecordsPlace() && WriteOwnFile(text, kFileName, &reason)) return true;
  LogFormat("ERROR: Cannot write %s, the record of the damaged files that the player has not been told of: %s",
            kFileName, reason);
  return false;
}
