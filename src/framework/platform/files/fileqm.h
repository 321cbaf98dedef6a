#pragma once

#include "engine/core/files/file.h"
#include "framework/platform/files/file.h"

/// A file of the engine's file system.
class mtCFileQM final : public mtIFile {
 public:
  bool Open(const TString& name, FileMode mode) override;
  void Close() override { file_.Close(); }
  size_t GetSize() override { return file_.Length(); }
  bool Seek(int offset) override;

  TString ReadAll() override;
  size_t Read(void* buffer, size_t count) override;
  void WriteString(const TString& text) override { file_.WriteAll(FH50::AsBytes(text.View())); }
  size_t Write(const void* buffer, size_t count) override;

 private:
  FH50::TFile file_;
};
