#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/base/bytereader.h"
#include "engine/core/base/string.h"

struct blowfish_ctx;

namespace FH50 {

/// Three bytes for each started group of four characters.
constexpr size_t Base64DecodedSize(size_t length) { return (length + 3) / 4 * 3; }

/// Fills `Base64DecodedSize` bytes of `output` and returns how many of them are not padding. Missing padding is
/// supplied, and a character outside the alphabet counts as zero.
size_t Base64Decode(std::span<uint8_t> output, std::string_view text);

/// Deciphers setting values: Base64 text of Blowfish blocks in ECB mode, whose last byte counts the padding.
class TSettingsCipher {
 public:
  /// The key is Base64 text. Unless the setting "encryption" is "morethan12" it is brought to 12 characters, filled up
  /// from "encryptiondefaultkey" and ending in the three of "encryptionkeysuffix". If one of those is needed and
  /// missing, nothing deciphers.
  explicit TSettingsCipher(const TString& keyText);
  ~TSettingsCipher();

  /// The plain text up to its first zero byte. A wrong key gives nonsense or, more often, nothing.
  TString Decrypt(const TString& text) const;
  /// The plain bytes without their padding.
  TBytes DecryptBuffer(std::string_view text) const;

 private:
  std::unique_ptr<blowfish_ctx> blowfish_;
};

}  // namespace FH50
