#include "engine/core/files/flatfile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/base/threads/mutex.h"
#include "engine/core/files/diskpath.h"
#include "engine/core/files/file.h"

namespace FH50 {
namespace {

constexpr std::string_view kMagic = "QMPK";
constexpr uint32_t kNumberSize = sizeof(int32_t);

struct PackEntry {
  TString name;
  int32_t offset;
  int32_t size;

  bool LiesWithin(size_t packSize) const {
    return offset >= 0 && size >= 0 && static_cast<size_t>(offset) + size <= packSize;
  }
};

struct PackList {
  TMutex mutex;
  std::vector<TFileMapHandler> packs;
};

PackList& ThePacks() {
  static PackList& list = *new PackList;
  return list;
}

/// Fewer at the end of the file.
TBytes NextBytes(TFile& file, uint32_t count) {
  TBytes bytes(count);
  bytes.resize(file.Read(bytes.data(), count));
  return bytes;
}

std::optional<PackEntry> ReadEntry(TFile& file) {
  uint8_t nameLength = 0;
  file.Read(&nameLength, 1);
  const TBytes record = NextBytes(file, nameLength + 2 * kNumberSize);
  TByteReader reader(record);
  const std::string_view name = reader.ReadText(nameLength);
  const PackEntry entry{name.substr(0, name.find('\0')), reader.ReadI32(), reader.ReadI32()};
  return reader.Ok() ? std::optional(entry) : std::nullopt;
}

/// The entries up to the end of the table, or up to where it is cut short.
struct PackTable {
  std::vector<PackEntry> entries;
  bool whole = true;
};

PackTable ReadTable(TFile& file) {
  const TBytes countBytes = NextBytes(file, kNumberSize);
  TByteReader reader(countBytes);
  PackTable table;
  int32_t left = reader.ReadI32();
  table.whole = reader.Ok();
  for (; table.whole && left > 0; --left) {
    const std::optional<PackEntry> entry = ReadEntry(file);
    table.whole = entry.has_value();
    if (entry) table.entries.push_back(*entry);
  }
  return table;
}

/// Returns the pack's index, which stays the same when it is mounted again.
size_t MapPack(const TString& mountName) {
  PackList& list = ThePacks();
  const TMutexLock lock(list.mutex);
  const size_t index = std::find_if(list.packs.begin(), list.packs.end(),
                                    [&](const TFileMapHandler& pack) { return pack.GetName() == mountName; }) -
                       list.packs.begin();
  if (index == list.packs.size()) list.packs.emplace_back();
  if (!list.packs[index].Open(mountName)) LogFormat("Failed to open flat file %s", mountName);
  return index;
}

std::optional<TFileMapHandler> PackAt(size_t index) {
  PackList& list = ThePacks();
  const TMutexLock lock(list.mutex);
  return index < list.packs.size() ? std::optional(list.packs[index]) : std::nullopt;
}

}  // namespace

void ScanFlatFiles(const TString& diskFolder, TFileTable& table) {
  std::set<TString> names;
  TFileFinder finder(diskFolder);
  for (TString name; finder.Next(name);) {
    if (name.Contains(".qmp")) names.insert(name);
  }
  for (const TString& name : names) MountFlatFile(table, "::" + diskFolder + "/" + name);
}

void MountFlatFile(TFileTable& table, const TString& mountName) {
  TFile file;
  if (!file.Open(mountName) || AsText(NextBytes(file, kMagic.size())) != kMagic) return;
  // What was read whole of a damaged table is kept: an entry whose bytes are gone is named below.
  const PackTable pack = ReadTable(file);
  if (!pack.whole) {
    LogFormat("ERROR: The entry table of the pack %s is cut short after %s", mountName,
              Counted(pack.entries.size(), "entry", "entries"));
  }

  const size_t index = MapPack(mountName);
  const uint32_t packSize = file.Length();
  // A pack cut in half loses thousands of entries, of which a few are named.
  const TFaultScope faults(mountName);
  for (const PackEntry& entry : pack.entries) {
    if (entry.LiesWithin(packSize)) {
      table[entry.name.Lowered()] = TStringFormat::Format("@%d:%ld,%ld", index, entry.offset, entry.size);
    } else {
      LogFault("ERROR: The entry %s lies outside the pack %s", entry.name, mountName);
    }
  }
}

bool TFlatFileMap::Open(const TString& source, TFileMode) {
  Close();
  const std::optional<TFileMapHandler> pack = PackAt(source.ToUnsigned(1));
  const int colon = source.FindChar(':');
  const int comma = source.FindChar(',');
  if (!pack || colon == TString::kNotFound || comma == TString::kNotFound) return false;

  const PackEntry entry{source, source.ToInt(colon + 1), source.ToInt(comma + 1)};
  const TByteSpan view = pack->GetView();
  if (view.empty() || !entry.LiesWithin(view.size())) {
    LogFormat("error reading %s from flat file", source);
    return false;
  }
  pack_ = *pack;
  Attach(view.subspan(entry.offset, entry.size));
  return true;
}

bool TFlatFileMap::Close() {
  pack_.Close();
  return TBlockFileData::Close();
}

}  // namespace FH50
