#include "engine/core/files/filekind.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/files/file.h"

namespace FH50 {

FileKind KindOfFile(const TString& fileName) {
  std::array<char, 12> head{};
  const std::unique_ptr<TFile> file = OpenFile(fileName);
  const uint32_t count = file ? file->Read(head.data(), static_cast<uint32_t>(head.size())) : 0;
  const std::string_view bytes(head.data(), count);
  const auto at = [&](size_t offset, std::string_view mark) {
    return bytes.substr(std::min(offset, bytes.size())).starts_with(mark);
  };
  if (bytes.empty()) return FileKind::kEmpty;
  if (at(0, "\x89PNG\r\n\x1A\n")) return FileKind::kPng;
  if (at(0, "\xFF\xD8\xFF")) return FileKind::kJpeg;
  if (at(0, std::string_view("\0\0\0\x0CjP  \r\n\x87\n", 12)) || at(0, "\xFF\x4F\xFF\x51")) return FileKind::kJpeg2000;
  if (at(0, "OggS")) return FileKind::kOgg;
  if (at(0, "RIFF") && at(8, "WAVE")) return FileKind::kWav;
  if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC"))) return FileKind::kAiff;
  if (at(0, "fLaC")) return FileKind::kFlac;
  // An MP3 file begins with its tags, or with the sync bits of its first frame.
  if (at(0, "ID3") || (count >= 2 && static_cast<uint8_t>(head[0]) == 0xFF && (head[1] & 0xE0) == 0xE0)) {
    return FileKind::kMp3;
  }
  return FileKind::kOther;
}

}  // namespace FH50
