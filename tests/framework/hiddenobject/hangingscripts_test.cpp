#include <gmock/gmock.h>

#include "framework/entities/components/collectables.h"
#include "support/longscripts.h"
#include "support/playfixture.h"

namespace {

using testing::HasSubstr;

constexpr char kTop[] = "SetNumParticles(4)\nwhile true do end";
constexpr char kUpdate[] = "SetNumParticles(4)\nfunction Update()\n  CreateParticles(1)\n  while true do end\nend";

/// The game watches its scripts as the program does.
class HangingScripts : public support::PlayTest {
 protected:
  const support::StepThroughLongScripts stepper{clock};
};

// Whether the effect belongs to an entity, to a window or to the game (the hint's trail), a script that never returns
// is named and stopped, and the game goes on: the scene can still be finished.
TEST_F(HangingScripts, AreNamedAndStoppedAndTheGameGoesOn) {
  enum class Host { kEntity, kWindow, kHint };
  struct Case {
    const char* scene;
    Host host;
    const char* file;
    const char* source;
    const char* place;
  };
  const Case cases[] = {
      {"entitytop", Host::kEntity, "scenes/entitytop/entitytop.lua", kTop, "entitytop.lua:2"},
      {"entityupdate", Host::kEntity, "scenes/entityupdate/entityupdate.lua", kUpdate, "entityupdate.lua:4"},
      {"paneltop", Host::kWindow, "fx/paneltop.lua", kTop, "paneltop.lua:2"},
      {"panelupdate", Host::kWindow, "fx/panelupdate.lua", kUpdate, "panelupdate.lua:4"},
      {"hint", Host::kHint, "particles/hintTrail.lua", kUpdate, "hintTrail.lua:4"},
  };
  for (const Case& hang : cases) {
    const std::string scene = hang.scene;
    WriteScene(scene, "gui=gui/hud.txt,",
               hang.host == Host::kEntity ? std::vector<std::string>{"PFX-" + scene + ",0,0,0", "HDN-cup,-100,0,0"}
                                          : std::vector<std::string>{"HDN-cup,-100,0,0"});
    WriteAsset(hang.file, hang.source);
  }
  ASSERT_TRUE(StartPlay());

  for (const Case& hang : cases) {
    SCOPED_TRACE(hang.scene);
    const uint64_t stoppedBefore = FH50::CountStoppedScriptRuns();
    Enter(hang.scene);
    if (hang.host == Host::kWindow) {
      LoadLayoutText(std::string("Panel ParticlePanel name=Fx lua=") + hang.file + " } }", false);
      Wait(500);
    }
    if (hang.host == Host::kHint) {
      ClickOn("GUIHintButton");
      Wait(500);
    }
    ClickEntity("HDN-cup");
    EXPECT_TRUE(WaitUntil([] { return Manager().IsListComplete(); }));
    EXPECT_THAT(Log(), HasSubstr(std::string("ERROR: ") + hang.file + ":"));
    EXPECT_THAT(Log(), HasSubstr(std::string(hang.place) + " has run for 3 seconds without returning"));
    EXPECT_GT(FH50::CountStoppedScriptRuns(), stoppedBefore);
  }
}

}  // namespace
