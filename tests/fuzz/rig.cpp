#include "fuzz/rig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/files/filesystem.h"
#include "framework/core/game.h"
#include "framework/core/gui/screenfade.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/texthash.h"
#include "fuzz/targets.h"
#include "support/collada.h"
#include "title/entry.h"

namespace fuzz {
namespace {

using FH50::EventType;

constexpr const char* kEmptyScene = "void";
constexpr int kShortTickMs = 40;
constexpr int kLongTickMs = 1000;
constexpr int kMostTicksToAScene = 40;
constexpr int kTicksThroughTheEnd = 12;
constexpr size_t kMostControls = 12;
constexpr size_t kMostObjects = 32;

/// Leaves the level and the screen fade.
void CloseScreens(const mtCWindow* fade) {
  const auto isScreen = [fade](const auto& window) {
    return window.get() != gGame->GetLevel() && window.get() != fade;
  };
  const auto& windows = GetRootWindow()->GetChildren();
  for (auto screen = std::ranges::find_if(windows, isScreen); screen != windows.end();
       screen = std::ranges::find_if(windows, isScreen)) {
    gWindowManager->CloseWindow(screen->get());
  }
}

void FindControls(const mtCWindow& window, std::vector<mtPoint>& points) {
  if (window.GetChildren().empty() && window.IsVisibleInTree()) points.push_back(window.GetScreenPosition());
  for (const auto& child : window.GetChildren()) FindControls(*child, points);
}

void KeepLast(std::vector<mtPoint>& points, size_t count) {
  std::reverse(points.begin(), points.end());
  points.resize(std::min(points.size(), count));
}

}  // namespace

MemoryAsset::MemoryAsset(const TString& assetName, std::string_view bytes) : name(assetName) {
  FH50::AddMemoryFile(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

MemoryAsset::~MemoryAsset() { FH50::AddMemoryFile(name, nullptr, 0); }

bool Rig::Prepare() {
  audio.hasDevice = false;
  waitStepMs = kLongTickMs;
  WriteAsset("appSettings.txt", ParkFile("appSettings.txt") + "input = " + kRecording + ",\n");
  WriteAsset(GetSceneStateKey(kEmptyScene).View(), "objects = none,");
  WriteAsset("models/cucumber/cucumber.dae", support::BendingCucumber());
  WritePicture("sheet.png", 32, 8, kObjectColour);
  if (!LaunchAsPlayer()) return false;
  fade_ = FindWindow(mtIScreenFade::kWindowName);
  gProfileManager->SaveCurrent();
  newPlayer_ = SavedEntries(kPlayerFile);
  newGlobals_ = SavedEntries(kGlobalFile);
  return true;
}

void Rig::Reset() {
  // A control that the last input tapped may have sent the game elsewhere meanwhile, to the map say, which then wins
  // over the first visit; from there the empty scene must be reached.
  if (!Visit(kEmptyScene) && !Visit(kEmptyScene)) {
    std::fputs("The last input has left the game without a way on.\n", stderr);
    std::abort();
  }
  WriteSaved(kGlobalFile, newGlobals_);
  LoadSaved(kPlayerFile, newPlayer_);
}

void Rig::WriteSaved(const char* fileName, std::string_view entries) const {
  const auto checksum = static_cast<int32_t>(HashBytes(entries));
  support::WriteFile(UserFolder() / fileName, std::to_string(checksum) + "," + std::string(entries));
}

void Rig::LoadSaved(const char* fileName, std::string_view entries) {
  WriteSaved(fileName, entries);
  gProfileManager->Init();
  // Or the scene would put the old one back when it closes.
  Manager().GetInventory().Load();
}

std::string Rig::SavedEntries(const char* fileName) const {
  const std::string text = support::ReadFile(UserFolder() / fileName);
  return text.substr(text.find(',') + 1);
}

void Rig::Tick(int milliseconds) {
  clock.Advance(milliseconds);
  gGame->Update(milliseconds);
}

bool Rig::Visit(const TString& scene) {
  mtCHOGCore& core = mtCHOGCore::Instance();
  core.ClearReturnToMenu();
  core.GoToScene(scene);
  const mtCWindowRef<mtCHOGGameLevel> oldLevel = gGame->GetLevel();
  for (int tick = 0; tick < kMostTicksToAScene; ++tick) {
    CloseScreens(fade_);
    Tick(kLongTickMs);
    if (!oldLevel && SceneName() == scene && !IsScreenFading()) return true;
  }
  return false;
}

void Rig::Tap(const mtPoint& point) {
  const mtPoint pixel = gDisplayController->GetCentre() + point;
  for (const EventType type : {EventType::kMouseMove, EventType::kLeftDown, EventType::kLeftUp}) {
    GetGameCallbacks().event({.type = type, .x = pixel.x, .y = pixel.y});
    if (type != EventType::kLeftDown) Tick(kShortTickMs);
  }
}

void Rig::TapControls(const mtCWindow& window) {
  std::vector<mtPoint> points;
  FindControls(window, points);
  KeepLast(points, kMostControls);
  for (const mtPoint& point : points) Tap(point);
}

void Rig::AnswerDialog() {
  if (IsOtherModalOpen()) TapControls(*gWindowManager->GetTopModalWindow());
}

void Rig::TapObjects(size_t count) {
  if (!mtCEntityManager::Current()) return;
  std::vector<mtPoint> points;
  Manager().ForEachEntity([&](mtCHOGEntity& entity) { points.push_back(GetEntityWorldPosition(entity)); });
  KeepLast(points, count);
  for (const mtPoint& point : points) {
    Tap(point);
    AnswerDialog();
  }
}

void Rig::Play() {
  if (mtCEntityManager::Current()) Manager().RequestHint();
  gGame->Draw();
  TapObjects(kMostObjects);
  if (FindWindow("GUIMinigameSkipButton") && mtCEntityManager::Current()) Manager().SkipMiniGame();
  for (int tick = 0; tick < kTicksThroughTheEnd; ++tick) Tick(kLongTickMs);
  gGame->Draw();
  AnswerDialog();
}

}  // namespace fuzz
