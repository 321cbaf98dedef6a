#include "engine/core/base/settings/settingscipher.h"

#include <nettle/blowfish.h>

#include <string>

#include "engine/core/base/settings/settings.h"

namespace FH50 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kKeyLength = 12;
constexpr size_t kSuffixLength = 3;

/// Empty when the settings lack a piece of it.
std::string WorkingKey(std::string key) {
  if (GetSetting("encryption") == "morethan12") return key;
  if (key.size() != kKeyLength) {
    const TString defaultKey = GetSetting("encryptiondefaultkey");
    if (defaultKey.View().size() < kKeyLength) return {};
    key += defaultKey.View();
  }
  const std::string suffix = GetSetting("encryptionkeysuffix").Str();
  if (suffix.size() != kSuffixLength) return {};
  return key.substr(0, kKeyLength - kSuffixLength) + suffix;
}

}  // namespace

size_t Base64Decode(std::span<uint8_t> output, std::string_view text) {
  size_t count = 0;
  for (size_t group = 0; group * 4 < text.size(); ++group) {
    std::string characters(text.substr(group * 4, 4));
    characters.resize(4, '=');
    uint32_t bits = 0;
    for (const char character : characters) {
      const size_t value = kAlphabet.find(character);
      bits = bits << 6 | (value == std::string_view::npos ? 0 : static_cast<uint32_t>(value));
    }
    for (size_t i = 0; i < 3; ++i) output[group * 3 + i] = static_cast<uint8_t>(bits >> (16 - 8 * i));
    count += characters[3] != '=' ? 3 : characters[2] != '=' ? 2 : 1;
  }
  return count;
}

TSettingsCipher::TSettingsCipher(const TString& keyText) {
  const std::string working = WorkingKey(keyText.Str());
  if (working.empty()) return;
  // The padding positions count as key bytes: that is how the codes are made.
  TBytes key(Base64DecodedSize(working.size()));
  Base64Decode(key, working);
  blowfish_ = std::make_unique<blowfish_ctx>();
  blowfish_set_key(blowfish_.get(), key.size(), key.data());
}

TSettingsCipher::~TSettingsCipher() = default;

TBytes TSettingsCipher::DecryptBuffer(std::string_view text) const {
  if (!blowfish_ || text.empty()) return {};
  TBytes bytes(Base64DecodedSize(text.size()));
  const size_t count = Base64Decode(bytes, text);
  bytes.resize(count);
  bytes.resize((count + BLOWFISH_BLOCK_SIZE - 1) / BLOWFISH_BLOCK_SIZE * BLOWFISH_BLOCK_SIZE);
  blowfish_decrypt(blowfish_.get(), bytes.size(), bytes.data(), bytes.data());

  const auto padding = static_cast<int8_t>(bytes[count - 1]);
  if (padding < 0 || static_cast<size_t>(padding) > count) return {};
  bytes.resize(count - padding);
  return bytes;
}

TString TSettingsCipher::Decrypt(const TString& text) const {
  const TBytes plain = DecryptBuffer(text.View());
  const std::string_view bytes = AsText(plain);
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace FH50
