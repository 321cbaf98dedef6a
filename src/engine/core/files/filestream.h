#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/files/file.h"

// Stream-style calls on a file, for procedural readers and the callbacks of C libraries.

namespace FH50 {

inline constexpr int kEndOfFile = -1;

inline void CloseFile(std::unique_ptr<TFile>& file) { file.reset(); }
inline void FileSeek(TFile* file, int32_t offset, TSeekOrigin origin) { file->Seek(offset, origin); }
inline int32_t FileTell(TFile* file) { return file->Tell(); }
inline uint32_t FileRead(TFile* file, void* buffer, uint32_t count) { return file->Read(buffer, count); }
inline uint32_t FileWrite(TFile* file, const void* buffer, uint32_t count) { return file->Write(buffer, count); }
inline bool FileAtEnd(TFile* file) { return file->AtEnd(); }
inline bool FileError(TFile* file) { return !file->IsOpen(); }
inline void FileUngetc(TFile* file) { file->Unget(); }

/// The next byte, from 0 to 255, or `kEndOfFile`.
inline int FileGetc(TFile* file) {
  uint8_t byte = 0;
  return !file->AtEnd() && file->Read(&byte, 1) == 1 ? byte : kEndOfFile;
}

// Each answers whether everything was written.
inline bool FilePutc(TFile* file, char byte) { return file->Write(&byte, 1) == 1; }
inline bool FilePuts(TFile* file, const char* text) { return file->WriteAll(AsBytes(text)); }
inline bool FilePutString(TFile* file, const TString& text) { return file->WriteAll(AsBytes(text.View())); }

}  // namespace FH50
