#include "support/enginefixture.h"

#include <cstdlib>
#include <optional>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/filesystem.h"
#include "engine/core/files/settingsfile.h"
#include "engine/core/render/renderer.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/datafolders.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "host/graphics/device.h"
#include "support/fakewindowsystem.h"
#include "support/pictures.h"

namespace support {

namespace fs = std::filesystem;
using namespace FH50;
using host::MessageType;

/// Moves the working folder and the user's folders into `root` for as long as it lives.
class EngineFixture::Surroundings {
 public:
  explicit Surroundings(const fs::path& root) {
    Redirect("XDG_DATA_HOME", root / "data");
    Redirect("XDG_DESKTOP_DIR", root / "desktop");
    Redirect("XDG_RUNTIME_DIR", root / "run");
    fs::current_path(root);
  }

  ~Surroundings() {
    fs::current_path(previousFolder_);
    for (const auto& [name, value] : previousValues_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }

 private:
  void Redirect(const char* variable, const fs::path& folder) {
    const char* previous = std::getenv(variable);
    previousValues_.emplace_back(variable, previous ? std::optional<std::string>(previous) : std::nullopt);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    setenv(variable, folder.c_str(), 1);
  }

  fs::path previousFolder_ = fs::current_path();
  std::vector<std::pair<const char*, std::optional<std::string>>> previousValues_;
};

EngineFixture::EngineFixture()
    : surroundings_(std::make_unique<Surroundings>(folder_.Path())), desktop_(std::make_unique<FakeWindowSystem>()) {
  WriteAsset("settings.xml", "<settings/>");
}

EngineFixture::~EngineFixture() {
  Stop();
  SetFileFolders({});
}

void EngineFixture::UseAssets(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::absolute(folder))) {
    if (entry.is_directory()) continue;
    const fs::path link = folder_ / "assets" / entry.path().lexically_relative(fs::absolute(folder));
    fs::create_directories(link.parent_path());
    fs::remove(link);
    fs::create_symlink(entry.path(), link);
  }
  if (TPlatform::Instance()) ScanAssetFolder("assets", "");
}

void EngineFixture::WriteAsset(std::string_view name, std::string_view bytes) {
  const fs::path path = folder_ / "assets" / name;
  fs::remove(path);  // It may be a link into a folder that must not change.
  WriteFile(path, bytes);
  if (TPlatform::Instance()) ScanAssetFolder("assets", "");
}

void EngineFixture::WritePicture(std::string_view name, int width, int height, uint32_t colour) {
  WritePicture(name, width, height, Solid(colour));
}

void EngineFixture::WritePicture(std::string_view name, int width, int height,
                                 const std::function<uint32_t(int x, int y)>& paint) {
  WriteAsset(name, EncodePng(width, height, paint));
}

std::string EngineFixture::Log() const { return ReadFile(userFolder_ / "logfile.txt"); }

bool EngineFixture::Start(EngineOptions options) {
  events.clear();
  InitProgramPaths();
  LoadSettingsXml();
  for (const auto& [key, value] : options.settings) SetSetting(key, value);
  return application_.Start(options.commandLine.c_str(), CompleteCallbacks(options), false);
}

TGameCallbacks EngineFixture::CompleteCallbacks(const EngineOptions& options) {
  TGameCallbacks callbacks = options.callbacks;
  callbacks.init = [this, init = callbacks.init, screen = options.screen](const char* commandLine) {
    userFolder_ = TPlatform::Instance()->GetData()->GetUserDataFolder().Str();
    if (init) return init(commandLine);
    if (screen != host::Size()) TPlatform::Instance()->SetScreenMode(screen.width, screen.height, false, false, 0);
    return true;
  };
  callbacks.event = [this, handle = callbacks.event](const TEngineEvent& event) {
    events.push_back(event);
    return !handle || handle(event);
  };
  if (callbacks.frame) return callbacks;
  callbacks.frame = [previous = uint32_t{0}]() mutable {
    const uint32_t now = TPlatform::Instance()->GetTimer();
    const uint32_t step = now - std::exchange(previous, now);
    TWindowManager::Instance()->Update();
    if (step > 0) TWindowManager::Instance()->TimedUpdate(static_cast<float>(step) / 1000);
  };
  return callbacks;
}

int EngineFixture::Stop() {
  const int exitCode = application_.Finish();
  // What the end of the process would do.
  while (desktop_->HasMessages()) desktop_->TakeMessage();
  SetLogFile(nullptr);
  ClearSettings();
  return exitCode;
}

bool EngineFixture::RunFrame(uint32_t milliseconds) {
  clock.Advance(milliseconds);
  return application_.RunFrame();
}

bool EngineFixture::RunFrames(int count, uint32_t millisecondsEach) {
  for (int frame = 0; frame < count; ++frame) {
    if (!RunFrame(millisecondsEach)) return false;
  }
  return true;
}

bool EngineFixture::RunUntil(const std::function<bool()>& done, int mostFrames) {
  for (int frame = 0; !done(); ++frame) {
    if (frame == mostFrames || !RunFrame()) return false;
  }
  return true;
}

void EngineFixture::Post(const host::Message& message) { desktop_->Post(message); }

void EngineFixture::MoveMouse(int x, int y) {
  const TPoint origin = TPlatform::Instance()->GetData()->GetCenteringOffset();
  desktop_->MovePointerTo({origin.x + x, origin.y + y});
}

void EngineFixture::PressButton(host::Button button) { Post({.type = MessageType::kButtonDown, .button = button}); }

void EngineFixture::ReleaseButton(host::Button button) { Post({.type = MessageType::kButtonUp, .button = button}); }

void EngineFixture::Click(int x, int y, host::Button button) {
  MoveMouse(x, y);
  RunFrame();
  PressButton(button);
  RunFrame();
  ReleaseButton(button);
  RunFrame();
}

void EngineFixture::PressKey(host::Key key, host::Modifiers modifiers) { desktop_->PressKey(key, modifiers); }

void EngineFixture::Type(std::string_view text) {
  const TString utf8 = text;
  std::u32string characters;
  for (int index = 0; index < utf8.Length(); ++index) characters += utf8.CharAt(index);
  desktop_->Type(characters);
}

void EngineFixture::CloseWindow() { desktop_->Close(); }

void EngineFixture::Draw(const std::function<void()>& draw, uint32_t background) {
  TRenderer& renderer = TRenderer::Instance();
  ASSERT_TRUE(renderer.BeginDraw()) << Log();
  GetD3D9Device()->ClearColour(background);
  draw();
  renderer.EndDraw();
}

void EngineFixture::Draw2d(const std::function<void()>& draw, uint32_t background) {
  Draw(
      [&draw] {
        const End2dGuard block;
        ASSERT_TRUE(block);
        draw();
      },
      background);
}

std::vector<uint32_t> EngineFixture::ReadPixels() const {
  return GetD3D9Device() ? GetD3D9Device()->ReadBackBuffer() : std::vector<uint32_t>();
}

uint32_t EngineFixture::Pixel(int x, int y) const { return ReadPixels().at(y * GetBackBufferSize().width + x); }

}  // namespace support
