#include "engine/core/base/settings/settings.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/core/base/settings/machineid.h"
#include "engine/core/base/settings/settingscipher.h"
#include "engine/core/files/settingsfile.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

using Settings = support::FileFixture;

// The enciphered texts in this file were made with another Blowfish, under the key bytes F0E1D2C3B4A5968778.
constexpr char kKey[] = "8OHSw7Sllod4";
constexpr char kHello[] = "xNYJPbmjwW4=";
constexpr char kCheatCode[] = "NMIfIp6k0uIZ7+kFF54JK5p9gD4a8LsZ";
constexpr std::array<uint8_t, 6> kCheatMachine = {0x00, 0x1b, 0x44, 0x11, 0x3a, 0xb7};

TEST_F(Settings, ABooleanIsANumberOtherThanZero) {
  EXPECT_FALSE(GetSettingBool("flag"));
  EXPECT_EQ(GetSetting("flag", "absent"), "absent");
  for (const auto& [text, value] :
       {std::pair{"1", true}, {" -1", true}, {"12abc", true}, {"true", false}, {"0x10", false}, {"", false}}) {
    SetSetting("flag", text);
    EXPECT_EQ(GetSettingBool("flag"), value) << text;
    EXPECT_EQ(GetSetting("flag", "absent"), text);
  }
}

TEST_F(Settings, TheHookRunsOutsideTheLockAndOnlyForAssignments) {
  TString seen;
  SetSettingHook([&seen](const TString& key, const TString& value) {
    std::thread([&] { seen += key + "=" + value + "/" + GetSetting(key) + ";"; }).join();
  });
  SetSetting("computerid", "X");
  SetSettingHook({});
  SetSetting("later", "1");
  EXPECT_EQ(seen, "computerid=X/X;");
}

TEST_F(Settings, ComeFromTheChildrenOfTheFilesRoot) {
  folder.Write("assets/Settings.XML", "<any><a>1</a><!-- x --><a>2</a><empty/><b k='v'>x &amp; y<c>3</c></b></any>");
  LoadSettingsXml();
  EXPECT_EQ(GetSetting("a"), "2");
  EXPECT_EQ(GetSetting("empty", "absent"), "");
  EXPECT_EQ(GetSetting("b"), "x & y");
  EXPECT_EQ(GetSetting("c", "absent"), "absent");
  EXPECT_EQ(GetSetting("cheatmode"), "0");

  folder.Write("assets/Settings.XML", "<any><a>3</a><broken></any>");
  LoadSettingsXml();
  EXPECT_EQ(GetSetting("a"), "2");
}

TEST_F(Settings, ACheatCodeWorksOnOneMachineOnly) {
  SetSetting("encryptionkeysuffix", "od4");
  SetSetting("encryptionkey", kKey);
  SetSetting("cheatcode", "um9O5V3YFpU=");
  EXPECT_EQ(GetSetting("cheatmode"), "0") << "a code that deciphers to nothing matched the empty identifier";

  SetSetting("cheatcode", kCheatCode);
  SetSetting("computerid", MachineIdentifierOf(kCheatMachine));
  EXPECT_EQ(GetSetting("cheatmode"), "1");
  SetSetting("computerid", MachineIdentifierOf({0x00, 0x1b, 0x44, 0x11, 0x3a, 0xb8}));
  EXPECT_EQ(GetSetting("cheatmode"), "0");
}

TEST_F(Settings, TheCipherKeyIsBroughtToTwelveCharacters) {
  const struct {
    const char *key, *defaultKey, *suffix, *expected;
  } cases[] = {
      {kKey, "", "od4", "hello"},
      {"8OHSw7SllAAA", "", "od4", "hello"},
      {"", "8OHSw7SllAAA", "od4", "hello"},
      {"8OHSw", "7SllAAAAAAAA", "od4", "hello"},
      {"8OHSw7SllAAAAAAA", "AAAAAAAAAAAA", "od4", "hello"},
      {kKey, kKey, "", ""},
      {"8OHSw7Sll", "", "od4", ""},
  };
  for (const auto& c : cases) {
    SetSetting("encryptiondefaultkey", c.defaultKey);
    SetSetting("encryptionkeysuffix", c.suffix);
    EXPECT_EQ(TSettingsCipher(c.key).Decrypt(kHello), c.expected) << c.key;
  }
}

TEST_F(Settings, TheCipherTakesLongKeysAndBearsBadPadding) {
  SetSetting("encryption", "morethan12");
  EXPECT_EQ(TSettingsCipher("MDEyMzQ1Njc4OQ==").Decrypt("M+DFNEeoWHA="), "hello");
  EXPECT_EQ(TSettingsCipher("").Decrypt(kHello), "");

  const TSettingsCipher cipher(kKey);
  EXPECT_EQ(cipher.Decrypt("xNYJPbmjwW4"), "hello");
  EXPECT_EQ(cipher.Decrypt("neehtYHWCl8="), "he") << "a zero byte ends the text";
  EXPECT_EQ(cipher.Decrypt("E/6FPlKAIkI="), "") << "more padding than bytes";
  for (const char* damaged : {"", "=", "x", "xNYJ", "=====é!"}) EXPECT_NE(cipher.Decrypt(damaged), "hello");
}

TEST(MachineIdentifier, IsSixteenCapitalsAndSymbols) {
  for (const TString& id : {GetMachineIdentifier(), MachineIdentifierOf({0, 255, 0, 255, 0, 255})}) {
    EXPECT_THAT(id.Str(), testing::MatchesRegex("[@-_]{16}"));
  }
}

}  // namespace
}  // namespace FH50
