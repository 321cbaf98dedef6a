#include <algorithm>

#include "framework/core/random.h"
#include "framework/entities/componentfactory.h"
#include "framework/entities/components/acttriggercomponent.h"
#include "framework/entities/components/animatingspritecomponent.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/entityfactory.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/scenechecks.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/hogmap.h"
#include "framework/hiddenobject/hud/collectionlistbuilder.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/hud/hoggui.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/minigames/jigsawcutter.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/textures/texturemanager.h"

// How the entity manager builds a scene, saves it and restores it. docs/content/scenes.md has both formats.

namespace {

using SequenceState = mtCLevelCompleteSequence::State;

constexpr const char* kEndOfEntity = "*ENT*\n";
constexpr int kLastAct = 9999;
/// Far beyond any scene, yet near enough that the bounds of a picture around it still hold in the numbers that the
/// game uses: an object placed farther lies here, and is judged off the screen as it is.
constexpr int kFarthestPlace = 1 << 24;

int PlaceOf(const TString& field) { return std::clamp(field.ToInt(), -kFarthestPlace, kFarthestPlace); }

bool IsSavedSequenceState(SequenceState state) {
  return state == SequenceState::kIdle || state == SequenceState::kSkipDelay || state == SequenceState::kFlights ||
         (state >= SequenceState::kSparkles && state <= SequenceState::kOutro);
}

TString SaveEntity(const mtCHOGEntity& entity) {
  TString block;
  for (const auto& [id, component] : entity.GetComponents()) {
    AppendLine(block, id);
    component->Save(block);
  }
  return block + kEndOfEntity;
}

mtCJigsawComponentCutter* FindCutter(const mtCEntityGroup& group) {
  const EntityList cutters = group.GetEntitiesWith<mtCJigsawComponentCutter>();
  return cutters.empty() ? nullptr : cutters.front()->GetComponent<mtCJigsawComponentCutter>();
}

/// Names each parameter that follows a comma in place of a blank ("group=0,image=cup.png"). The parameter before the
/// comma takes the rest as its value, so the one after it is not read.
void CheckParametersParted(const FH50::TContentPlace& place, const TString& key, const TString& parameters) {
  TString rest = parameters;
  while (rest.HasText()) {
    TString parameter = FH50::TakeToken(rest, " ");
    const TString first = TakeField(parameter);
    while (parameter.HasText()) {
      const TString joined = TakeField(parameter);
      if (joined.FindChar('=') <= 0) continue;
      FH50::ReportContentMistake(
          FH50::ContentMistake::kError, place,
          TStringFormat::Format("%s: %s follows %s after a comma, so it is not read; parameters are parted by blanks",
                                key, joined, first));
    }
  }
}

}  // namespace

void mtCEntityManager::CreateSceneObjects() {
  for (int index = 0;; ++index) {
    const auto entry = GetSceneTable().find(TStringFormat::Format("object%d", index));
    if (entry == GetSceneTable().end()) return;
    CreateSceneObject(entry->first, entry->second);
  }
}

void mtCEntityManager::PrefetchObjectPictures(const KeyValueTable& sceneTable, const TString& sceneName) {
  const TString folder = SceneFolderOf(sceneName);
  for (int index = 0;; ++index) {
    const auto entry = sceneTable.find(TStringFormat::Format("object%d", index));
    if (entry == sceneTable.end()) return;
    // The fields of CreateSceneObject: the name, x, y and group come before the parameters.
    TString parameters = entry->second;
    TString name = TakeField(parameters);
    for (int field = 0; field < 3; ++field) TakeField(parameters);
    mtCNameComponent::TakeFlags(name);
    const TString image = FindParameter(parameters, "image");
    if (name.HasText()) gTextureManager->Prefetch(mtCSpriteComponent::PictureFileOf(folder, name, image));
  }
}

void mtCEntityManager::CreateSceneObject(const TString& key, TString entry) {
  const TString name = TakeField(entry);
  const TString x = TakeField(entry);
  const TString y = TakeField(entry);
  const TString group = TakeField(entry);
  const int groupId = group.ToInt();
  placeBeingRead_ = GetPlaceOfEntry(key);
  if (name.IsEmpty() || x.IsEmpty() || y.IsEmpty() || groupId < 0) {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, placeBeingRead_,
                               TStringFormat::Format("%s is not \"name,x,y,group,parameters\"", key));
    placeBeingRead_ = {GetSceneFile()};
    return;
  }
  CheckObjectFields(placeBeingRead_, key, x, y, group, entry);
  CheckNamePrefix(placeBeingRead_, name);
  CheckParametersParted(placeBeingRead_, key, entry);
  if (mtCHOGEntity* entity = CreateEntity(name, groupId, entry)) {
    InitEntity(name, entry);
    SetEntityPosition(*entity, {PlaceOf(x), PlaceOf(y)});
    CheckFindableObject(*entity);
    CheckItemStrings(placeBeingRead_, *entity);
  }
  placeBeingRead_ = {GetSceneFile()};
}

void mtCEntityManager::CheckFindableObject(const mtCHOGEntity& entity) const {
  const bool toFind = entity.GetComponent<mtCCollectionListComponent>() && !entity.GetComponent<mtCBonusComponent>() &&
                      !entity.Name().HasFlag(mtCNameComponent::kConcealed);
  if (!toFind) return;
  CheckObjectIsInView(placeBeingRead_, GetSceneHudLayout(GetSceneTable()), entity);
}

mtCHOGEntity* mtCEntityManager::CreateEntity(const TString& name, int groupId, const TString& parameters) {
  TString plainName = name;
  mtCNameComponent::TakeFlags(plainName);
  auto entity = gEntityFactory->CreateEntity(plainName);
  if (!entity) return nullptr;

  if (FindParameter(parameters, mtCActTriggerComponent::kParameter).HasText()) {
    entity->AddComponent(std::make_unique<mtCActTriggerComponent>(*entity));
  }
  if (FindParameter(parameters, mtCAnimatingSpriteComponent::kCollectParameter) == "1") {
    entity->AddComponent(std::make_unique<mtCAnimatingSpriteComponent>(*entity));
  }
  entity->Name().SetGroupId(groupId);
  newestEntity_ = &FindOrAddGroup(groupId).Add(std::move(entity));
  return newestEntity_;
}

void mtCEntityManager::InitEntity(const TString& name, const TString& parameters) {
  if (!newestEntity_) return;
  newestEntity_->Name().SetUp(name, parameters);
  SetUpEntity(*newestEntity_);
}

void mtCEntityManager::SetUpEntity(mtCHOGEntity& entity) {
  for (const auto& entry : entity.GetComponents()) {
    // The mini-game controller initialises the pieces, once it has arranged them.
    if (!dynamic_cast<mtIBoomerangComponent*>(entry.second.get())) entry.second->Init();
  }
  for (const auto& entry : entity.GetComponents()) entry.second->PostInit();
  FindOrAddGroup(entity.Name().GetGroupId()).AttachEntity(entity);
}

std::unique_ptr<mtCCollectionListBuilder> mtCEntityManager::CreateCollectionListBuilder() const {
  return std::make_unique<mtCCollectionListBuilder>();
}

void mtCEntityManager::BuildCollectionLists() {
  extrasToFind_.clear();
  mtCShoppingList& findList = GetGUI().GetFindList();
  const auto builder = CreateCollectionListBuilder();
  builder->Build(groups_, act_, findList);
  unshownFinds_ = builder->GetLeftOut();
  // What the check found of sight as the scene starts serves every lock that the player tries.
  lockPlay_ = builder->TakePlay();
  // A list that the act leaves empty, as all that there is to find takes part in other acts only, would never be
  // emptied: the act is done at once.
  const mtCHOGEntity* ofOtherActs = nullptr;
  if (findList.IsEmpty() && !HasMiniGame() && unreadFinds_ + unshownFinds_ == 0) {
    ForEachEntity([&](mtCHOGEntity& entity) {
      if (ofOtherActs || !entity.GetComponent<mtCCollectionListComponent>() ||
          entity.Name().HasFlag(mtCNameComponent::kConcealed) || IsEntityInAct(entity, act_)) {
        return;
      }
      ofOtherActs = &entity;
      ++unshownFinds_;
    });
  }
  if (ofOtherActs) {
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, GetPlaceOfObject(*ofOtherActs),
        TStringFormat::Format("the find list of act %d holds nothing, as all that there is to find, %s first, takes "
                              "part in other acts only, so the act is complete at once",
                              act_, GetEntityName(*ofOtherActs)));
  } else if (findList.IsEmpty() && !HasMiniGame() && unreadFinds_ + unshownFinds_ > 0) {
    FH50::ReportContentMistake(
        FH50::ContentMistake::kError, {GetSceneFile()},
        "nothing that the find list should hold can be played, so the scene is complete at once");
  } else if (const TString why = findList.IsEmpty() && !HasMiniGame() ? WhyNothingIsToBeDone() : TString();
             why.HasText()) {
    // As a scene is when its author starts it: with nothing to do, it would hold the player for good.
    FH50::ReportContentMistake(FH50::ContentMistake::kError, {GetSceneFile()}, why + ", so it is complete at once");
    ++unshownFinds_;
  } else if (findList.IsEmpty() && !HasMiniGame() && !HasObjectives()) {
    SetExtrasToFind();
  }

  mtCShoppingList& bonusList = GetGUI().GetBonusList();
  bonusList.Clear();
  ForEachEntity([&](mtCHOGEntity& entity) {
    const bool isListedBonus =
        entity.GetComponent<mtCBonusComponent>() && entity.GetComponent<mtCCollectionListComponent>();
    if (isListedBonus && IsEntityInPlay(entity, act_) && !findList.Contains(entity)) bonusList.Add(entity);
  });
}

void mtCEntityManager::SetExtrasToFind() {
  extrasToFind_.clear();
  if (!dynamic_cast<const mtCHOGGUI*>(params_.gui.GetWindow())) return;
  bool exit = false;
  TString unreached;
  std::vector<const mtCHOGEntity*> extras;
  ForEachEntity([&](mtCHOGEntity& entity) {
    if (!IsEntityInPlay(entity, act_)) return;
    // An exit that no click reaches, as the check's play tells, leads nowhere.
    if (entity.GetComponent<mtCNavigationComponent>()) {
      if (lockPlay_.Reaches(entity)) {
        exit = true;
      } else if (!unreached.Contains(GetEntityName(entity))) {
        unreached += (unreached.IsEmpty() ? "" : ", ") + GetEntityName(entity);
      }
    }
    if (entity.GetComponent<mtCBonusComponent>()) extras.push_back(&entity);
  });
  // An exit leads on, as the map's do; without one the player would stay for good once the extras are found.
  if (exit || extras.empty()) return;
  FH50::ReportContentMistake(
      FH50::ContentMistake::kError, {GetSceneFile()},
      TStringFormat::Format("the scene holds nothing to find, solve or leave by but its extras (BNS- objects)%s, so "
                            "it is complete once they are found",
                            unreached.IsEmpty() ? TString() : ", as no click reaches " + unreached));
  // What no click reaches, as the check's play tells, is no more to find than it would be on the list.
  std::erase_if(extras, [this](const mtCHOGEntity* extra) { return !lockPlay_.Reaches(*extra); });
  extrasToFind_ = std::move(extras);
  ++unshownFinds_;
}

TString mtCEntityManager::WhyNothingIsToBeDone() const {
  // Other screens, the map and the end among them, have nothing to find by design.
  if (!dynamic_cast<const mtCHOGGUI*>(params_.gui.GetWindow())) return {};
  bool clickable = false;
  bool toDo = false;
  ForEachEntity([&](mtCHOGEntity& entity) {
    if (!entity.FindComponent<mtIMouseOverComponent>() || !IsEntityInPlay(entity, act_)) return;
    clickable = true;
    // A talk, a tutorial's step or a way into a close-up leads to nothing more; an exit, an extra or an object of a
    // title's own kind may.
    toDo |= !entity.GetComponent<mtCHotComponent>() && !entity.GetComponent<mtCTutorialComponent>() &&
            !entity.GetComponent<mtCSubSceneComponent>();
  });
  if (!clickable) return "the scene holds only pictures, with nothing to find or click";
  if (!toDo) return "the scene holds nothing to find, solve or leave by, only HOT-, TUT- and SUB- objects";
  return {};
}

void mtCEntityManager::StoreRandomSeed() { seed_ = GameRandomGenerator::GetState(); }

void mtCEntityManager::RestoreRandomSeed() const { SetRandomSeed(seed_); }

void mtCEntityManager::PrepareMiniGames() {
  for (const auto& group : groups_) {
    if (auto* cutter = FindCutter(*group)) cutter->CreatePieces(GetSceneTable(), GetSceneFile(), group->GetId());
  }
  miniGameLogic_.ReadSettings(GetSceneTable());
  ForEachEntity([this](mtCHOGEntity& entity) {
    for (const auto& entry : entity.GetComponents()) entry.second->InitLua(GetSceneTable());
  });
  // Linked pieces can only be solved when they were linked while they were mixed up.
  if (mtCEntityGroup* group = GetCurrentGroup()) miniGameLogic_.LinkRotatePieces(*group, GetSceneTable());
  miniGameLogic_.SetUpGroup(GetSceneTable(), false);
}

void mtCEntityManager::PrepareJigsawCutters() {
  for (const auto& group : groups_) {
    if (auto* cutter = FindCutter(*group)) cutter->CutRestoredPieces(GetSceneTable(), GetSceneFile(), *group);
  }
}

void mtCEntityManager::PostLoad() {
  ForEachEntity([](mtCHOGEntity& entity) {
    for (const auto& entry : entity.GetComponents()) entry.second->PostLoad();
  });
}

void mtCEntityManager::ActivateMiniGames() {
  inventory_.ReleaseHeldItem();
  miniGameLogic_.SetUpGroup(GetSceneTable(), true);
}

void mtCEntityManager::UpdateGroupsAfterLoad() {
  for (const auto& group : groups_) group->RefreshDrawOrder();
  RefreshEntities();
  if (mtCEntityGroup* group = GetCurrentGroup()) miniGameLogic_.LinkRotatePieces(*group, GetSceneTable());
}

void mtCEntityManager::OnLevelEntitiesReady() { PrepareLevel(); }

void mtCEntityManager::StartLevel() {
  if (newLevel_) {
    newLevel_ = false;
    listComplete_ = false;
    miniGameSkipped_ = false;
    FinishFlights();
    UncollectOtherGroups();
    StoreRandomSeed();
  }
  CheckLocksOfOtherActs(*this, act_);
  BuildCollectionLists();
  CompleteEmptyPuzzle();
  tutorialManager_.CollectTutorials(groups_);
  if (sceneName_ == mtCHOGMap::kSceneName) mtCHOGMap::BuildMapState(*this);
  inventory_.RefreshBar();
  miniGameLogic_.Activate();
}

void mtCEntityManager::UncollectOtherGroups() {
  ForEachEntity([this](mtCHOGEntity& entity) {
    if (entity.Name().GetGroupId() == currentGroupId_ || entity.GetComponent<mtCTutorialComponent>()) return;
    for (auto* collectable : entity.GetComponentsImplementing<mtICollectableComponent>()) collectable->Uncollect();
  });
}

void mtCEntityManager::StartDebugParticleTest() {
  const KeyValueTable& settings = mtCHOGCore::Instance().GetDebugSettings();
  const TString script = GetTableString(settings, "debugParticleTest");
  if (script.IsEmpty()) return;
  const mtPoint position(GetTableInt(settings, "debugParticleX", 0), GetTableInt(settings, "debugParticleY", 0));
  debugEffect_.Start(script, position, overlay_.get());
}

void mtCEntityManager::Save(TString& text) {
  SaveLevelData(text);
  const SequenceState state = sequence_.GetState();
  AppendLine(text, act_, seed_, currentGroupId_, miniGameSkipped_,
             IsSavedSequenceState(state) ? state : SequenceState::kIdle);
  sequence_.SaveRoundScore(text);
  for (const auto& group : groups_) {
    for (const auto& entity : group->GetOriginalOrder()) text += SaveEntity(*entity);
  }
}

bool mtCEntityManager::Load(TString text) {
  LoadLevelData(text);
  act_ = TakeField(text).ToInt();
  seed_ = TakeField(text).ToUnsigned();
  const int groupId = TakeField(text).ToInt();
  miniGameSkipped_ = TakeField(text) == "1";
  const auto state = static_cast<SequenceState>(TakeLine(text).ToInt());
  const TString roundScoreLine = TakeLine(text);

  bool sound = act_ >= kFirstAct && act_ <= kLastAct && IsSavedSequenceState(state) &&
               (text.IsEmpty() || text.EndsWith(kEndOfEntity));
  while (sound && text.HasText()) sound = LoadEntity(FH50::TakeToken(text, kEndOfEntity));
  if (!sound) {
    lockPlay_ = {};
    groups_.clear();
    return false;
  }

  newLevel_ = false;
  listComplete_ = state >= SequenceState::kFlights;
  SetCurrentGroup(groupId);
  sequence_.Restore(state, roundScoreLine);
  return true;
}

bool mtCEntityManager::LoadEntity(TString block) {
  auto entity = gEntityFactory->CreateEmptyEntity();
  while (block.HasText()) {
    auto component = gComponentFactory->Create(TakeLine(block).ToUnsigned(), *entity);
    if (!component) return false;
    component->Load(block);
    entity->AddComponent(std::move(component));
  }
  if (!entity->GetComponent<mtCNameComponent>() || !entity->GetComponent<mtCSpriteComponent>()) return false;
  mtCEntityGroup& group = FindOrAddGroup(entity->Name().GetGroupId());
  SetUpEntity(group.Add(std::move(entity)));
  return true;
}
