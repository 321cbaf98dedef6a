#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/entities/entitygroup.h"
#include "framework/platform/sprites/sprite.h"

/// The scene played in the abstract, as a player would meet it: from the group that is shown, with what the player
/// holds, it takes everything that a click can reach, again and again, until nothing changes. An item taken is held;
/// a lock whose item is held opens, and what it covered can be reached; a SUB- that can be clicked makes its group
/// reachable while that group leads to something to find. A lock that never opens keeps covering what lies under it,
/// and what lies behind scenery that the eye cannot see through, or behind a way in that is done, cannot be seen:
/// pictures one over another are looked through together, as the eye sees them.
/// What is never reached is what the find list leaves out.
///
/// Items of one kind are one kind: any of them opens any lock that needs it, and each lock uses one up. Where fewer
/// are held than the locks that still need them, the play tries which lock to open first, as a player may, and keeps
/// the order that has the most; past a bound it takes them in the order of the file.
///
/// Each object is tried once against the shapes drawn above it: what a shape that never goes away hides as a whole
/// rectangle is taken off by rectangles, and the rest on a grid of points, against the shapes that reach each one.
/// The play itself then only asks which of those shapes are still there.
class mtICollectableComponent;
class mtITexture;

/// For each picture and rule seen, whether it fills its rectangle.
using FilledPictures = std::map<std::pair<const mtITexture*, bool>, bool>;

class mtCScenePlaythrough {
 public:
  /// Plays the scene of these groups through, in the act, from where the player is now; a group is done once it
  /// holds nothing left that the find list holds, as `isListed` tells. With `openedFirst`, a lock, the play goes on
  /// from the moment after the player has opened it. What an earlier play of the same groups and act found of where
  /// the eye and the pointer reach each object is kept while everything that it looked at lies where it lay: taking
  /// an item, opening a lock or entering a group changes what is there, which the play asks anew, and not the sight.
  void Play(const EntityGroups& groups, int act, std::function<bool(const mtCHOGEntity&)> isListed,
            const mtCHOGEntity* openedFirst = nullptr);
  /// Whether a click now, in the group that is shown, takes the entity: a point of it lies on the screen, clear of the
  /// HUD, where the pointer's own rule finds it, and for a lock, the lock takes the item that the player holds.
  static bool TakesAClickNow(const mtCHOGEntity& entity);

  /// Whether the play had to reach the entity and did not: an object of the find list, a way in, an item, a lock or
  /// a piece of a puzzle, taking part in the act.
  bool IsNeverHad(const mtCHOGEntity& entity) const;
  /// Whether what the survey found of the groups in the act still holds: the groups hold what they held, drawn in
  /// the same order, each drawn in its group as it was, or taken away.
  bool SurveyHolds(const EntityGroups& groups, int act) const;
  /// What the play has to reach and a click could not reach where the play started, as what covers it was still there.
  const std::set<const mtCHOGEntity*>& GetOutOfReach() const { return outOfReach_; }
  /// Whether the play had the entity, or found it had already; an extra, say.
  bool Reaches(const mtCHOGEntity& entity) const { return now_.had.contains(&entity); }
  /// Why an entity that IsNeverHad is so, as a clause that follows "as" ("it lies wholly under HOT-sign").
  std::string DescribeAsClause(const mtCHOGEntity& entity) const;
  /// The sentence that names such an entity as left off the find list; empty where another part of the game has
  /// named it.
  TString DescribeLeftOut(const mtCHOGEntity& entity) const;

  /// A collectable that leaves the scene when it is taken, and so uncovers what lies under it; null for any other.
  static const mtICollectableComponent* FindTakeable(const mtCHOGEntity& entity);

 private:
  /// What keeps every click from an object, where nothing that the play changes does.
  enum class Fixed { kNone, kNoPicture, kTransparent, kMaskUnreadable, kMaskTransparent, kOffScreen, kUnderHud };

  /// Where the play stands: what it has had, held and reached.
  struct Progress {
    std::set<const mtCHOGEntity*> had;
    /// The locks that a click reached while the player lacked the item, and those that took it before.
    std::set<const mtCHOGEntity*> tried;
    std::map<std::string, std::vector<const mtCHOGEntity*>> openedWith;
    std::map<std::string, int> held;
    std::set<int> reachedGroups;
    /// Things to find given up in an earlier round, so that the groups that hold them count as done.
    std::set<const mtCHOGEntity*> givenUp;
  };

  /// A shape drawn above an object, once for the whole survey.
  struct CoverShape {
    ScreenBounds bounds;
    /// The play may take it out of the pointer's way.
    bool mayGoAway = false;
    /// It may keep a point from the player whatever the play does.
    bool lasts = false;
    /// It keeps every point of its rectangle from the player for good.
    bool solid = false;
  };

  struct Target {
    const mtCEntityGroup* group = nullptr;
    Fixed fixed = Fixed::kNone;
    std::string hudParts;  ///< With kUnderHud, what of the HUD covers it ("or off the screen" may follow); with
                           ///< kOffScreen, "off the screen".
    bool open = false;     ///< Some point of it lies clear of everything, for good.
    /// For each point that a click may take one day, the shapes above it.
    std::set<std::vector<const mtCHOGEntity*>> coverings;
    /// The shapes that keep it from the player for good, at the points where nothing else does.
    std::vector<const mtCHOGEntity*> lasting;
  };

  /// Where an object is drawn over, part by part: what of it no lasting shape hides as a whole, and what lies above.
  struct Shelter {
    std::vector<ScreenBounds> rest;
    /// Lasting shapes that hide some of it for good.
    std::vector<const mtCHOGEntity*> blockers;
    /// The shapes above it that are tried point by point.
    std::vector<const mtCHOGEntity*> shaped;
    /// What of the HUD lies over points of it.
    std::vector<std::string> hudParts;
  };

  /// How an entity is drawn within its group: the position, scale and visibility of its sprite and of each sprite
  /// between it and the group's root, and its pictures. A scroll or a zoom moves the root, and leaves it as it is.
  struct Placing {
    bool operator==(const Placing&) const = default;

    std::vector<std::tuple<mtPoint, float, bool>> levels;
    const mtITexture* picture = nullptr;
    const mtITexture* mask = nullptr;
  };
  /// Each group with its entities, in the order in which they are drawn, and how each is drawn there.
  using DrawOrders =
      std::vector<std::pair<const mtCEntityGroup*, std::vector<std::pair<const mtCHOGEntity*, Placing>>>>;
  static DrawOrders DrawOrdersOf(const EntityGroups& groups);
  /// Finds what keeps the object from the player's clicks and eye, as the target says.
  void Survey(const mtCEntityGroup& group, const mtCHOGEntity& entity);
  /// Settles a target that its picture, or the lack of one, decides alone. True when that is so.
  static bool SettlesByItsPicture(Target& target, const mtCHOGEntity& entity);
  Shelter FindShelter(const mtCEntityGroup& group, const mtCHOGEntity& entity, const ScreenBounds& bounds);
  /// Whether the object takes the pointer at a point of the grid where no shape lies.
  bool ShowsClearOfShapes(const mtIMouseOverComponent& pointer, const Shelter& shelter, const TString& hud);
  /// Tries the object's points beside and under the shapes. False when it answers the pointer nowhere.
  bool TryPoints(Target& target, const mtIMouseOverComponent& pointer, const ScreenBounds& bounds, Shelter& shelter,
                 const TString& hud, const mtPoint& screen);
  /// Notes what keeps the point from the player. True when nothing does, for good.
  bool TryPoint(Target& target, const mtPoint& point, const std::vector<const mtCHOGEntity*>& near, Shelter& shelter,
                const TString& hud);
  /// What of `near` that never goes away keeps the point from the player: a shape that does alone, or the pictures
  /// that the eye cannot see through together, as their alphas compose to at least kOpaqueToTheEye. Empty for none.
  std::vector<const mtCHOGEntity*> FindLastingCoverAt(const mtPoint& point,
                                                      const std::vector<const mtCHOGEntity*>& near);
  const CoverShape& ShapeOf(const mtCHOGEntity& cover);
  /// What of the group may hide what is drawn under it, in the order in which it is drawn.
  const std::vector<const mtCHOGEntity*>& CoversIn(const mtCEntityGroup& group);
  /// Plays on from where the play stands until nothing more can be had, choosing among locks where it must.
  void PlayOn(int& choicesLeft);
  /// Tries each of the locks first, each with what follows, and stands where the best of them leaves the play.
  void ChooseLock(const std::vector<const mtCHOGEntity*>& locks, int& choicesLeft);
  /// The locks that a click reaches and an item held opens, where fewer are held than the locks that need them.
  std::vector<const mtCHOGEntity*> FindLocksToChooseAmong() const;
  /// Whether the player holds an item of the kind for every lock not yet opened that needs one.
  bool HoldsEnoughFor(const std::string& item) const;
  void Open(const mtCHOGEntity& lock);
  /// How many of the things that the find list holds the play has had.
  int CountListedHad() const;
  /// Of an entity that the play takes part in, as `order_` holds it.
  const Target& TargetOf(const mtCHOGEntity& entity) const { return targets_.find(&entity)->second; }
  /// Plays until nothing changes. True when something was had.
  bool PlayRound();
  /// Gives up what the find list holds and the play has not had, in the groups reached or in all. True when something
  /// more was given up.
  bool GiveUp(bool reachedOnly);
  bool IsClickable(const Target& target) const;
  bool IsPresent(const mtCHOGEntity& cover) const;
  /// Whether the cover, as the play stands, keeps clicks from what lies under it, rather than only the eye.
  bool TakesClicks(const mtCHOGEntity& cover) const;
  /// Whether everything to find that the group, or one deeper, holds is had or given up, as the game judges a group
  /// done.
  bool IsDone(int groupId) const;
  /// The covers still there at the point of the target that has fewest.
  std::vector<const mtCHOGEntity*> FindCovers(const Target& target) const;

  /// The words after "it" ("lies wholly under TSK-chest, which needs the item key of PCK-key"), each entity of
  /// `chain` named no further.
  std::string Explain(const mtCHOGEntity& entity, std::set<const mtCHOGEntity*>& chain) const;
  std::string ExplainLock(const mtCHOGEntity& lock, std::set<const mtCHOGEntity*>& chain) const;
  std::string ExplainGroup(const Target& target, std::set<const mtCHOGEntity*>& chain) const;
  std::string ExplainCovers(const Target& target, std::set<const mtCHOGEntity*>& chain) const;
  /// The first object not yet had that gives the item; null when none.
  const mtCHOGEntity* FindGiver(const TString& item) const;
  /// "TSK-chest before it takes it": the locks that the item went to.
  TString DescribeTakers(const TString& item) const;

  int act_ = 0;
  /// The groups that the survey looked at, as they were drawn.
  DrawOrders surveyed_;
  std::function<bool(const mtCHOGEntity&)> isListed_;
  std::map<const mtCHOGEntity*, Target> targets_;
  std::map<const mtCHOGEntity*, CoverShape> shapes_;
  FilledPictures filledPictures_;
  std::map<int, std::vector<const mtCHOGEntity*>> covers_;
  std::map<const mtCHOGEntity*, int> drawOrders_;
  std::vector<const mtCHOGEntity*> order_;  ///< The targets, in the order of the scene file.
  std::set<const mtCHOGEntity*> outOfReach_;
  std::map<std::string, int> given_;  ///< How many of each item the player may have in all.
  Progress now_;
};
