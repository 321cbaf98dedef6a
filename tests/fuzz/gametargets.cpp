#include "engine/core/files/filesystem.h"
#include "engine/core/textures/image.h"
#include "framework/core/game.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/core/save/profilemanager.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "framework/platform/movies/theoradecoder.h"
#include "framework/test/testinputmanager.h"
#include "fuzz/rig.h"
#include "fuzz/targets.h"
#include "support/oggwriter.h"
#include "support/theoramovie.h"
#include "title/entry.h"

namespace fuzz {
namespace {

constexpr const char* kScenes[] = {"trailhead", "creek",     "cabin",      "map",         "diff_camp", "flp_peak",
                                   "jig_lake",  "jtd_stars", "prs_tracks", "rot_compass", "end"};

// Movies.

bool ReadMovie(Rig&, std::string_view bytes) {
  constexpr int kMostFrames = 4;
  const std::string ogg = support::WithOggChecksums(bytes);
  const MemoryAsset file("input.ogv", ogg);
  TheoraDecoder decoder;
  if (!decoder.OpenStream(file.name)) return false;
  const auto picture = FH50::Image::Allocate(decoder.GetWidth(), decoder.GetHeight());
  bool shown = false;
  for (int frame = 0; picture && frame < kMostFrames; ++frame) {
    decoder.GetNextPictureMs();
    if (decoder.DecodeFrame() != TheoraDecoder::Result::kNewPicture || std::exchange(shown, true)) continue;
    decoder.ConvertPicture(picture.GetRows());
  }
  return shown;
}

/// The park's movie as far as its first picture: the headers and one page of frames.
std::string ParkMovieStart() {
  constexpr size_t kPages = 3;
  const std::string movie = ParkFile("movies/intro.ogv");
  size_t end = 0;
  for (size_t page = 0; page < kPages && end != std::string::npos; ++page) end = movie.find("OggS", end + 1);
  return movie.substr(0, end);
}

Inputs MovieSeeds(Rig&) {
  using support::ChromaFormat;
  Inputs seeds = {ParkMovieStart()};
  for (const auto chroma : {ChromaFormat::k420, ChromaFormat::k422, ChromaFormat::k444}) {
    seeds.push_back(support::EncodeMovie({.width = 21, .height = 13, .offsetX = 3, .offsetY = 1, .chroma = chroma}));
  }
  // As from a source of varying rate: a gap in the timeline, and pages of several frames; and a still of 5 s in
  // positions written from the frames' times, which count the delta frame after it as though it were a key frame.
  seeds.push_back(support::EncodeMovie({.frameCount = 6, .framesPerPage = 3, .gapAfter = 2, .gapFrames = 10}));
  seeds.push_back(
      support::EncodeMovie({.frameCount = 25, .gapAfter = 12, .gapFrames = 125, .positionsFromTimes = true}));
  // Times that the pictures cannot account for: a last page in the far future, a rate of one frame in 136 years, and a
  // header whose shift of the key frame's count was edited.
  seeds.push_back(support::EncodeMovie({.gapAfter = 1, .gapFrames = 25'000'000'000'000}));
  seeds.push_back(support::EncodeMovie({.framesPerSecond = 1, .frameRateDenominator = 0xFFFFFFFF}));
  seeds.push_back(support::EncodeMovie({.frameCount = 8, .keyFrameEvery = 1, .announcedShift = 0}));
  seeds.push_back(support::EncodeMovie({.frameCount = 8, .keyFrameEvery = 3, .announcedShift = 0}));
  // A still of 9.6 s, and an edited shift that claims a pause on every page.
  seeds.push_back(support::EncodeMovie({.frameCount = 10, .gapAfter = 4, .gapFrames = 240}));
  seeds.push_back(support::EncodeMovie({.frameCount = 12, .framesPerPage = 5, .announcedShift = 3}));
  return seeds;
}

// Content.

bool ReadKeyValues(Rig&, std::string_view bytes) {
  KeyValueTable table;
  LoadKeyValueTable(table, MemoryAsset("input.txt", bytes).name);
  for (const auto& entry : table) {
    GetTableInt(table, entry.first, 0);
    GetTableFloat(table, entry.first, 0);
  }
  return !table.empty();
}

Inputs KeyValueSeeds(Rig&) {
  return {ParkFile("appSettings.txt"), ParkFile("gui/shopMenu/catalogue.txt"), ParkFile("scenes/map/map.txt")};
}

bool ReadLayout(Rig& rig, std::string_view bytes) {
  rig.Reset();
  const MemoryAsset file("input.txt", bytes);
  const mtCWindowRef<> window = LoadLayout(file.name, true, GetRootWindow());
  const bool loaded = window.Get() != nullptr;
  rig.Tick(500);
  gGame->Draw();
  if (window) rig.TapControls(*window.Get());
  return loaded;
}

Inputs LayoutSeeds(Rig&) {
  Inputs layouts = ParkFiles("gui", ".txt");
  std::erase_if(layouts, [](const std::string& text) { return text.find(" name=") == std::string::npos; });
  return layouts;
}

/// The first line names the scene whose file the rest replaces, so that it finds its pictures.
bool ReadScene(Rig& rig, std::string_view bytes) {
  const std::string_view scene = bytes.substr(0, bytes.find('\n'));
  if (std::ranges::find(kScenes, scene) == std::end(kScenes)) return false;
  rig.Reset();
  bool played = false;
  {
    const MemoryAsset file(GetSceneStateKey(scene), bytes.substr(scene.size()));
    played = rig.Visit(scene);
    if (played) rig.Play();
  }
  FH50::ScanAssetFolder("assets/scenes/" + std::string(scene), "");
  return played;
}

Inputs SceneSeeds(Rig&) {
  Inputs seeds;
  for (const std::string scene : kScenes) seeds.push_back(scene + "\n" + ParkFile(GetSceneStateKey(scene).Str()));
  return seeds;
}

// Saved data. An input is a file without its checksum.

bool ReadPlayer(Rig& rig, std::string_view bytes) {
  rig.Reset();
  rig.LoadSaved(Rig::kPlayerFile, bytes);
  if (!gProfileManager->HasCurrentLocation() || !rig.Visit(gProfileData->GetCurrentLocation())) return false;
  rig.Play();
  return true;
}

/// A player in the midst of each scene.
Inputs PlayerSeeds(Rig& rig) {
  constexpr size_t kTaps = 4;
  Inputs seeds;
  for (const char* scene : kScenes) {
    rig.Reset();
    rig.Visit(scene);
    rig.TapObjects(kTaps);
    if (mtCHOGGameLevel* level = gGame->GetLevel()) level->SaveLevelState();
    gProfileManager->SaveCurrent();
    seeds.push_back(rig.SavedEntries(Rig::kPlayerFile));
  }
  return seeds;
}

bool ReadGlobals(Rig& rig, std::string_view bytes) {
  rig.Reset();
  rig.LoadSaved(Rig::kGlobalFile, bytes);
  // The start lists a sound player file that no list names too, so only a list that names it counts.
  const bool namesThePlayer = bytes.find(std::string("=") + Rig::kPlayerFile) != std::string_view::npos;
  const bool hasPlayer = namesThePlayer && gProfileManager->GetCurrentProfile() != mtCProfileManager::kNoProfile;
  mtCHOGHighScoresMenu::SubmitScore();
  LoadMainMenu();
  rig.Tick(0);
  for (const char* layout : {mtCHOGHighScoresMenu::kLayout, mtCHOGChoosePlayerMenu::kLayout}) {
    LoadLayout(layout, true, GetRootWindow());
  }
  return hasPlayer;
}

Inputs GlobalSeeds(Rig& rig) {
  rig.Reset();
  mtCHOGHighScoresMenu::SubmitScore();
  gProfileManager->SaveCurrent();
  return {rig.SavedEntries(Rig::kGlobalFile)};
}

// Recordings.

bool ReadRecording(Rig& rig, std::string_view bytes) {
  constexpr int kMostEvents = 64;
  rig.Reset();
  const MemoryAsset file(Rig::kRecording, bytes);
  InitTestInput();
  rig.Visit("creek");
  int events = 0;
  for (; events < kMostEvents && gTestInputManager->HasDueEvent(); ++events) {
    GetGameCallbacks().poll(0);
    rig.Tick(support::EngineFixture::kFrameMilliseconds);
  }
  gGame->Draw();
  return events > 0;
}

}  // namespace

std::vector<Target> GameTargets() {
  return {
      {"theora", ReadMovie, MovieSeeds},
      {"keyvalue", ReadKeyValues, KeyValueSeeds, kText},
      {"layout", ReadLayout, LayoutSeeds, kText},
      {"scene", ReadScene, SceneSeeds, kText},
      {"player", ReadPlayer, PlayerSeeds, kText},
      {"globals", ReadGlobals, GlobalSeeds, kText},
      {"recording", ReadRecording, nullptr, kText},
  };
}

}  // namespace fuzz
