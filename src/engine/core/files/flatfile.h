#pragma once

#include <map>

#include "engine/core/base/string.h"
#include "engine/core/files/filemap.h"
#include "engine/core/files/memoryfile.h"

// Pack files (".qmp") hold many files, stored plainly. All numbers are little-endian:
//
//   "QMPK", int32 entry count
//   for each entry: uint8 name length, the name, int32 offset from the start of the pack, int32 size
//   the entries' bytes, in any order
//
// tools/packer writes them.

namespace FH50 {

/// From lower-case virtual name to source text.
using TFileTable = std::map<TString, TString>;

/// Mounts the packs of a disk folder in the order of their names, so that a later one wins.
void ScanFlatFiles(const TString& diskFolder, TFileTable& table);

/// Enters a pack's entries in the table. What is no pack is passed over in silence; damage is logged.
void MountFlatFile(TFileTable& table, const TString& mountName);

/// An entry of a mounted pack, read straight from the mapping. Its source is "@pack index:offset,size".
class TFlatFileMap final : public TBlockFileData {
 public:
  static constexpr char kSourceMark = '@';

  bool Open(const TString& source, TFileMode mode) override;
  bool Close() override;

 private:
  TFileMapHandler pack_;
};

}  // namespace FH50
