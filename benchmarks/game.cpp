#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>

#include "benchmarks.h"
#include "floor/decoders.h"
#include "floor/swarm.h"
#include "framework/entities/components/collectables.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/minigames/jigsawcutter.h"
#include "framework/platform/display/displaycontroller.h"
#include "host/system/disk.h"
#include "process.h"
#include "screen.h"
#include "support/fakewindowsystem.h"
#include "support/gamefixture.h"

namespace bench {
namespace {

constexpr const char* kFirstScene = "trailhead";
constexpr const char* kJigsawScene = "jig_lake";
constexpr int kLoads = 20;
constexpr int kSceneChanges = 50;

/// The game at its main menu, on the screen.
class Game : public support::GameFixture {
 public:
  enum class Content { kLoose, kInstalled };

  explicit Game(Pace pace = Pace::kFlatOut, Content content = Content::kLoose,
                host::Size desktop = {kScreenWidth, kScreenHeight}, const std::function<void(Game&)>& prepare = {}) {
    waitStepMs = 250;
    if (content == Content::kInstalled) UseInstalledContent();
    if (prepare) prepare(*this);
    ShowOnScreen(*this, pace);
    Desktop().SetDesktopSize(desktop);
    Require(LaunchAsPlayer(), "reach the main menu");
  }

  void Play(const TString& scene) { Require(GoToScene(scene) && SkipIntro(), "enter a scene"); }

  void ReturnToMenu() {
    mtCHOGCore::Instance().ReturnToMenu();
    Require(WaitForWindow("MainMenuWindow"), "return to the main menu");
  }

  double TimeFrame() {
    return TimeEngine([this] { RunFrame(); });
  }

  /// From the main menu, where nothing of a scene is cached: the frame that loads it and first draws it.
  double TimeLoad(const TString& scene) {
    CloseWindowNamed("MainMenuWindow", true);
    mtCHOGCore::Instance().GoToScene(scene);
    double milliseconds = 0;
    for (int frame = 0; SceneName() != scene; ++frame) {
      Require(frame < kFrames, "load a scene");
      milliseconds = TimeFrame();
    }
    return milliseconds;
  }
};

/// The host's disk while it lives. It notes which files are opened.
class WatchedDisk final : public host::Disk {
 public:
  std::set<std::string> TakeOpened() {
    const std::lock_guard lock(mutex_);
    return std::exchange(opened_, {});
  }

  std::unique_ptr<host::File> Open(const std::string& path, host::FileMode mode) override {
    std::unique_ptr<host::File> file = Native().Open(path, mode);
    const std::lock_guard lock(mutex_);
    if (file) opened_.insert(path);
    return file;
  }
  bool Rename(const std::string& from, const std::string& to) override { return Native().Rename(from, to); }
  bool Remove(const std::string& path) override { return Native().Remove(path); }
  bool CreateFolders(const std::string& path) override { return Native().CreateFolders(path); }
  host::Descriptor OpenToLock(const std::string& path, host::FileMode mode, int& error) override {
    return Native().OpenToLock(path, mode, error);
  }
  int Lock(const host::Descriptor& file) override { return Native().Lock(file); }
  int ReadError(const std::string& path) override { return Native().ReadError(path); }

 private:
  std::mutex mutex_;
  std::set<std::string> opened_;
  host::Substitution<host::Disk> substitution_{*this};
};

double PeakInTheFirstScene(Game::Content content) {
  Game game(Pace::kFlatOut, content);
  game.Play(kFirstScene);
  game.RunFrames(Rounds(kFrames));
  return PeakMebibytes();
}

double ProcessorMilliseconds() { return 1000.0 * std::clock() / CLOCKS_PER_SEC; }

constexpr int kThingsToFind = 30;

/// Thirty things to find of `side` pixels square, each under a HOT- of that width that takes the clicks on its top
/// `coveredRows` when `covered`, or drawn below it otherwise.
void WriteSceneOfCoveredThings(Game& game, const std::string& name, int side, int coveredRows, bool covered) {
  game.WritePicture("scenes/" + name + "/cover.png", side, coveredRows, Game::kObjectColour);
  std::vector<std::string> objects;
  // From the bottom row up, so that the uncovered rows of one are drawn clear of the covers of the next.
  for (int index = kThingsToFind - 1; index >= 0; --index) {
    const int x = -420 + 168 * (index % 6);
    const int y = -280 + 110 * (index / 6);
    const std::string place = std::to_string(index) + "," + std::to_string(x) + ",";
    const std::string thing = "HDN-thing" + place + std::to_string(y) + ",0";
    const std::string cover =
        "HOT-cover" + place + std::to_string(y - (side - coveredRows) / 2) + ",0,image=scenes/" + name + "/cover.png";
    objects.insert(objects.end(), {covered ? thing : cover, covered ? cover : thing});
  }
  game.WriteScene(name, "gui=gui/hud/hud.txt,", objects, side);
}

constexpr int kDenseThings = 40;

/// Forty things to find of 300 pixels square, spread over the scene, and 280 opaque leaves of 40 pixels that tile
/// the middle of it, 800 by 560, with twenty HOT- boxes: the leaves and boxes drawn over the things when `covered`,
/// or under them otherwise. The things of the middle lie wholly under the leaves. With `locked`, a key and a chest
/// that it opens, of the same size, lie on top of everything.
void WriteDenseScene(Game& game, const std::string& name, bool covered, bool locked = false) {
  const std::string folder = "scenes/" + name + "/";
  game.WritePicture(folder + "foliage.png", 40, 40, Game::kObjectColour);
  game.WritePicture(folder + "crate.png", 60, 60, Game::kObjectColour);
  const auto at = [](int x, int y) { return "," + std::to_string(x) + "," + std::to_string(y) + ",0"; };
  std::vector<std::string> things;
  for (int index = 0; index < kDenseThings; ++index) {
    things.push_back("HDN-thing" + std::to_string(index) + at(-420 + 120 * (index % 8), -250 + 125 * (index / 8)));
  }
  std::vector<std::string> covers;
  for (int index = 0; index < 280; ++index) {
    covers.push_back("leaf" + at(-380 + 40 * (index % 20), -260 + 40 * (index / 20)) + ",image=" + folder +
                     "foliage.png");
  }
  for (int index = 0; index < 20; ++index) {
    covers.push_back("HOT-box" + at(-400 + 200 * (index % 5), -240 + 160 * (index / 5)) + ",image=" + folder +
                     "crate.png");
  }
  std::vector<std::string> objects = covered ? things : covers;
  const std::vector<std::string>& above = covered ? covers : things;
  objects.insert(objects.end(), above.begin(), above.end());
  if (locked) {
    objects.push_back("PCK-key" + at(200, 100) + ",instant=1");
    objects.push_back("TSK-chest" + at(0, 0) + ",item=key");
  }
  game.WriteScene(name, "gui=gui/hud/hud.txt,", objects, 300);
}

int CountListed() {
  int listed = 0;
  Game::Manager().ForEachEntity(
      [&listed](mtCHOGEntity& entity) { listed += Game::Manager().GetGUI().GetFindList().Contains(entity); });
  return listed;
}

}  // namespace

Figures Scene() {
  Game game;
  game.Play(kFirstScene);
  FullScreenPicture floor;
  // The hat moves by a pixel from frame to frame, so that each frame is drawn: the host does not draw one again that is
  // the same as the one before it.
  mtCHOGEntity& hat = Game::Entity("HDN-hat");
  const mtPoint home = GetEntityPosition(hat);
  int nudge = 0;
  const auto frame = [&] {
    nudge = 1 - nudge;
    SetEntityPosition(hat, home + mtPoint(nudge, 0));
    return game.TimeFrame();
  };
  return Compare(kFrames, frame, [&] { return TimeFloor(floor, [&] { floor.Show(); }); });
}

Figures SceneLoad() {
  WatchedDisk disk;
  Game game;
  game.Play(kFirstScene);
  std::set<std::string> files;
  const auto load = [&] {
    game.ReturnToMenu();
    disk.TakeOpened();
    const double milliseconds = game.TimeLoad(kFirstScene);
    files = disk.TakeOpened();
    return milliseconds;
  };
  const auto decode = [&] { Require(std::all_of(files.begin(), files.end(), Decode), "decode the scene's files"); };
  return Compare(kLoads, load, [&] { return Time(decode); });
}

Figures Jigsaw() {
  Game game;
  game.Play(kJigsawScene);
  const TString sceneFile = FindSceneFile(kJigsawScene);
  KeyValueTable scene;
  LoadKeyValueTable(scene, sceneFile);
  auto& cutter = *Game::Entity("JGC-picture").GetComponent<mtCJigsawComponentCutter>();
  const auto cut = [&] { cutter.CutRestoredPieces(scene, sceneFile, *Game::Manager().GetCurrentGroup()); };
  BareSwarm floor(kSpriteCount, kSpriteSide, kHalfTransparent);
  return Compare(
      kLoads, [&] { return TimeEngine(cut); }, [&] { return TimeFloor(floor, [&] { floor.Show(); }); });
}

Figures SceneCheck() {
  Game game(Pace::kFlatOut, Game::Content::kLoose, {kScreenWidth, kScreenHeight}, [](Game& game) {
    WriteSceneOfCoveredThings(game, "covered", 200, 180, true);
    WriteSceneOfCoveredThings(game, "uncovered", 200, 180, false);
    WriteSceneOfCoveredThings(game, "buried", 300, 300, true);
    WriteSceneOfCoveredThings(game, "bared", 300, 300, false);
    WriteDenseScene(game, "thicket", true);
    WriteDenseScene(game, "clearing", false);
    // A lock opens once: each drop has a scene of its own.
    for (int glade = 0; glade <= Rounds(kLoads); ++glade) {
      WriteDenseScene(game, "glade" + std::to_string(glade), false, true);
    }
  });
  /// With `everything`, every one of the things is listed; otherwise some are not.
  const auto enter = [&game](const char* scene, int things, bool everything) {
    if (Game::SceneName().HasText()) game.ReturnToMenu();
    const double milliseconds = game.TimeLoad(scene);
    Require((CountListed() == things) == everything, "list what can be found, and only that");
    return milliseconds;
  };
  // Each scene against the same objects with the things to find drawn on top of the rest.
  Figures figures = Compare(
      kLoads, [&] { return enter("covered", kThingsToFind, true); },
      [&] { return enter("uncovered", kThingsToFind, true); });
  // The 300-pixel things are too large for a bare strip of each to show: they lie wholly under their covers.
  const Figures buried = Compare(
      kLoads, [&] { return enter("buried", kThingsToFind, false); },
      [&] { return enter("bared", kThingsToFind, true); });
  const Figures dense = Compare(
      kLoads, [&] { return enter("thicket", kDenseThings, false); },
      [&] { return enter("clearing", kDenseThings, true); });
  // The player drops the key held on the chest, which asks whether that would strand them, while a thing found just
  // before flies, against a frame of the same scene.
  int glade = 0;
  const Figures lock = Compare(
      kLoads,
      [&] {
        game.ReturnToMenu();
        game.Play(("glade" + std::to_string(glade++)).c_str());
        Require(CollectEntity(Game::Entity("PCK-key"), Game::Manager().GetGUI()), "take the key");
        // A thing found just before flies to the list, growing, as the key is dropped.
        Require(CollectEntity(Game::Entity("HDN-thing0"), Game::Manager().GetGUI()), "find a thing");
        game.TimeFrame();
        const mtPoint chest = GetEntityWorldPosition(Game::Entity("TSK-chest"));
        const double milliseconds = Time([&] { Game::Manager().DragItemOverScene(chest); });
        Require(Game::Entity("TSK-chest").FindComponent<mtICollectableComponent>()->IsCollected(), "open the chest");
        return milliseconds;
      },
      [&] { return game.TimeFrame(); });
  char more[300];
  std::snprintf(
      more, sizeof more,
      "ratio %.2f; wholly covered, 300 pixels: %.2f / %.2f, ratio %.2f; 40 among 300 leaves and boxes: "
      "%.2f / %.2f, ratio %.2f; a lock's answer there, with the things on top and one flying: %.2f ms, a frame %.2f ms",
      figures.engine / figures.floor, buried.engine, buried.floor, buried.engine / buried.floor, dense.engine,
      dense.floor, dense.engine / dense.floor, lock.engine, lock.floor);
  figures.more = more;
  return figures;
}

Figures PeakMemory() {
  const double floor = PeakMebibytesOfFloor();
  return {PeakInTheFirstScene(Game::Content::kLoose), floor};
}

Figures PeakMemoryPacked() {
  const double loose = PeakMebibytesOfRow("memory");
  return {PeakInTheFirstScene(Game::Content::kInstalled), loose};
}

Figures MemoryGrowth() {
  Game game;
  const auto changeScenes = [&game](int changes) {
    for (int change = 0; change < changes; change += 2) {
      game.Play(kJigsawScene);
      game.Play(kFirstScene);
    }
    return AllocatedMebibytes();
  };
  const double settled = changeScenes(4);
  return {changeScenes(Rounds(kSceneChanges)), settled};
}

Figures MenuAtRest() {
  // Full screen on this desktop draws more than twice the pixels of the window.
  const host::Size desktop = {1920, 1080};
  const auto measure = [&desktop](bool fullScreen) {
    Game game(Pace::kDisplay, Game::Content::kLoose, desktop);
    if (gDisplayController->IsFullScreen() != fullScreen) {
      game.PressKey(host::Key::kEnter, {.alt = true});
      game.RunFrames(3);
    }
    Require(gDisplayController->IsFullScreen() == fullScreen, "show the menu in a window and on the whole screen");
    game.RunFrames(3);
    const int frames = Rounds(kFrames);
    const double before = ProcessorMilliseconds();
    const double elapsed = Time([&] { game.RunFrames(frames); });
    return Figures{(ProcessorMilliseconds() - before) / frames, elapsed / frames};
  };
  const auto framesPerSecond = [](const Figures& figures) { return 1000 / figures.floor; };
  Figures window = measure(false);
  const Figures screen = measure(true);
  char more[160];
  std::snprintf(more, sizeof more, "window %.1f fps; full screen %.1f fps, %.2f / %.2f = %.2f", framesPerSecond(window),
                framesPerSecond(screen), screen.engine, screen.floor, screen.engine / screen.floor);
  window.more = more;
  return window;
}

}  // namespace bench
