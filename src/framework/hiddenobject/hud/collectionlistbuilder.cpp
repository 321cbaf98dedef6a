#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/scenechecks.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/textures/texture.h"

namespace {

/// The entry shows the marker of a missing text, and plays like any other.
void CheckDisplayName(const mtCHOGEntity& entity) {
  if (GetEntityDisplayName(entity) != MissingTextMarker()) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, {mtCEntityManager::Current()->GetSceneFile()},
                             TStringFormat::Format("the string table has no text for %s, the label of %s",
                                                   entity.Name().GetShortName(), GetEntityName(entity)));
}

/// Whether a click may later reach what lies behind the entity: it leaves the scene once it is collected, or it is a
/// piece of a puzzle, which moves, turns or hides as the puzzle is played.
bool MayMoveAside(const mtCHOGEntity& entity) {
  if (entity.FindComponent<mtIBoomerangComponent>()) return true;
  const auto* collectable = entity.FindComponent<mtICollectableComponent>();
  return collectable && !collectable->IsCollected() && collectable->IsTakenAway();
}

/// What keeps every click from the entity, as the words after "it lies wholly" ("off the screen", "under the score or
/// off the screen", "under HOT-owl"); empty when some opaque pixel of its hit mask can be clicked. A pixel can be
/// clicked where it lies on the screen, not under the HUD, and where the pointer's own rule finds the entity, passing
/// over only what may move aside. An entity that answers the pointer nowhere, as it is done with, is not kept from
/// anything.
std::string FindWhatKeepsClicksFrom(const mtCHOGEntity& entity, const mtCEntityGroup& group, const TString& hud) {
  const auto* target = entity.FindComponent<mtIMouseOverComponent>();
  const auto& sprite = entity.Sprite().GetSprite();
  if (!target || !sprite) return {};
  const mtPoint screen = gDisplayController->GetSceneSize();
  const auto passOver = [&entity](const mtCHOGEntity& other) { return &other != &entity && MayMoveAside(other); };
  const ScreenBounds bounds = sprite->GetScreenBounds();
  bool answers = false;
  bool offScreen = false;
  std::vector<std::string> covers;
  const auto note = [&covers](const std::string& cover) {
    if (std::ranges::find(covers, cover) == covers.end()) covers.push_back(cover);
  };
  for (int y = bounds.topLeft.y; y < bounds.bottomRight.y; ++y) {
    for (int x = bounds.topLeft.x; x < bounds.bottomRight.x; ++x) {
      const mtPoint point(x, y);
      if (!target->HitTest(point)) continue;
      answers = true;
      if (2 * int64_t{x} < -screen.x || 2 * int64_t{x} >= screen.x || 2 * int64_t{y} < -screen.y ||
          2 * int64_t{y} >= screen.y) {
        offScreen = true;
      } else if (const char* part = FindHudPartAt(hud, point)) {
        note(part);
      } else if (const mtCHOGEntity* found = mtCEntityManager::GetEntityAt(group, point, passOver);
                 found && found != &entity) {
        note(GetEntityName(*found).Str());
      } else {
        return {};
      }
    }
  }
  if (!answers) return {};
  std::string words;
  for (const std::string& cover : covers) words += (words.empty() ? "under " : ", ") + cover;
  if (offScreen) words += words.empty() ? "off the screen" : " or off the screen";
  return words;
}

/// A sprite without a texture shows something else, a movie say.
bool IsWhollyTransparent(const std::shared_ptr<mtITexture>& picture) {
  if (!picture) return false;
  for (int y = 0; y < picture->GetHeight(); ++y) {
    for (int x = 0; x < picture->GetWidth(); ++x) {
      if (picture->HitTest(x, y) == mtITexture::kHit) return false;
    }
  }
  return true;
}

/// Why the player cannot see or click an object: a clause of the object ("its picture ..."), and the sentence that
/// names it as an object of the find list. The sentence is empty where the sprite component has named it already.
struct Unclickable {
  std::string clause;
  TString sentence;
};

/// Empty when the player can see and click the entity, or when it has no sprite component and so shows something
/// else.
std::optional<Unclickable> WhyItCannotBeClicked(const mtCHOGEntity& entity, const mtCEntityGroup& group) {
  const auto* component = entity.GetComponent<mtCSpriteComponent>();
  if (!component) return std::nullopt;
  const auto& sprite = component->GetSprite();
  if (!sprite) return Unclickable{"its picture is missing or cannot be read", {}};
  const TString name = GetEntityName(entity);
  if (IsWhollyTransparent(sprite->GetTexture())) {
    return Unclickable{"every pixel of its picture is transparent",
                       TStringFormat::Format(
                           "every pixel of the picture of %s is transparent, so it is left off the find list", name)};
  }
  if (sprite->GetClickableTexture() != sprite->GetTexture() && IsWhollyTransparent(sprite->GetClickableTexture())) {
    const TString picture = mtCSpriteComponent::PictureFileOf(mtCEntityManager::Current()->GetSceneFolder(), name,
                                                              entity.Name().GetParameter("image"));
    return Unclickable{"no pixel of its hit mask is opaque",
                       TStringFormat::Format("no pixel of %s, the hit mask of %s, is opaque, so no click finds it and "
                                             "it is left off the find list",
                                             InsertBeforeExtension(picture, "_hit"), name)};
  }
  const std::string where =
      FindWhatKeepsClicksFrom(entity, group, GetSceneHudLayout(mtCEntityManager::Current()->GetSceneTable()));
  if (where.empty()) return std::nullopt;
  const mtPoint centre = component->GetPosition();
  if (where == "off the screen") {
    return Unclickable{"it lies wholly off the screen",
                       TStringFormat::Format("%s lies wholly off the screen, at (%d, %d), so it is left off the find "
                                             "list",
                                             name, centre.x, centre.y)};
  }
  return Unclickable{"it lies wholly " + where,
                     TStringFormat::Format("%s lies wholly %s, at (%d, %d), so no click finds it and it is left off "
                                           "the find list",
                                           name, TString(where), centre.x, centre.y)};
  return std::nullopt;
}

/// The locks, drawn above an item in its group, that between them hide every pixel of it from the pointer and that
/// open only with that very item: no click can ever reach it. Empty when there are none, or when some pixel shows.
std::vector<const mtCHOGEntity*> FindLocksOverTheirItem(const mtCEntityGroup& group, const mtCHOGEntity& giver) {
  const TString item = giver.GetComponent<mtCInventoryComponent>()->GetItemName();
  std::vector<const mtCHOGEntity*> above;
  bool passed = false;
  group.ForEach([&](mtCHOGEntity& entity) {
    const auto* lock = entity.GetComponent<mtCLockComponent>();
    if (passed && lock && !lock->IsCollected() && lock->GetItemName() == item) above.push_back(&entity);
    passed |= &entity == &giver;
  });
  const auto* target = giver.FindComponent<mtIMouseOverComponent>();
  if (above.empty() || !target) return {};

  // In steps of a few pixels, as a pointer would try it.
  constexpr int kStep = 2;
  const mtPoint centre = GetEntityWorldPosition(giver);
  const mtPoint size = giver.Sprite().GetSize();
  std::set<const mtCHOGEntity*> covering;
  bool anyHit = false;
  for (int y = -size.y / 2; y <= size.y / 2; y += kStep) {
    for (int x = -size.x / 2; x <= size.x / 2; x += kStep) {
      const mtPoint point = centre + mtPoint(x, y);
      if (!target->HitTest(point)) continue;
      anyHit = true;
      const auto cover = std::ranges::find_if(above, [&point](const mtCHOGEntity* lock) {
        const auto* component = lock->FindComponent<mtIMouseOverComponent>();
        return component && component->HitTest(point);
      });
      if (cover == above.end()) return {};
      covering.insert(*cover);
    }
  }
  if (!anyHit) return {};
  std::vector<const mtCHOGEntity*> locks;
  for (const mtCHOGEntity* lock : above) {
    if (covering.contains(lock)) locks.push_back(lock);
  }
  return locks;
}

/// "once", "twice", "3 times".
TString CountOfTimes(int count) {
  if (count == 1) return "once";
  if (count == 2) return "twice";
  return TStringFormat::Format("%d times", count);
}

TString JoinNames(const std::vector<const mtCHOGEntity*>& entities) {
  TString names;
  for (const mtCHOGEntity* entity : entities) names += (names.IsEmpty() ? "" : ", ") + GetEntityName(*entity);
  return names;
}

/// The objects that the player has to reach: those of the find list, the ways into groups, items, locks and the
/// pieces of mini-games.
bool MattersForReach(const mtCHOGEntity& entity) {
  return entity.GetComponent<mtCCollectionListComponent>() || entity.GetComponent<mtCSubSceneComponent>() ||
         entity.GetComponent<mtCInventoryComponent>() || entity.GetComponent<mtCLockComponent>() ||
         entity.FindComponent<mtIBoomerangComponent>();
}

}  // namespace

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  leftOut_ = 0;
  list.Clear();
  FindWhatCannotBeClicked(groups);
  FindGroupsWithinReach(groups);
  ShareOutItems(groups);
  NamePiecesThatCannotBeMatched(groups);
  NameSubScenesWithoutAWayOut(groups);
  return AddListEntries(groups, list);
}

bool mtCCollectionListBuilder::TakesPart(const mtCHOGEntity& entity) const {
  return !entity.Name().HasFlag(mtCNameComponent::kConcealed) && IsEntityInAct(entity, act_);
}

void mtCCollectionListBuilder::FindWhatCannotBeClicked(const EntityGroups& groups) {
  unclickable_.clear();
  leaveOut_.clear();
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      if (!TakesPart(*entity) || !MattersForReach(*entity)) continue;
      if (auto why = WhyItCannotBeClicked(*entity, *group)) {
        unclickable_.emplace(entity.get(), why->clause);
        leaveOut_.emplace(entity.get(), why->sentence);
      } else if (const auto* giver = entity->GetComponent<mtCInventoryComponent>(); giver && !giver->IsCollected()) {
        const auto locks = FindLocksOverTheirItem(*group, *entity);
        if (locks.empty()) continue;
        const TString clause = TStringFormat::Format(
            "it lies wholly under %s, which only the item %s that it gives "
            "opens",
            JoinNames(locks), giver->GetItemName());
        unclickable_.emplace(entity.get(), clause.Str());
        leaveOut_.emplace(entity.get(), TStringFormat::Format("%s is left off the find list: %s, so no click finds it",
                                                              GetEntityName(*entity), clause));
      }
    }
  }
}

void mtCCollectionListBuilder::FindGroupsWithinReach(const EntityGroups& groups) {
  const mtCEntityGroup* shown = mtCEntityManager::Current()->GetCurrentGroup();
  reachedGroups_ = {mtCEntityManager::kMainGroup, shown ? shown->GetId() : mtCEntityManager::kMainGroup};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& group : groups) {
      if (!reachedGroups_.contains(group->GetId())) continue;
      for (const mtCHOGEntity* way : group->GetEntitiesWith<mtCSubSceneComponent>()) {
        if (!TakesPart(*way) || unclickable_.contains(way)) continue;
        grew |= reachedGroups_.insert(way->GetComponent<mtCSubSceneComponent>()->GetTargetGroup()).second;
      }
    }
  }
  for (const auto& group : groups) {
    if (reachedGroups_.contains(group->GetId())) continue;
    for (const auto& entity : group->GetOriginalOrder()) {
      if (!TakesPart(*entity) || !MattersForReach(*entity) || unclickable_.contains(entity.get())) continue;
      const std::string clause =
          TStringFormat::Format("it lies in group %d, to which no SUB- object that can be clicked leads",
                                group->GetId())
              .Str();
      unclickable_.emplace(entity.get(), clause);
      leaveOut_.emplace(entity.get(), TStringFormat::Format("%s is left off the find list: %s", GetEntityName(*entity),
                                                            TString(clause)));
    }
  }
}

void mtCCollectionListBuilder::ShareOutItems(const EntityGroups& groups) {
  const mtCInventoryInteraction& inventory = mtCEntityManager::Current()->GetInventory();
  // Of each item, how many the player holds or can pick up, how many of those are not yet spoken for, and why the
  // ones that cannot be picked up cannot.
  std::map<std::string, int> toBeHad;
  std::map<std::string, int> unused;
  std::map<std::string, std::string> lostAs;
  const auto unusedOf = [&](const std::string& item) -> int& {
    const auto [entry, fresh] = unused.try_emplace(item, 0);
    if (fresh) toBeHad[item] = entry->second = inventory.CountItem(TString(item));
    return entry->second;
  };
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      const auto* giver = entity->GetComponent<mtCInventoryComponent>();
      if (!giver || !TakesPart(*entity)) continue;
      const std::string item = giver->GetItemName().Str();
      if (const auto unclickable = unclickable_.find(entity.get()); unclickable != unclickable_.end()) {
        lostAs.try_emplace(item, unclickable->second);
      } else if (!giver->IsCollected()) {
        ++unusedOf(item);
        ++toBeHad[item];
      }
    }
  }

  std::map<std::string, std::vector<const mtCHOGEntity*>> opened;
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      const auto* lock = entity->GetComponent<mtCLockComponent>();
      if (!lock || lock->IsCollected() || !TakesPart(*entity) || unclickable_.contains(entity.get())) continue;
      const TString item = lock->GetItemName();
      const TString name = GetEntityName(*entity);
      int& available = unusedOf(item.Str());
      if (item.HasText() && available > 0) {
        --available;
        opened[item.Str()].push_back(entity.get());
        continue;
      }
      TString why;
      if (item.IsEmpty()) {
        why = TStringFormat::Format("%s names no item= that opens it, so it is left off the find list", name);
      } else if (const auto& before = opened[item.Str()]; !before.empty()) {
        why = TStringFormat::Format(
            "%s is left off the find list: the player can have the item %s that opens it only %s, and %s before it %s",
            name, item, CountOfTimes(toBeHad[item.Str()]), JoinNames(before),
            before.size() == 1 ? "takes it" : "take them");
      } else if (const auto lost = lostAs.find(item.Str()); lost != lostAs.end()) {
        why = TStringFormat::Format(
            "%s is left off the find list as well: the item %s that opens it cannot be found, as %s", name, item,
            TString(lost->second));
      } else {
        why = TStringFormat::Format(
            "%s is left off the find list: no object of the scene gives the item %s that opens it", name, item);
      }
      leaveOut_.emplace(entity.get(), why);
    }
  }
}

void mtCCollectionListBuilder::NamePiecesThatCannotBeMatched(const EntityGroups& groups) const {
  // Every piece is put in or out of play before any is asked about its matches, which may lie anywhere in its group.
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      auto* piece = entity->FindComponent<mtIBoomerangComponent>();
      if (!piece) continue;
      const auto unclickable = unclickable_.find(entity.get());
      const bool inPlay = piece->IsSolved() || !TakesPart(*entity) || unclickable == unclickable_.end();
      piece->SetInPlay(inPlay);
      if (inPlay) continue;
      FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(*entity),
                                 TStringFormat::Format("%s cannot be clicked, as %s, so the puzzle ends without it",
                                                       GetEntityName(*entity), TString(unclickable->second)));
    }
  }
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      const auto* piece = entity->FindComponent<mtIBoomerangComponent>();
      if (!piece || piece->IsSolved() || !TakesPart(*entity)) continue;
      if (const TString why = piece->DescribeMissingMatch(); why.HasText()) {
        FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(*entity),
                                   why);
      }
    }
  }
}

void mtCCollectionListBuilder::NameSubScenesWithoutAWayOut(const EntityGroups& groups) const {
  for (const auto& group : groups) {
    for (const mtCHOGEntity* way : group->GetEntitiesWith<mtCSubSceneComponent>()) {
      if (!TakesPart(*way) || unclickable_.contains(way)) continue;
      const mtCEntityGroup* inside =
          mtCEntityManager::Current()->FindGroup(way->GetComponent<mtCSubSceneComponent>()->GetTargetGroup());
      if (!inside || inside == group.get() || mtCEntityManager::HasWayOut(*inside)) continue;
      for (const mtCHOGEntity* entity : inside->GetEntitiesWith<mtCLockComponent>()) {
        const auto* lock = entity->GetComponent<mtCLockComponent>();
        if (!TakesPart(*entity) || lock->IsCollected() || leaveOut_.contains(entity) ||
            mtCEntityManager::GivesItem(*inside, lock->GetItemName())) {
          continue;
        }
        FH50::ReportContentMistake(
            FH50::ContentMistake::kWarning, mtCEntityManager::Current()->GetPlaceOfObject(*way),
            TStringFormat::Format("%s leads into group %d, which has no SUB- that leads out, and %s there needs the "
                                  "item %s from outside it; the player who enters without it is brought back",
                                  GetEntityName(*way), inside->GetId(), GetEntityName(*entity), lock->GetItemName()));
      }
    }
  }
}

bool mtCCollectionListBuilder::CannotBeHad(const mtCHOGEntity& entity) const {
  const auto found = leaveOut_.find(&entity);
  if (found == leaveOut_.end()) return false;
  if (found->second.HasText()) {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(entity),
                               found->second);
  }
  return true;
}

int mtCCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) count += MakeEntries(group->GetEntitiesWith<mtCCollectionListComponent>(), list);
  return count;
}

int mtCCollectionListBuilder::MakeEntries(const EntityList& entities, mtCShoppingList& list) {
  int count = 0;
  for (const mtCHOGEntity* entity : entities) {
    if (!TakesPart(*entity)) continue;
    if (CannotBeHad(*entity)) {
      ++leftOut_;
      continue;
    }
    CheckDisplayName(*entity);
    if (list.Add(*entity)) ++count;
  }
  return count;
}
