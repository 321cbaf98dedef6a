#pragma once

#include "engine/core/base/string.h"

namespace FH50 {

/// The kinds of file that the game reads, or that an author may have put in the place of one, as told by their first
/// bytes.
enum class FileKind { kEmpty, kPng, kJpeg, kJpeg2000, kOgg, kWav, kAiff, kFlac, kMp3, kOther };

/// What the file is by its first bytes. A file that cannot be opened, or holds no bytes, is kEmpty; one of a kind that
/// is not known here is kOther.
FileKind KindOfFile(const TString& fileName);

}  // namespace FH50
