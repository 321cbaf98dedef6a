#pragma once

#include <functional>
#include <memory>

#include "framework/core/gui/windowanimation.h"
#include "framework/platform/types.h"

class mtCHOGEntity;
class mtCShoppingList;

/// The effect of collecting an entity: it swells and fades where it lay, while a copy flies to its entry on the list
/// and strikes it out. The entity manager starts it, updates it until it is done, and deletes it.
class mtCCollectedEntity {
 public:
  using FncCreator = std::function<std::unique_ptr<mtCCollectedEntity>(mtCHOGEntity&, mtCShoppingList&)>;

  /// What a trail does when it arrives.
  struct FncCollectionCompleteAction {
    void operator()() const;

    mtCShoppingList* list;
    TString displayName;
  };

  /// Lets a title make effects of its own class. An empty creator brings this class back.
  static void SetCreator(FncCreator creator);
  static std::unique_ptr<mtCCollectedEntity> Create(mtCHOGEntity& entity, mtCShoppingList& list);

  mtCCollectedEntity(mtCHOGEntity& entity, mtCShoppingList& list);
  virtual ~mtCCollectedEntity() = default;

  mtCHOGEntity& GetEntity() const { return entity_; }

  virtual void Start();
  /// Answers true once the effect is over and the entity hidden.
  bool Update(int elapsedMs);

 protected:
  virtual void Step(int elapsedMs);
  /// Leaves the entity as it was before the effect, ready for a replay.
  virtual void Finish();

  /// Sets the duration, over which the entity fades out and grows by a quarter.
  void CreateTracks(int durationMs);
  bool HasTracks() const { return hasTracks_; }
  float GetAlpha() const { return alphaTrack_.Evaluate(static_cast<uint32_t>(elapsedMs_)); }

  mtCShoppingList& GetList() const { return list_; }
  int GetElapsed() const { return elapsedMs_; }
  int GetDuration() const { return durationMs_; }
  void SetDuration(int durationMs) { durationMs_ = durationMs; }

 private:
  static constexpr int kDefaultDurationMs = 2000;

  void ApplyTracks(int timeMs);

  mtCHOGEntity& entity_;
  mtCShoppingList& list_;
  mtCKeyframeTrack alphaTrack_;
  mtCKeyframeTrack scaleTrack_;
  bool hasTracks_ = false;
  int elapsedMs_ = 0;
  int durationMs_ = kDefaultDurationMs;
};
