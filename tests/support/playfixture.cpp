#include "support/playfixture.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/game.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/core/save/profilemanager.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/platform/files/assetdefinition.h"

namespace support {
namespace {

constexpr int kPatienceMs = 60000;

std::string Button(const std::string& name, int x, int y = 350) {
  return " Button name=" + name + " imageUp=gui/button.png imageOver=gui/button.png xPos=" + std::to_string(x) +
         " yPos=" + std::to_string(y) + " } ";
}

std::string TextBox(const std::string& name) {
  return " TextBox name=" + name + " lineSize=16 width=200 height=20 xPos=400 yPos=300 } ";
}

/// Effects have no particles, and all but the trails finish after ten steps.
constexpr const char* kEndlessEffect = "SetNumParticles(0) function Update(seconds) end";
constexpr const char* kShortEffect =
    "SetNumParticles(0) steps = 0 function Update(seconds) steps = steps + 1 if steps == 10 then Done() end end";

std::map<std::string, std::string> Layouts() {
  return {
      {"hud.txt",
       "mtCHOGGUI name=HOGGUI Panel name=FindListPanel width=400 height=84 yPos=335 xPos=-300 } "
       "Panel name=InventoryPanel width=128 height=64 yPos=340 } " +
           TextBox("lostAndFoundCount") + Button("GUIHintButton", 200) + Button("GUIOptionsButton", 250)},
      {"miniGame.txt", "mtCHOGMiniGameGUI name=miniGameGUI" + TextBox("GUIMinigameHelpText") +
                           TextBox("GUIMiniGameDifferences") + Button("GUIHintButton", 200) +
                           Button("GUIMinigameOptionsButton", 250) + Button("GUIMinigameSkipButton", 300)},
      {"map.txt", "mtCHOGMapGUI name=mapGUI Panel name=GUIMapSceneInfoBg" + Button("GUIMapContinueButton", 200) +
                      Button("GUIMapClosePanelButton", 250) + "}"},
      {"mapHUD/scenePopup/scenePopup.txt", "mtCHOGScenePopupMenu name=ScenePopupWindow" +
                                               Button("ScenePopupGoButton", 0, 0) +
                                               Button("ScenePopupCancelButton", 50, 0)},
      {"layouts/misc/screenFade.txt",
       "mtCHOGScreenFade name=ScreenFadeWindow width=1024 height=768 fadeAlphaPercentage=100"},
      {"layouts/misc/moviePanel.txt",
       "mtCHOGMoviePanel name=MoviePanel MoviePanel name=MoviePanelPanelBackground width=64 height=64 }" +
           Button("MoviePanelSkipMovieButton", 400)},
      {"pauseMenu/pauseMenu.txt", "mtCHOGPauseMenu name=PauseMenuWindow" + Button("PauseContinueButton", 350) +
                                      Button("PauseSaveButton", 400) + Button("PauseQuitButton", 450)},
      {"conversation/conversation.txt", "mtCHOGConversationPanel name=ConversationPanel" + TextBox("ConvTxt") +
                                            Button("ConversatoinPanleDoneButton", 400)},
      {"hintDialogue/hintDialogue.txt", "Panel name=hintDialoguePanel" + TextBox("hintDialogueText")},
      {"tutorialDialogue/tutorialDialogue.txt", "mtCHOGTutorialDialogue name=TutorialDialogueWindow" +
                                                    TextBox("TutorialDialogueTextBox") +
                                                    Button("TuorialQuitButton", 450)},
      {"collectInventory/collectInventory.txt", "mtCHOGCollectInventoryScreen name=CollectInventoryWindow" +
                                                    TextBox("CollectInventoryTxt") +
                                                    Button("CollectInventoryDoneButton", 400)},
      {"screenCrack/screenCrack.txt", "Panel name=ScreenCrackWindow"},
  };
}

}  // namespace

PlayFixture::PlayFixture() {
  for (const auto& [name, text] : Layouts()) WriteAsset("gui/" + name, text + " }");
  WritePicture("gui/button.png", 30, 30, 0xFF808080);
  WritePicture("gui/graphics/misc/fade.png", 4, 4, 0xFF000000);
  for (const char* trail : {"collectTrail", "hintTrail", "scoreTrail", "scoreTrail2"}) {
    WriteAsset("particles/" + std::string(trail) + ".lua", kEndlessEffect);
  }
  WriteAsset("particles/sparkle.lua", kShortEffect);
}

void PlayFixture::WriteScene(const std::string& name, const std::string& entries,
                             const std::vector<std::string>& objects, int size) {
  const std::string folder = "scenes/" + name + "/";
  std::string text = entries + "\n";
  for (size_t index = 0; index < objects.size(); ++index) {
    text += "object" + std::to_string(index) + "=\"" + objects[index] + "\",\n";
    TString fields = objects[index].substr(objects[index].find_first_not_of("-+"));
    const std::string key = GetDefinitionKey(TakeField(fields)).Str();
    WritePicture(folder + key + ".png", size, size, kObjectColour);
    strings.emplace(key, key);
  }
  WriteAsset(folder + name + ".txt", text);
}

bool PlayFixture::StartPlay(std::function<std::unique_ptr<mtCGame>()> createGame) {
  WriteStrings(strings);
  if (!createGame) createGame = [] { return std::make_unique<mtCGame>(); };
  if (!StartGame(std::move(createGame))) return false;
  return gProfileManager->CountProfiles() > 0 || gProfileManager->CreateProfileAsync("Ada", true, false);
}

void PlayFixture::Enter(const TString& scene) {
  mtCHOGCore::Instance().GoToScene(scene);
  RunFrame();
  EXPECT_TRUE(WaitForScene(scene)) << Log();
}

void PlayFixture::Wait(int milliseconds) { RunFrames((milliseconds + waitStepMs - 1) / waitStepMs, waitStepMs); }

bool PlayFixture::WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; !done(); waited += waitStepMs) {
    if (waited >= kPatienceMs || !RunFrame(waitStepMs)) return false;
  }
  return true;
}

bool PlayFixture::WaitForScene(const TString& scene) {
  return WaitUntil([&scene] { return SceneName() == scene && IsScreenClear(); });
}

TString PlayFixture::SceneName() {
  const mtCEntityManager* manager = mtCEntityManager::Current();
  return manager ? manager->GetSceneName() : TString();
}

bool PlayFixture::IsScreenClear() {
  const mtCHOGScreenFade* fade = mtCHOGScreenFade::Find();
  return !fade || (fade->IsFullyClear() && !fade->IsFading() && !fade->IsShowingSaving());
}

mtCHOGEntity& PlayFixture::Entity(const TString& name) {
  for (const auto& group : Manager().GetGroups()) {
    if (mtCHOGEntity* entity = group->FindFirst(FncEntityNameMatch{name})) return *entity;
  }
  ADD_FAILURE() << "There is no entity named " << name;
  std::abort();
}

std::optional<mtPoint> PlayFixture::FindPointOn(const mtCHOGEntity& entity) {
  constexpr int kStep = 3;
  const mtPoint centre = GetEntityWorldPosition(entity);
  const mtPoint size = entity.Sprite().GetSize();
  for (int ring = 0; ring <= std::max(size.x, size.y) / 2; ring += kStep) {
    for (int along = -ring; along <= ring; along += kStep) {
      for (const mtPoint offset :
           {mtPoint(along, -ring), mtPoint(along, ring), mtPoint(-ring, along), mtPoint(ring, along)}) {
        if (Manager().GetEntityAt(centre + offset) == &entity) return centre + offset;
      }
    }
  }
  return std::nullopt;
}

void PlayFixture::ClickEntity(const TString& name) {
  const std::optional<mtPoint> point = FindPointOn(Entity(name));
  ASSERT_TRUE(point) << name << " cannot be clicked";
  ClickAt(*point);
}

bool PlayFixture::IsEntityShown(const TString& name) { return Entity(name).Sprite().IsVisible(); }

TString PlayFixture::TextOf(const TString& windowName) {
  const auto* box = FindWindow<mtCTextBox>(windowName);
  return box ? AsRead(box->GetText()) : TString();
}

}  // namespace support
