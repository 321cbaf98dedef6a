#include <cstdio>
#include <cstring>
#include <mutex>

#include "framework/hiddenobject/hintlocater.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/tutorialmanager.h"
#include "play/campaign.h"
#include "play/park.h"
#include "play/player.h"
#include "support/faultydisk.h"

// Content that is missing, empty or cut short gets a line in the log, and the game goes on.

namespace {

namespace fs = std::filesystem;

enum class Damage { kRemoved, kEmptied, kTruncated };
constexpr Damage kDamages[] = {Damage::kTruncated, Damage::kEmptied, Damage::kRemoved};

const char* NameOf(Damage damage) {
  return damage == Damage::kRemoved ? "removed" : damage == Damage::kEmptied ? "emptied" : "truncated";
}

std::set<std::string> ListAssets() {
  const fs::path assets = support::SourcePath("assets");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(assets));
  }
  return names;
}

std::string Original(const std::string& name) { return support::ReadFile(support::SourcePath("assets") / name); }

using Places = std::vector<std::string>;

/// Shipped beside the content, but not for the game to read.
const std::set<std::string> kNeverRead = {"fonts/OFL.txt", "fonts/DejaVu.txt"};

bool IsLayout(const std::string& name) { return name.starts_with("gui/") && Original(name).starts_with("include"); }

bool IsPictureOrSound(const std::string& name) {
  return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".ogg") || name.ends_with(".ogv");
}

bool CanBeNoticed(Damage damage, const std::string& name) {
  // These are used only where they exist, and the stars only around a badge whose picture exists.
  const auto optional = testing::ContainsRegex(
      "^settings|^debugSettings|^icon|_hit|/TUT-|speech/|introAudio|/character1|mapThumbs/|Icons/\\w+B\\.|"
      "^particles/star");
  if (damage == Damage::kRemoved) return !testing::Value(name, optional);
  // A script without statements is still a script.
  if (name.ends_with(".lua")) return false;
  // Half of a sound, of a movie or of a list of entries is only a shorter one.
  const bool isList = name.ends_with(".txt") && !IsLayout(name);
  return damage == Damage::kEmptied || !(isList || name.ends_with(".ogg") || name.ends_with(".ogv"));
}

/// The scenes, and then the layouts of the screens.
Places ListPlaces() {
  Places places = kTrip;
  places.insert(places.end(), {"map", "end"});
  for (const std::string& name : ListAssets()) {
    if (IsLayout(name)) places.push_back(name);
  }
  return places;
}

class DamagedAssets : public Player {
 protected:
  DamagedAssets() {
    waitStepMs = 250;
    disk_.onOpen = [this](const std::string& path, host::FileMode) {
      constexpr std::string_view kFolder = "assets/";
      const size_t start = path.find(kFolder);
      const std::lock_guard lock(mutex_);
      if (start != std::string::npos) readers_.emplace(path.substr(start + kFolder.size()), place_);
    };
  }
  ~DamagedAssets() override { Stop(); }

  void Inflict(Damage damage, const std::string& name) {
    const std::string bytes = Original(name);
    WriteAsset(name, bytes.substr(0, damage == Damage::kTruncated ? bytes.size() / 2 : 0));
    if (damage == Damage::kRemoved) fs::remove(WorkingFolder() / "assets" / name);
  }

  /// Starts the game for a new player, goes to each place whatever stands in the way, and closes the window.
  void Tour(const Places& places) {
    if (!UserFolder().empty()) fs::remove_all(UserFolder());
    SetPlace({});
    LaunchAsPlayer();
    for (const std::string& place : places) {
      SetPlace(place);
      if (!place.empty()) place.ends_with(".txt") ? VisitLayout(place) : VisitScene(place);
    }
    CloseWindow();
    EXPECT_FALSE(RunFrames(3, waitStepMs)) << "the game does not end";
    EXPECT_EQ(Stop(), 0);
  }

  /// Starts a new game, and plays the first `scenes` of the trip. False when one of them cannot be finished.
  bool Play(size_t scenes) {
    fs::remove_all(UserFolder());
    SetPlace({});
    // The first player is made on the new-player screen, which then starts the first scene.
    if (!Launch() || !SkipSplash()) return false;
    ClickOn("NewPlayerRadioMale");
    CreatePlayer();
    for (size_t index = 0; index < scenes; ++index) {
      SetPlace(kTrip[index]);
      TravelTo(kTrip[index]);
      Digress();
      PlayScene();
      if (SceneName().HasText() && Manager().IsListComplete()) continue;
      ADD_FAILURE() << kTrip[index] << " cannot be finished";
      break;
    }
    return Stop() == 0;
  }

  /// For each file that has been read, the first place that did so; an empty one is the way to the main menu.
  std::map<std::string, std::string> Readers() const { return readers_; }

  void ForgetReaders() { readers_.clear(); }

  /// A file may have been asked for without its ending, without its folder, or for an object such as "ANM-waterfall".
  bool IsNamedInLog(const fs::path& name) const {
    const TString log = TString(Log()).Lowered();
    const std::string forms[] = {name.parent_path() / name.stem(), " " + name.filename().string(),
                                 "-" + name.stem().string() + " is missing"};
    return std::ranges::any_of(forms, [&log](const TString& form) { return log.Contains(form.Lowered()); });
  }

 private:
  void SetPlace(const std::string& place) {
    const std::lock_guard lock(mutex_);
    place_ = place;
  }

  void VisitScene(const TString& scene) {
    CloseWindowNamed("MainMenuWindow");
    mtCHOGCore::Instance().GoToScene(scene);
    EXPECT_TRUE(WaitUntil([&] { return SceneName() == scene || FindWindow("MainMenuWindow"); })) << scene;
    Wait(500);
  }

  void VisitLayout(const std::string& layout) {
    const mtCWindowRef window(LoadLayout(layout.c_str(), true, GetRootWindow()));
    RunFrame();
    // Only a change of the effects' volume plays its sound.
    if (const mtCWindow* slider = window ? window->FindChild("OptionsSfxVolumeSlider") : nullptr) {
      const mtPoint knob = slider->GetScreenPosition() + mtPoint(slider->GetWidth() / 4, 0);
      Drag(knob, knob - mtPoint(slider->GetWidth() / 4, 0));
    }
    gWindowManager->CloseWindow(window.Get());
  }

  /// Once the scene takes clicks, does once what finishing it does not: asks for a hint, clicks where nothing is, looks
  /// into the wildlife album, and opens and closes a jigsaw's picture.
  void Digress() {
    for (int moves = 0; moves < 20 && !Manager().IsListComplete(); ++moves) {
      ClearDialogs();
      if (Manager().GetTutorialManager().IsShowingStep()) {
        PlayScene(1);
        continue;
      }
      const bool charged = mtCHintLocater::IsCharged();
      const bool hasHint = IsWindowShown(mtCHintLocater::kButtonName);
      if (hasHint) ClickOn(mtCHintLocater::kButtonName);
      Wait(500);
      // A charged hint that is not taken waits for the scene to take clicks.
      if (!hasHint || !charged || !mtCHintLocater::IsCharged()) {
        if (const auto ground = FindEmptyGround()) ClickAt(*ground);
        Wait(500);
        if (IsWindowShown("HOGGUIWildButton")) {
          ClickOn("HOGGUIWildButton");
          if (WaitForWindow("WildlifeScreenDoneButton")) ClickOn("WildlifeScreenDoneButton");
        }
        if (IsWindowShown("jigsawPopupButton")) {
          ClickOn("jigsawPopupButton");
          ClickOn("jigsawPopupButton");
        }
        return;
      }
      PlayScene(1);
    }
  }

  /// A point of the scene, clear of the bars at its top and bottom, where no entity is.
  static std::optional<mtPoint> FindEmptyGround() {
    constexpr int kStep = 24;
    for (int y = 160; y < 560; y += kStep) {
      for (int x = 100; x < 920; x += kStep) {
        if (!Manager().GetEntityAt({x, y})) return mtPoint(x, y);
      }
    }
    return std::nullopt;
  }

  std::mutex mutex_;
  std::string place_;
  std::map<std::string, std::string> readers_;
  support::FaultyDisk disk_;
};

TEST_F(DamagedAssets, AllPicturesAndSoundsAtOnce) {
  for (const Damage damage : kDamages) {
    SCOPED_TRACE(NameOf(damage));
    for (const std::string& name : ListAssets()) {
      if (IsPictureOrSound(name)) Inflict(damage, name);
    }
    // A removed file is never opened, but is wanted where the emptied one was.
    if (damage != Damage::kRemoved) ForgetReaders();
    Tour(ListPlaces());
    for (const auto& [name, place] : Readers()) {
      EXPECT_TRUE(!IsPictureOrSound(name) || !CanBeNoticed(damage, name) || IsNamedInLog(name)) << name;
    }
  }
}

TEST_F(DamagedAssets, EachFileInTurn) {
  const char* chosen = std::getenv("DAMAGE_FILES");
  const auto isChosen = testing::Matches(testing::ContainsRegex(
      chosen ? chosen : "jig_lake.txt|body.mvec|infoBox.txt|regPoints|^strings|^settings|mapStars/bronze|^icon"));
  const Places places = ListPlaces();
  Tour(places);
  const auto toured = Readers();
  // What the places do not read, a game does, scene by scene.
  ForgetReaders();
  const auto isUntoured = [&](const std::string& name) { return isChosen(name) && !toured.contains(name); };
  if (std::ranges::any_of(ListAssets(), isUntoured)) {
    EXPECT_TRUE(Play(kTrip.size()));
  }
  const auto played = Readers();
  for (const std::string& name : ListAssets()) {
    if (!isChosen(name) || kNeverRead.contains(name)) continue;
    const bool isToured = toured.contains(name);
    if (!isToured && !played.contains(name)) {
      std::printf("%s is read neither on the tour nor in a game played by pointer\n", name.c_str());
      continue;
    }
    for (const Damage damage : kDamages) {
      std::printf("%s %s\n", name.c_str(), NameOf(damage));  // Tells of a crash too.
      std::fflush(stdout);
      Inflict(damage, name);
      if (isToured) {
        // A place may read it only after those before it, as the map shows the medals of the scenes seen.
        const auto last = std::ranges::find(places, toured.at(name));
        Tour({places.begin(), last == places.end() ? last : last + 1});
      } else {
        const auto scene = std::ranges::find(kTrip, played.at(name));
        EXPECT_TRUE(Play(scene == kTrip.end() ? 0 : scene - kTrip.begin() + 1));
      }
      EXPECT_TRUE(!CanBeNoticed(damage, name) || IsNamedInLog(name));
    }
    WriteAsset(name, Original(name));
  }
}

TEST_F(DamagedAssets, AllThatOnlyPlayReadsAtOnce) {
  Tour(ListPlaces());
  const auto readers = Readers();
  const size_t scenes = std::min<size_t>(CampaignSetting("DAMAGE_SCENES", 1), kTrip.size());
  for (const Damage damage : kDamages) {
    SCOPED_TRACE(NameOf(damage));
    for (const std::string& name : ListAssets()) {
      if (!readers.contains(name)) Inflict(damage, name);
    }
    fs::remove_all(UserFolder());
    ASSERT_TRUE(LaunchAsPlayer());
    ClickOn("MainMenuNewGameButton");
    for (size_t index = 0; index < scenes; ++index) {
      ASSERT_NO_FATAL_FAILURE(TravelTo(kTrip[index]));
      PlayScene();
      ASSERT_TRUE(Manager().IsListComplete()) << kTrip[index];
    }
    EXPECT_EQ(Stop(), 0);
  }
}

/// The installed game, whose packs are damaged in turn.
class DamagedPacks : public DamagedAssets {
 protected:
  DamagedPacks() { UseInstalledContent(); }
};

/// Where a record of a pack's table lies, as the packer writes it, and where its entry lies.
struct PackRecord {
  std::string name;
  size_t start;
  size_t sizeField;
  size_t end;
};

std::vector<PackRecord> ReadTable(const std::string& pack) {
  const auto number = [&pack](size_t at) {
    int32_t value = 0;
    std::memcpy(&value, pack.data() + at, sizeof value);
    return value;
  };
  std::vector<PackRecord> records;
  size_t at = 8;
  for (int32_t count = number(4); count > 0; --count) {
    const size_t length = static_cast<uint8_t>(pack[at]);
    const size_t sizeField = at + 1 + length + sizeof(int32_t);
    records.push_back({pack.substr(at + 1, length), at, sizeField,
                       static_cast<size_t>(number(sizeField - sizeof(int32_t))) + number(sizeField)});
    at = records.back().sizeField + sizeof(int32_t);
  }
  return records;
}

enum class PackDamage { kCutInHalf, kTableCut, kEntryTooLong };

TEST_F(DamagedPacks, AreNamedWithTheirEntries) {
  const struct {
    const char* pack;
    PackDamage damage;
    const char* entry = nullptr;
  } damages[] = {
      {"pictures.qmp", PackDamage::kCutInHalf},
      {"sound.qmp", PackDamage::kTableCut},
      {"data.qmp", PackDamage::kEntryTooLong, "strings.xml"},
      {"movies.qmp", PackDamage::kEntryTooLong, "movies/intro.ogv"},
  };
  for (const auto& [pack, damage, entry] : damages) {
    SCOPED_TRACE(pack);
    const std::string bytes = support::ReadFile(support::BuildPath("installed/assets") / pack);
    const std::vector<PackRecord> records = ReadTable(bytes);
    ASSERT_GT(records.size(), 1U);
    const std::string mountName = "the pack ::assets/" + std::string(pack);
    std::string damaged = bytes;
    std::vector<std::string> lines;
    if (damage == PackDamage::kCutInHalf) {
      // The first few entries that are lost are named, and the rest counted.
      damaged.resize(bytes.size() / 2);
      const auto lost =
          std::ranges::find_if(records, [&](const PackRecord& each) { return each.end > damaged.size(); });
      ASSERT_GT(records.end() - lost, 5) << "too few entries are lost for any to be counted";
      lines.push_back("The entry " + lost->name + " lies outside " + mountName);
      lines.push_back("ERROR: ::assets/" + std::string(pack) + ": " + std::to_string(records.end() - lost - 5) +
                      " more like \"The entry ... lies outside the pack ...\"");
    } else if (damage == PackDamage::kTableCut) {
      const size_t kept = records.size() / 2;
      damaged.resize(records[kept].start + 2);
      lines.push_back("The entry table of " + mountName + " is cut short after " + std::to_string(kept) +
                      (kept == 1 ? " entry" : " entries"));
      lines.push_back("The entry " + records.front().name + " lies outside " + mountName);
    } else {
      const auto record = std::ranges::find(records, entry, &PackRecord::name);
      ASSERT_NE(record, records.end());
      const auto tooLong = static_cast<int32_t>(bytes.size());
      std::memcpy(damaged.data() + record->sizeField, &tooLong, sizeof tooLong);
      lines.push_back("The entry " + std::string(entry) + " lies outside " + mountName);
    }
    WriteAsset(pack, damaged);
    Tour(ListPlaces());
    for (const std::string& line : lines) EXPECT_THAT(Log(), testing::HasSubstr(line));
    WriteAsset(pack, bytes);
  }
}

}  // namespace
