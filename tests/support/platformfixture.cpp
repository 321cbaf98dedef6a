#include "support/platformfixture.h"

#include <sstream>
#include <utility>

#include "engine/core/windows/windowmanager.h"
#include "framework/core/coreservices.h"
#include "framework/core/input/gameinputmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/input/rawinputmanager.h"
#include "framework/platform/movies/movielist.h"
#include "framework/platform/platformservices.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/font.h"
#include "framework/platform/textures/texturemanager.h"

namespace support {
namespace {

bool RouteEvent(const FH50::TEngineEvent& event) {
  if (event.type == FH50::EventType::kFullScreen) {
    gDisplayController->OnFullScreenChanged(event.param != 0);
  } else if (event.type != FH50::EventType::kQuit && event.type != FH50::EventType::kActivate) {
    gRawInputManager->HandleEngineEvent(event);
  }
  return true;
}

mtPoint ToDisplay(const mtPoint& point) {
  const TVec2 scaled(ToVec2(point).x * gDisplayController->GetScaleX(),
                     ToVec2(point).y * gDisplayController->GetScaleY());
  return gDisplayController->GetCentre() + ToPoint(scaled);
}

}  // namespace

PlatformFixture::PlatformFixture() { WriteAsset("appSettings.txt", "gameSceneNormW = 1024,\ngameSceneNormH = 768,\n"); }

PlatformFixture::~PlatformFixture() { Stop(); }

bool PlatformFixture::StartPlatform(PlatformOptions options) {
  options_ = std::move(options);
  EngineOptions engine;
  engine.callbacks.init = [this](const char* /*commandLine*/) { return StartServices(); };
  engine.callbacks.event = RouteEvent;
  engine.callbacks.frame = [this] { RunTick(); };
  engine.callbacks.shutdown = [this] { StopServices(); };
  return Start(std::move(engine));
}

mtIEmptySprite& PlatformFixture::Scene() {
  if (!scene_) {
    scene_ = CreateEmptySprite();
    scene_->Init();
    gDisplayController->AttachSceneSprite(scene_);
  }
  return *scene_;
}

void PlatformFixture::WriteAnimation(const std::string& stem, int size, const std::vector<uint32_t>& colours,
                                     int frameMs, bool loop) {
  const int count = static_cast<int>(colours.size());
  WritePicture(stem + "Sheet.png", size * count, size, [&](int x, int /*y*/) { return colours[x / size]; });

  std::ostringstream xml;
  xml << "<sequence><img name='" << std::filesystem::path(stem).filename().string() << "Sheet.png'/><framelist>";
  for (int frame = 0; frame < count; ++frame) {
    xml << "<frame x='" << frame * size << "' y='0' w='" << size << "' h='" << size << "' regx='" << size / 2
        << "' regy='" << size / 2 << "'/>";
  }
  xml << "</framelist><timeline name='main' frametime='" << frameMs << "'>";
  for (int frame = 1; frame <= count; ++frame) xml << "<keyframe name='k" << frame << "' frame='" << frame << "'/>";
  if (loop) xml << "<keyframe jumpto='k1'/>";
  xml << "</timeline></sequence>";
  WriteAsset(stem + ".xml", xml.str());
}

uint32_t PlatformFixture::ScenePixel(const mtPoint& point) const {
  return Pixel(ToDisplay(point).x, ToDisplay(point).y);
}

void PlatformFixture::MoveTo(const mtPoint& point) { MoveMouse(ToDisplay(point).x, ToDisplay(point).y); }

void PlatformFixture::ClickAt(const mtPoint& point, host::Button button) {
  Click(ToDisplay(point).x, ToDisplay(point).y, button);
}

bool PlatformFixture::StartServices() {
  gProfileData.Create();
  CreatePlatformServices();
  gGameInputManager.Create();
  CreateCoreServices();
  if (!options_.keepStartMode) gDisplayController->SetFullScreen(false);

  gTextureManager.Create();
  CreateStringTable();
  CreateMovieList();
  if (options_.init) options_.init();
  lastTickMs_ = gPlatform->GetMilliseconds();
  return true;
}

void PlatformFixture::RunTick() {
  const uint32_t now = gPlatform->GetMilliseconds();
  const int elapsedMs = static_cast<int>(now - std::exchange(lastTickMs_, now));
  gDisplayController->Update();
  if (scene_) scene_->UpdateRecursive(elapsedMs);
  if (options_.tick) options_.tick(elapsedMs);

  FH50::TWindowManager::Instance()->Update();
  FH50::TWindowManager::Instance()->TimedUpdate(static_cast<float>(elapsedMs) / 1000.0f);
  gDisplayController->DrawFrame();
}

void PlatformFixture::StopServices() {
  if (options_.shutdown) options_.shutdown();
  scene_.reset();
  gMovieList.Destroy();
  gStringTable.Destroy();
  ReleaseFontCache();
  gTextureManager.Destroy();
  DestroyCoreServices();
  DestroyPlatformServices();
}

}  // namespace support
