#include "engine/core/files/file.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/files/diskfiledata.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/files/flatfile.h"
#include "engine/core/files/memoryfile.h"
#include "host/system/disk.h"
#include "host/system/paths.h"
#include "host/system/process.h"
#include "host/system/replacement.h"

namespace FH50 {
namespace {

template <typename Data>
std::unique_ptr<TFileData> Opened(const TString& source, TFileMode mode) {
  auto data = std::make_unique<Data>();
  if (!data->Open(source, mode)) return nullptr;
  return data;
}

std::unique_ptr<TFileData> OpenData(const TString& name, TFileMode mode) {
  if (name.View() == "buffer:") return Opened<TStringFileData>({}, mode);
  const bool writing = mode > TFileMode::kRead;
  const TString source = ResolveFileName(name, !writing);
  if (source.IsEmpty()) return nullptr;
  if (source.CharAt(0) == TFlatFileMap::kSourceMark) return Opened<TFlatFileMap>(source, mode);
  if (source.CharAt(0) == TMemoryFile::kSourceMark) return Opened<TMemoryFile>(source, mode);

  if (writing) CreateFoldersFor(source);
  std::unique_ptr<TFileData> data = Opened<TDiskFileData>(source, mode);
  if (writing && !data) ForgetMissingFile(source);
  return data;
}

}  // namespace

bool TFile::Exists(const TString& name) { return ResolveFileName(name).HasText(); }

bool TFile::Open(const TString& name, TFileMode mode) {
  data_.reset();
  data_ = OpenData(name, mode);
  return IsOpen();
}

bool TFile::Close() {
  const std::unique_ptr<TFileData> data = std::move(data_);
  return !data || data->Close();
}

uint32_t TFile::Read(void* buffer, uint32_t count) { return data_ ? data_->Read(buffer, count) : 0; }

uint32_t TFile::Write(const void* buffer, uint32_t count) { return data_ ? data_->Write(buffer, count) : 0; }

bool TFile::WriteAll(TByteSpan bytes) {
  return IsOpen() && Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
}

std::optional<TBytes> TFile::ReadAll() {
  const uint32_t length = Length();
  if (!IsOpen() || length > std::numeric_limits<int32_t>::max()) return std::nullopt;
  TBytes bytes(length);
  Seek(0, TSeekOrigin::kStart);
  if (Read(bytes.data(), length) != length) return std::nullopt;
  return bytes;
}

void TFile::Unget() {
  if (data_) data_->Unget();
}

void TFile::Seek(int32_t offset, TSeekOrigin origin) {
  if (data_) data_->Seek(offset, origin);
}

int32_t TFile::Tell() { return data_ ? data_->Tell() : -1; }

uint32_t TFile::Length() { return data_ ? data_->Length() : 0; }

bool TFile::AtEnd() { return !data_ || data_->AtEnd(); }

const char* TFile::GetMemory() { return data_ ? data_->GetMemory() : nullptr; }

TString TFile::GetText() { return TString(GetMemory(), static_cast<int>(Length())); }

std::unique_ptr<TFile> OpenFile(const TString& name, TFileMode mode) {
  auto file = std::make_unique<TFile>();
  if (!file->Open(name, mode)) return nullptr;
  return file;
}

std::optional<TBytes> ReadWholeFile(const TString& name) {
  TFile file;
  return file.Open(name) ? file.ReadAll() : std::nullopt;
}

std::optional<TString> ReadTextFile(const TString& name) {
  const std::optional<TBytes> bytes = ReadWholeFile(name);
  return bytes ? std::optional<TString>(AsText(*bytes)) : std::nullopt;
}

bool WriteWholeFile(const TString& name, TByteSpan bytes, TString* reason, host::LinkRule rule) {
  const TString lowered = name.Lowered();
  const bool inDataFolder =
      lowered.StartsWith("user:") || lowered.StartsWith("common:") || lowered.StartsWith("desktop:");
  const TString path = inDataFolder ? ResolveFileName(name, false) : TString();
  if (path.IsEmpty() || path.CharAt(0) == TFlatFileMap::kSourceMark || path.CharAt(0) == TMemoryFile::kSourceMark) {
    if (reason) *reason = "it lies in no data folder";
    ForgetMissingFile(path);
    return false;
  }
  const bool written = WriteDiskFile(path, bytes, reason, rule);
  if (!written) ForgetMissingFile(path);
  return written;
}

bool WriteDiskFile(const TString& path, TByteSpan bytes, TString* reason, host::LinkRule rule) {
  CreateFoldersFor(path);
  std::string why;
  std::string linkTarget;
  const std::string place = host::ReplacementPlace(path.Str(), rule, why, &linkTarget);
  if (!place.empty() && host::WriteInPlace(place, AsText(bytes), why)) {
    if (rule == host::LinkRule::kReplaceTheLink && !linkTarget.empty()) {
      LogFormat(
          "ERROR: %s was a link to %s; it is the game's own file, so it is written in the link's place, and "
          "%s is left as it is",
          path, linkTarget, linkTarget);
    }
    return true;
  }
  if (reason) *reason = why;
  return false;
}

void RemoveStaleDrafts(const TString& folder) {
  if (folder.IsEmpty()) return;
  // Copies that ended may have left many drafts: the first few are named, and the rest counted.
  const TFaultScope scope(folder);
  for (const host::FolderEntry& entry : host::ListFolder(folder.Str())) {
    int writer = 0;
    // A number that has been given to a process of another program since can no longer be the writer's.
    if (entry.isFolder || !host::IsDraftName(entry.name, writer) ||
        host::IsProcessRunningProgram(writer, host::ProgramPath())) {
      continue;
    }
    if (host::Use<host::Disk>().Remove(folder.Str() + "/" + entry.name)) {
      LogFault("Removed %s, which a copy of the game that has ended left half written", entry.name);
    }
  }
}

}  // namespace FH50
