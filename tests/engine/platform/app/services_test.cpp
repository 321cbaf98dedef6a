#include <gmock/gmock.h>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/script/scriptcode.h"
#include "engine/core/sound/sound.h"
#include "engine/core/textures/texture.h"
#include "engine/platform/app/platformdata.h"
#include "host/system/paths.h"
#include "host/system/singleinstance.h"
#include "support/enginefixture.h"
#include "support/fakegraphics.h"
#include "support/fakewindowsystem.h"
#include "support/rendertest.h"

namespace FH50 {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Services = support::EngineTest;

TEST_F(Services, OnlyWebAddressesAreOpened) {
  ASSERT_TRUE(Start({.commandLine = "-host=ignored"}));
  for (const char* address : {"HTTPS://a.example/?q=$(x) y", "/bin/sh", "file:///etc/passwd", "--help", "",
                              "javascript:http://", "www.b.example"}) {
    TPlatform::Instance()->OpenUrl(address);
  }
  Stop();
  ASSERT_TRUE(Start({.commandLine = "--axtest -host=browser -x"}));
  TPlatform::Instance()->OpenUrl("http://c.example");
  EXPECT_THAT(launcher.started,
              ElementsAre(ElementsAre("xdg-open", "HTTPS://a.example/?q=$(x) y"),
                          ElementsAre("xdg-open", "http://www.b.example"), ElementsAre("browser", "http://c.example")));
}

TEST_F(Services, AnAddressThatNoBrowserTakesIsLogged) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(TPlatform::Instance()->OpenUrl("https://a.example/"));
  EXPECT_FALSE(TPlatform::Instance()->OpenUrl("/bin/sh"));
  launcher.missing = true;
  EXPECT_FALSE(TPlatform::Instance()->OpenUrl("https://b.example/"));
  EXPECT_THAT(Log(), HasSubstr("ERROR: TPlatform::OpenUrl: no browser could be started for https://b.example/"));
}

TEST_F(Services, TheClipboardKeepsEveryCharacter) {
  EXPECT_TRUE(TPlatform::StringToClipboard("Zoë 🐦"));
  EXPECT_EQ(Desktop().clipboard, "Zoë 🐦");
  EXPECT_EQ(TPlatform::GetClipboardText(), "Zoë 🐦");
}

TEST_F(Services, TheWindowComesForwardWhenASecondCopyStarts) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(host::SingleInstance::Claim(host::ProgramPath()), nullptr);
  RunFrames(2);
  EXPECT_EQ(Desktop().window->timesRaised, 1);
}

TEST_F(Services, AssetsAreMadeByTheirExtension) {
  WriteAsset("picture.png", support::ReadFile(support::SourcePath("assets/icon.png")));
  WriteAsset("script.lua", "return 1");
  WriteAsset("noise.ogg", "");
  ASSERT_TRUE(Start());
  TAssetManager& assets = *TPlatform::Instance()->GetAssetManager();
  EXPECT_TRUE(std::dynamic_pointer_cast<TTexture>(assets.LoadAsset("picture")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TScriptCode>(assets.LoadAsset("script.lua")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TSound>(assets.LoadAsset("noise", false)));
}

TEST_F(Services, SomeSettingsAreCommands) {
  ASSERT_TRUE(Start({.commandLine = "options=viewportscale=0.5&VIEWPORTSCALE=2"}));
  EXPECT_EQ(TPlatform::Instance()->GetData()->viewportScale, 0.5f);
  for (const char* command : {"memorymax", "collectspecs", "collectdxspecs", "dumpdxspecs"}) SetSetting(command, "1");
  EXPECT_THAT(Log(), HasSubstr("Total managed objects"));
  EXPECT_THAT(launcher.started, testing::IsEmpty());
}

/// The entries of the machine's description, as "name=text " each.
std::string SpecEntries() {
  SetSetting("getspecs", "");
  TiXmlDocument specs;
  if (!specs.ParseString(GetSetting("specs"))) return "unreadable";
  std::string entries;
  for (const auto* entry = specs.FirstChildElement("specs")->FirstChildElement(); entry;
       entry = entry->NextSiblingElement()) {
    entries += std::string(entry->Name()) + "=" + entry->GetText() + " ";
  }
  return entries;
}

TEST_F(Services, TheMachinesDescriptionCopiesTheDiagnosticReport) {
  ASSERT_TRUE(Start());
  support::WriteFile(UserFolder() / "dxdiag.xml",
                     "<DxDiag><SystemInformation><Memory>8 GB</Memory><Language/><Processor>A &amp; B</Processor>"
                     "</SystemInformation><DisplayDevices/><DirectSound><SoundDevices><SoundDevice>"
                     "<PrimaryBuffers>1</PrimaryBuffers></SoundDevice></SoundDevices></DirectSound></DxDiag>");
  const std::string entries = SpecEntries();
  EXPECT_THAT(entries, HasSubstr(" PixelShaderMask=ffff0300 "));
  EXPECT_THAT(entries, testing::EndsWith(" FVFCaps=8 none=none none=none Language=none none=none Processor=A & B "
                                         "Memory=8 GB none=none Processor=A & B none=none none=none none=none "
                                         "none=none none=none PrimaryBuffers=1 "));
}

/// The graphics are a base of their own, so that they outlive the engine that the fixture ends.
class MachineReport : public support::WithFakeGraphics, public support::EngineTest {};

TEST_F(MachineReport, IsWrittenFromWhatTheSystemTells) {
  ASSERT_TRUE(Start());
  graphics.cards.front().desktopMode = host::DisplayMode{1280, 1024, 75, host::Format::kX8R8G8B8};
  graphics.cards.front().modes = {{{1280, 1024, 75}, {1920, 1080, 60}, {800, 600, 75}}};
  SetSetting("collectspecs", "some/folder");
  const std::string entries = SpecEntries();
  // Neither the machine's name nor its language, nor a page file, is told.
  EXPECT_THAT(entries, testing::ContainsRegex(" none=none OperatingSystem=[^=]*Linux [^=]* none=none none=none "
                                              "Processor=[^=]*CPUs?\\) Memory=[1-9][0-9]*MB RAM "
                                              "DirectXVersion=OpenGL fake Processor="));
  EXPECT_THAT(entries,
              HasSubstr(" CardName=Test card none=none none=none none=none none=none none=none "
                        "CurrentMode=1280 x 1024 (32 bit) (75Hz) MonitorMaxRes=1920,1080 DriverVersion=fake "));
  EXPECT_THAT(entries, testing::EndsWith(" Description=Test mixer none=none none=none none=none DriverProvider=offline "
                                         "none=none "));
  for (const char* caps :
       {"StretchRectFilterCaps", "TextureAddressCaps", "PrimitiveMiscCaps", "RasterCaps", "DevCaps", "FVFCaps"}) {
    EXPECT_THAT(entries, testing::Not(HasSubstr(std::string(" ") + caps + "=0 "))) << caps;
  }
  EXPECT_THAT(entries, testing::Not(HasSubstr("MachineName=")));
}

}  // namespace
}  // namespace FH50
