#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "framework/entities/entitygroup.h"
#include "framework/entities/sceneeffect.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/sceneplaythrough.h"
#include "framework/hiddenobject/levelcompletesequence.h"
#include "framework/hiddenobject/scenescroller.h"
#include "framework/hiddenobject/tutorialmanager.h"
#include "framework/minigames/minigamelogic.h"

class mtCCollectedEntity;
class mtCCollectionListBuilder;
class mtCCursorManager;
class mtCGUI;

/// What a level lends to its entity manager. All of it outlives the manager.
struct mtEntityManagerParams {
  const KeyValueTable& sceneTable;
  TString sceneFile;
  mtISpriteBase& levelSprite;
  mtCGUI& gui;
  mtCCursorManager& cursorManager;
  /// The lines of the scene file's entries; null for a scene that did not come from a file.
  const KeyValueSource* sceneSource = nullptr;
};

/// Runs one scene: owns its entities, answers the pointer, notices when nothing is left to do, and saves and restores
/// all of it. The level calls the steps of loading in their order; a title adds its own rules through the hooks.
class mtCEntityManager {
 public:
  static constexpr int kFirstAct = 1;
  static constexpr int kMainGroup = 0;

  mtCEntityManager(const TString& sceneName, const mtEntityManagerParams& params);
  virtual ~mtCEntityManager();

  /// The manager of the running scene; null in the menus.
  static mtCEntityManager* Current() { return current_; }

  const TString& GetSceneName() const { return sceneName_; }
  const TString& GetSceneFile() const { return params_.sceneFile; }
  /// Ends with "/".
  TString GetSceneFolder() const { return SceneFolderOf(sceneName_); }
  static TString SceneFolderOf(const TString& sceneName);
  /// Has the loader start on the pictures of the scene's objects, which their entities will soon ask for, and returns
  /// at once. They are held until the texture manager's DropPrefetched.
  static void PrefetchObjectPictures(const KeyValueTable& sceneTable, const TString& sceneName);
  const KeyValueTable& GetSceneTable() const { return params_.sceneTable; }
  /// The scene file and the line of that entry, for naming a mistake in it.
  FH50::TContentPlace GetPlaceOfEntry(const TString& key) const;
  /// The scene file and the line of the entry that made the object; the scene file alone when no entry did.
  FH50::TContentPlace GetPlaceOfObject(const mtCHOGEntity& entity) const;
  /// While CreateSceneObjects builds an object, the line of its entry; otherwise the scene file alone.
  const FH50::TContentPlace& GetPlaceOfObjectBeingRead() const { return placeBeingRead_; }
  int GetAct() const { return act_; }
  /// Where the story goes on after this act; empty when the scene file does not say.
  TString GetNextLevelForAct() const;

  mtCGUI& GetGUI() const { return params_.gui; }
  mtCMiniGameLogic& GetMiniGameLogic() { return miniGameLogic_; }
  mtCInventoryInteraction& GetInventory() { return inventory_; }
  mtCTutorialManager& GetTutorialManager() { return tutorialManager_; }
  mtCLevelCompleteSequence& GetLevelCompleteSequence() { return sequence_; }
  mtCSceneScroller& GetScroller() { return scroller_; }
  /// The parent for what is drawn above the scene and its HUD.
  const std::shared_ptr<mtIEmptySprite>& GetOverlaySprite() const { return overlay_; }

  // Groups.

  /// In ascending id.
  const EntityGroups& GetGroups() const { return groups_; }
  /// Null when there is no such group.
  mtCEntityGroup* FindGroup(int id) const;
  mtCEntityGroup* GetCurrentGroup() const { return FindGroup(currentGroupId_); }
  /// Shows that group in place of the current one. An unknown id is ignored.
  void SetCurrentGroup(int id);
  void ForEachEntity(const std::function<void(mtCHOGEntity&)>& action) const;
  /// Moves an entity of the current group behind the others.
  void AddEntityToCurrentGroup(mtCHOGEntity& entity);
  /// Lifts an entity of the current group above the others.
  void RemoveEntityFromCurrentGroup(mtCHOGEntity& entity);
  /// Shows the current group, and in every group the entities that are in play and not yet taken.
  void RefreshEntities();
  /// Puts every group back into the order of the scene file.
  void SortGroupEntities();
  void ApplyZoom();

  // Loading a new scene.

  /// Creates the objects of the scene file. One that cannot be read is logged and left out.
  void CreateSceneObjects();
  /// Adds an entity, by the prefix of its name, to the front of a group. InitEntity must follow.
  virtual mtCHOGEntity* CreateEntity(const TString& name, int groupId, const TString& parameters);
  /// Sets the newest entity up.
  virtual void InitEntity(const TString& name, const TString& parameters);
  void BuildCollectionLists();
  /// Remembers the state of the game's random numbers as the scene's seed.
  void StoreRandomSeed();
  void PrepareMiniGames();

  // Restoring a scene.

  /// False, with no entity left, when the text is not a state that Save wrote.
  virtual bool Load(TString text);
  void PrepareJigsawCutters();
  void PostLoad();
  void RestoreRandomSeed() const;
  void ActivateMiniGames();

  // The last steps of either.

  void UpdateGroupsAfterLoad();
  void OnLevelEntitiesReady();
  /// Brings the lists, the tutorial, the map and the mini-games in line with the entities. It also runs when a scene
  /// is replayed while its level closes, so it opens no window and plays no sound.
  virtual void StartLevel();
  /// Shows the effect that the debug setting "debugParticleTest" names.
  void StartDebugParticleTest();

  // Playing. Points are in scene units; each handler answers whether the event was used.

  virtual void Update(int elapsedMs);
  bool OnClick(const mtPoint& point);
  void OnPointerMove(const mtPoint& point);
  /// Takes the inventory item or the jigsaw piece at the point into the hand; with `turn`, a piece that can turn does
  /// that instead.
  bool PickUpAt(const mtPoint& point, bool turn);
  /// Lets go of what is held: drops a piece, or tries an item on the lock at the point. An item that is of no use
  /// there goes back to the inventory.
  bool DragItemOverScene(const mtPoint& point);
  /// The frontmost entity of the current group that answers the pointer there.
  mtCHOGEntity* GetEntityAt(const mtPoint& point) const;
  /// Likewise in the group, shown or not, passing over the entities for which `passOver` holds: those that will be
  /// gone before the player needs to click what lies behind them.
  static mtCHOGEntity* GetEntityAt(const mtCEntityGroup& group, const mtPoint& point,
                                   const std::function<bool(const mtCHOGEntity&)>& passOver = nullptr);
  void RequestHint();
  /// False once the puzzle is solved or skipped, and while the end of the scene plays.
  bool CanSkipMiniGame() const;
  void SkipMiniGame();
  /// Keeps the pointer from the scene while a piece plays its collect animation.
  void SetInputBlocked(bool blocked) { inputBlocked_ = blocked; }

  /// Sends a collected entity on its way to its list.
  void StartFlight(mtCHOGEntity& entity, mtCGUI& gui);
  bool HasFlights() const { return !flights_.empty(); }

  // Completing.

  /// Whether the entity is a listed object not yet found, an unsolved piece that can still be solved or the way into an
  /// unfinished sub-scene; in a scene of extras alone, an extra not yet found.
  bool BlocksCompletion(const mtCHOGEntity& entity) const;
  /// Whether opening the lock now would leave something on the find list that the player can no longer have, in any
  /// order of play, though it can be had while the lock stays shut: as the item goes to a lock that lies over nothing
  /// that it takes to find the rest. The scene check answers it, from what its survey of the scene found before, so
  /// that the answer costs less than a frame.
  bool WouldStrandThePlayer(const mtCHOGEntity& lock) const;
  /// What a lock does with its item now.
  enum class LockAnswer {
    kTakes,
    /// The player does not hold it.
    kLacksItem,
    /// The player holds it, but the lock keeps its hands off it, as taking it would strand the player.
    kKeepsOff,
    /// The find list leaves the lock out: it never opens, whatever the player holds.
    kStaysShut,
  };
  /// The one rule of a lock, which the lock, the hint and the tutorial ask alike.
  LockAnswer AnswerOfLock(const mtCHOGEntity& lock) const;
  /// Whether a click now reaches the entity, as the scene check judges it: what it has to reach and lies wholly under
  /// what is still there does not. The hint asks it of each entity that `isCandidate` takes, from one play.
  mtCHOGEntity* FindLastWithinReach(const mtCEntityGroup& group,
                                    const std::function<bool(const mtCHOGEntity&)>& isCandidate) const;
  /// The label of the string that tells the player truly why a lock does not take the item: what it needs, that the
  /// item is needed elsewhere first, or that it stays shut.
  static TString LabelOfRefusal(const mtCHOGEntity& lock, LockAnswer answer);
  /// Whether SUB- objects lead from the group, through any others, back to the main group.
  bool HasWayOut(const mtCEntityGroup& group) const;
  /// Whether the group holds an object, not yet picked up, that gives the item.
  static bool GivesItem(const mtCEntityGroup& group, const TString& item);
  /// Whether the group holds a listed object that is not yet found, or leads to a deeper group that does: a close-up
  /// that only opens onto another is not empty.
  bool HasObjectsLeft(int groupId) const;
  /// The one account of when a close-up is done: whether the group, or a deeper one that its SUB- objects lead to,
  /// holds an entity for which `isLeft` holds, among those that take part in the act. A way back to the main group
  /// leads nowhere deeper. The game asks it of what the player has done, and the scene check of what its play has had.
  bool HasLeftIn(int groupId, int act, const std::function<bool(const mtCHOGEntity&)>& isLeft) const;
  /// Whether the current group holds pieces that take part in this act.
  bool HasMiniGame() const;
  /// Starts the level-complete sequence when nothing blocks it. A scene with nothing to find or solve never completes,
  /// unless what it had to find is missing from its file or cannot be shown.
  void CheckListComplete();
  bool IsListComplete() const { return listComplete_; }
  bool WasMiniGameSkipped() const { return miniGameSkipped_; }
  /// Sets the list-complete flag and tells the scene-complete hook, unless that has been done.
  void AnnounceSceneComplete();
  /// Ends the act and asks for the scene that follows it.
  void LeaveForNextLevel();
  bool IsLeaving() const { return leaving_; }

  // Closing.

  /// Empties the hand and lands the flights: what is held or in the air is not where it should be saved.
  void Settle();
  /// Settles the scene and, if it is finished, mixes its pieces up for the next visit.
  virtual void OnLevelClose();
  virtual void Save(TString& text);

 protected:
  virtual std::unique_ptr<mtCCollectionListBuilder> CreateCollectionListBuilder() const;
  /// Runs once when the scene is complete, solved or skipped. The group is null for a scene without entities.
  virtual void OnSceneComplete(mtCEntityGroup* group);
  /// Runs at the end of every Update.
  virtual void OnUpdate(int /*elapsedMs*/) {}
  /// Runs at the end of Settle, for what a title itself keeps in the air.
  virtual void OnSettle() {}
  /// A title's own lines, which stand at the head of the saved state.
  virtual void SaveLevelData(TString& /*text*/) {}
  virtual void LoadLevelData(TString& /*reader*/) {}
  /// Runs once the entities of a new or a restored scene are in place.
  virtual void PrepareLevel() {}

  void SetAct(int act) { act_ = act; }
  /// Makes the next StartLevel begin the scene anew.
  void SetNewLevel() { newLevel_ = true; }

 private:
  mtCEntityGroup& FindOrAddGroup(int id);
  void CreateSceneObject(const TString& key, TString entry);
  void CheckFindableObject(const mtCHOGEntity& entity) const;
  void SetUpEntity(mtCHOGEntity& entity);
  bool LoadEntity(TString block);
  void ShowCurrentGroup();
  void UncollectOtherGroups();
  void UpdateFlights(int elapsedMs);
  void FinishFlights();
  void UpdateProgress();
  /// Whether the entity is on the find list and not yet found.
  bool IsLeftToFind(const mtCHOGEntity& entity) const;
  /// Whether the entity keeps the player in the sub-scene `shown`, or in a deeper one. A lock whose item the player
  /// neither holds nor can pick up in its group does not, when no way leads out: it would hold them for ever. A puzzle
  /// keeps them only where it is shown, as no way leads in for a puzzle alone.
  bool KeepsThePlayerIn(const mtCEntityGroup& shown, const mtCHOGEntity& entity) const;
  /// Whether the group, or a deeper one that its SUB- objects lead to, holds what keeps the player in.
  bool HoldsThePlayer(const mtCEntityGroup& group) const;
  bool HasObjectives() const;
  /// A scene with the HUD of a mini-game whose current group holds no piece of a puzzle, nor anything to find, is won
  /// at once, as a puzzle is once every piece that can be solved is; it is named.
  void CompleteEmptyPuzzle();
  /// Why a scene of a hidden-object HUD whose list is empty leaves the player nothing to do in the act: it holds
  /// scenery only, or besides that only talks, tutorial steps and ways into close-ups. Empty where it offers more, as
  /// an exit or an extra does.
  TString WhyNothingIsToBeDone() const;
  /// A scene of a hidden-object HUD that holds nothing to find, solve or leave by but extras is named, and is complete
  /// once the player has found those that a click reaches.
  void SetExtrasToFind();
  bool AcceptsInput() const;
  bool TurnPiece(mtCHOGEntity& entity);
  bool ClickEntity(mtCHOGEntity& entity);
  void EmptyHand();

  static inline mtCEntityManager* current_ = nullptr;

  TString sceneName_;
  mtEntityManagerParams params_;
  std::shared_ptr<mtIEmptySprite> scene_;
  std::shared_ptr<mtIEmptySprite> overlay_;
  EntityGroups groups_;
  mtCHOGEntity* newestEntity_ = nullptr;
  std::vector<std::unique_ptr<mtCCollectedEntity>> flights_;

  mtCMiniGameLogic miniGameLogic_;
  mtCInventoryInteraction inventory_;
  mtCTutorialManager tutorialManager_;
  mtCLevelCompleteSequence sequence_;
  mtCSceneScroller scroller_;
  mtCSceneEffect debugEffect_;

  int act_ = kFirstAct;
  int currentGroupId_ = kMainGroup;
  uint32_t seed_ = 0;
  bool newLevel_ = true;
  bool listComplete_ = false;
  bool miniGameSkipped_ = false;
  bool leaving_ = false;
  bool inputBlocked_ = false;
  /// Objects to find that the scene file holds but that cannot be played: after a gap in the numbers, or not shown.
  int unreadFinds_ = 0;
  int unshownFinds_ = 0;
  FH50::TContentPlace placeBeingRead_;
  /// In a scene of extras alone, those that it takes to complete it.
  std::vector<const mtCHOGEntity*> extrasToFind_;
  /// The play that a lock asks before it takes an item, which keeps its survey of the scene from one lock to the next.
  mutable mtCScenePlaythrough lockPlay_;
};

/// Does to an entity of the running scene what a click on it does. A lock needs its item only to be in the inventory.
/// Answers whether anything came of it.
bool CollectEntity(mtCHOGEntity& entity, mtCGUI& gui);

/// Hands a click to the entity's mouse-over component, and follows an exit that leaves that to its caller.
bool TryCollectEntity(mtCHOGEntity& entity, mtCMiniGameLogic& logic);
