#include "framework/hiddenobject/hud/sceneplaythrough.h"

#include <algorithm>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/navigationcomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/scenechecks.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texture.h"

namespace {

/// How many times the play may choose which lock to open first before it takes them in the order of the file. Each
/// choice plays the rest of the scene once more.
constexpr int kChoicesToTry = 64;

/// The objects that the player has to reach: those of the find list, the ways into groups, items, locks and the
/// pieces of mini-games.
bool MattersForReach(const mtCHOGEntity& entity) {
  return entity.GetComponent<mtCCollectionListComponent>() || entity.GetComponent<mtCSubSceneComponent>() ||
         entity.GetComponent<mtCInventoryComponent>() || entity.GetComponent<mtCLockComponent>() ||
         entity.FindComponent<mtIBoomerangComponent>();
}

/// What the play takes part in: what matters, whatever else a click takes away, such as an extra to find, and the
/// exits, which a player must reach to leave by them.
bool IsPlayed(const mtCHOGEntity& entity) {
  return MattersForReach(entity) || mtCScenePlaythrough::FindTakeable(entity) ||
         entity.GetComponent<mtCNavigationComponent>();
}

/// "TSK-chest, HOT-sign", each name once: scenery of one name ("leaf, 58 of them") is named by its count.
TString JoinNames(const std::vector<const mtCHOGEntity*>& entities) {
  std::vector<std::pair<TString, int>> counted;
  for (const mtCHOGEntity* entity : entities) {
    const TString name = GetEntityName(*entity);
    const auto same = std::ranges::find(counted, name, &std::pair<TString, int>::first);
    if (same == counted.end()) {
      counted.emplace_back(name, 1);
    } else {
      ++same->second;
    }
  }
  TString names;
  for (const auto& [name, count] : counted) {
    names += (names.IsEmpty() ? "" : ", ") + name;
    if (count > 1) names += TStringFormat::Format(" (%d of them)", count);
  }
  return names;
}

/// "once", "twice", "3 times".
TString CountOfTimes(int count) {
  if (count == 1) return "once";
  if (count == 2) return "twice";
  return TStringFormat::Format("%d times", count);
}

std::string ItemOf(const mtCHOGEntity& entity) {
  if (const auto* giver = entity.GetComponent<mtCInventoryComponent>()) return giver->GetItemName().Str();
  return {};
}

TString HitMaskFileOf(const mtCHOGEntity& entity) {
  const TString picture = mtCSpriteComponent::PictureFileOf(mtCEntityManager::Current()->GetSceneFolder(),
                                                            GetEntityName(entity), entity.Name().GetParameter("image"));
  return InsertBeforeExtension(picture, "_hit");
}

}  // namespace

const mtICollectableComponent* mtCScenePlaythrough::FindTakeable(const mtCHOGEntity& entity) {
  const auto* collectable = entity.FindComponent<mtICollectableComponent>();
  return collectable && collectable->IsTakenAway() ? collectable : nullptr;
}

void mtCScenePlaythrough::Play(const EntityGroups& groups, int act, std::function<bool(const mtCHOGEntity&)> isListed,
                               const mtCHOGEntity* openedFirst) {
  if (!SurveyHolds(groups, act)) {
    targets_.clear();
    shapes_.clear();
    covers_.clear();
    drawOrders_.clear();
    filledPictures_.clear();
    surveyed_ = DrawOrdersOf(groups);
  }
  act_ = act;
  isListed_ = std::move(isListed);
  order_.clear();
  given_.clear();
  now_ = {};
  mtCEntityManager& manager = *mtCEntityManager::Current();
  const mtCEntityGroup* shown = manager.GetCurrentGroup();
  now_.reachedGroups = {mtCEntityManager::kMainGroup, shown ? shown->GetId() : mtCEntityManager::kMainGroup};

  const auto countItem = [&](const TString& item) -> int& {
    const auto [entry, fresh] = now_.held.try_emplace(item.Str(), 0);
    if (fresh) given_[item.Str()] = entry->second = manager.GetInventory().CountItem(item);
    return entry->second;
  };
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      if (!IsEntityInPlay(*entity, act_) || !IsPlayed(*entity)) continue;
      if (const auto* lock = entity->GetComponent<mtCLockComponent>()) countItem(lock->GetItemName());
      const auto* collectable = entity->FindComponent<mtICollectableComponent>();
      const auto* piece = entity->FindComponent<mtIBoomerangComponent>();
      if (entity.get() == openedFirst) {
        if (const auto* lock = entity->GetComponent<mtCLockComponent>()) --countItem(lock->GetItemName());
        now_.had.insert(entity.get());
        continue;
      }
      if ((collectable && collectable->IsCollected()) || (piece && piece->IsSolved())) {
        now_.had.insert(entity.get());
        continue;
      }
      if (const auto* giver = entity->GetComponent<mtCInventoryComponent>()) {
        countItem(giver->GetItemName());
        ++given_[giver->GetItemName().Str()];
      }
      if (!targets_.contains(entity.get())) Survey(*group, *entity);
      order_.push_back(entity.get());
    }
  }

  outOfReach_.clear();
  for (const mtCHOGEntity* entity : order_) {
    if (!IsClickable(TargetOf(*entity))) outOfReach_.insert(entity);
  }
  int choicesLeft = kChoicesToTry;
  PlayOn(choicesLeft);
}

void mtCScenePlaythrough::PlayOn(int& choicesLeft) {
  // A group that holds only what can never be had counts as done, so that the way into it stops taking clicks. What
  // is not had in the groups reached is given up first, and the play goes on, as a way in that stops taking clicks
  // may uncover the door to another group; only once nothing more can be reached is the rest given up.
  for (;;) {
    while (PlayRound()) {
    }
    if (const std::vector<const mtCHOGEntity*> locks = FindLocksToChooseAmong(); !locks.empty()) {
      ChooseLock(locks, choicesLeft);
      return;
    }
    if (GiveUp(true)) continue;
    if (!GiveUp(false) || !PlayRound()) break;
  }
}

void mtCScenePlaythrough::ChooseLock(const std::vector<const mtCHOGEntity*>& locks, int& choicesLeft) {
  const Progress before = now_;
  Progress best;
  int bestCount = -1;
  for (const mtCHOGEntity* lock : locks) {
    // Once the bound is spent, the first lock is taken, and so on, as the file has them.
    if (bestCount >= 0 && choicesLeft <= 0) break;
    --choicesLeft;
    now_ = before;
    Open(*lock);
    PlayOn(choicesLeft);
    if (const int count = CountListedHad(); count > bestCount) {
      bestCount = count;
      best = std::move(now_);
    }
    if (best.givenUp.empty()) break;
  }
  now_ = std::move(best);
}

std::vector<const mtCHOGEntity*> mtCScenePlaythrough::FindLocksToChooseAmong() const {
  std::vector<const mtCHOGEntity*> locks;
  for (const mtCHOGEntity* entity : order_) {
    const auto* lock = entity->GetComponent<mtCLockComponent>();
    if (!lock || now_.had.contains(entity) || !now_.reachedGroups.contains(TargetOf(*entity).group->GetId()) ||
        !IsClickable(TargetOf(*entity))) {
      continue;
    }
    const auto held = now_.held.find(lock->GetItemName().Str());
    if (lock->GetItemName().HasText() && held != now_.held.end() && held->second > 0) locks.push_back(entity);
  }
  return locks;
}

bool mtCScenePlaythrough::HoldsEnoughFor(const std::string& item) const {
  const auto held = now_.held.find(item);
  const int holding = held == now_.held.end() ? 0 : held->second;
  const auto needs = std::ranges::count_if(order_, [&](const mtCHOGEntity* entity) {
    const auto* lock = entity->GetComponent<mtCLockComponent>();
    return lock && lock->GetItemName().Str() == item && !now_.had.contains(entity);
  });
  return holding >= needs;
}

void mtCScenePlaythrough::Open(const mtCHOGEntity& lock) {
  const std::string item = lock.GetComponent<mtCLockComponent>()->GetItemName().Str();
  --now_.held[item];
  now_.openedWith[item].push_back(&lock);
  now_.had.insert(&lock);
}

int mtCScenePlaythrough::CountListedHad() const {
  return static_cast<int>(
      std::ranges::count_if(now_.had, [this](const mtCHOGEntity* entity) { return isListed_(*entity); }));
}

bool mtCScenePlaythrough::GiveUp(bool reachedOnly) {
  bool gaveUp = false;
  for (const mtCHOGEntity* entity : order_) {
    if (now_.had.contains(entity) || !isListed_(*entity)) continue;
    if (reachedOnly && !now_.reachedGroups.contains(TargetOf(*entity).group->GetId())) continue;
    gaveUp |= now_.givenUp.insert(entity).second;
  }
  return gaveUp;
}

bool mtCScenePlaythrough::PlayRound() {
  bool changed = false;
  for (const mtCHOGEntity* entity : order_) {
    const Target& target = TargetOf(*entity);
    if (now_.had.contains(entity) || !now_.reachedGroups.contains(target.group->GetId()) || !IsClickable(target))
      continue;
    if (const auto* way = entity->GetComponent<mtCSubSceneComponent>()) {
      if (!IsDone(way->GetTargetGroup())) changed |= now_.reachedGroups.insert(way->GetTargetGroup()).second;
    } else if (const auto* lock = entity->GetComponent<mtCLockComponent>()) {
      now_.tried.insert(entity);
      const std::string item = lock->GetItemName().Str();
      // With fewer items than locks that need them, which lock comes first is the player's choice.
      if (item.empty() || now_.held[item] == 0 || !HoldsEnoughFor(item)) continue;
      Open(*entity);
      changed = true;
      continue;
    } else if (const std::string item = ItemOf(*entity); !item.empty()) {
      ++now_.held[item];
    }
    changed |= now_.had.insert(entity).second;
  }
  return changed;
}

bool mtCScenePlaythrough::IsClickable(const Target& target) const {
  if (target.fixed != Fixed::kNone) return false;
  if (target.open) return true;
  return std::ranges::any_of(target.coverings, [this](const std::vector<const mtCHOGEntity*>& covers) {
    return std::ranges::none_of(covers, [this](const mtCHOGEntity* cover) { return IsPresent(*cover); });
  });
}

bool mtCScenePlaythrough::IsPresent(const mtCHOGEntity& cover) const {
  if (const auto* way = cover.GetComponent<mtCSubSceneComponent>()) {
    // A way in takes no clicks once its group is done.
    const int inside = way->GetTargetGroup();
    return inside == mtCEntityManager::kMainGroup || !IsDone(inside);
  }
  return !FindTakeable(cover) || !now_.had.contains(&cover);
}

bool mtCScenePlaythrough::TakesClicks(const mtCHOGEntity& cover) const {
  return cover.FindComponent<mtIMouseOverComponent>() && IsPresent(cover);
}

bool mtCScenePlaythrough::IsDone(int groupId) const {
  if (groupId == mtCEntityManager::kMainGroup) return true;
  return !mtCEntityManager::Current()->HasLeftIn(groupId, act_, [this](const mtCHOGEntity& entity) {
    return isListed_(entity) && targets_.contains(&entity) && !now_.had.contains(&entity) &&
           !now_.givenUp.contains(&entity);
  });
}

bool mtCScenePlaythrough::IsNeverHad(const mtCHOGEntity& entity) const {
  return targets_.contains(&entity) && MattersForReach(entity) && !now_.had.contains(&entity);
}

std::vector<const mtCHOGEntity*> mtCScenePlaythrough::FindCovers(const Target& target) const {
  std::vector<const mtCHOGEntity*> fewest = target.lasting;
  for (const auto& covers : target.coverings) {
    std::vector<const mtCHOGEntity*> present;
    for (const mtCHOGEntity* cover : covers) {
      if (IsPresent(*cover)) present.push_back(cover);
    }
    if (fewest.empty() || present.size() < fewest.size()) fewest = std::move(present);
  }
  return fewest;
}

TString mtCScenePlaythrough::DescribeTakers(const TString& item) const {
  const auto opened = now_.openedWith.find(item.Str());
  if (opened == now_.openedWith.end()) return "the player uses them elsewhere";
  return JoinNames(opened->second) + (opened->second.size() == 1 ? " before it takes it" : " before it take them");
}

const mtCHOGEntity* mtCScenePlaythrough::FindGiver(const TString& item) const {
  for (const mtCHOGEntity* entity : order_) {
    if (ItemOf(*entity) == item.Str() && !now_.had.contains(entity)) return entity;
  }
  return nullptr;
}

std::string mtCScenePlaythrough::Explain(const mtCHOGEntity& entity, std::set<const mtCHOGEntity*>& chain) const {
  chain.insert(&entity);
  const Target& target = TargetOf(entity);
  switch (target.fixed) {
    case Fixed::kNoPicture:
    case Fixed::kTransparent:
    case Fixed::kMaskUnreadable:
    case Fixed::kMaskTransparent: return "cannot be clicked, as " + DescribeAsClause(entity);
    case Fixed::kOffScreen:
    case Fixed::kUnderHud: return "lies wholly " + target.hudParts;
    case Fixed::kNone: break;
  }
  if (!now_.reachedGroups.contains(target.group->GetId())) return ExplainGroup(target, chain);
  if (now_.tried.contains(&entity)) return ExplainLock(entity, chain);
  return ExplainCovers(target, chain);
}

std::string mtCScenePlaythrough::ExplainLock(const mtCHOGEntity& lock, std::set<const mtCHOGEntity*>& chain) const {
  const TString item = lock.GetComponent<mtCLockComponent>()->GetItemName();
  if (item.IsEmpty()) return "names no item= that opens it";
  if (const mtCHOGEntity* giver = FindGiver(item)) {
    std::string words = TStringFormat::Format("needs the item %s of %s", item, GetEntityName(*giver)).Str();
    if (!chain.contains(giver)) words += ", which " + Explain(*giver, chain);
    return words;
  }
  const auto given = given_.find(item.Str());
  if (given == given_.end() || given->second == 0) {
    return TStringFormat::Format("needs the item %s, which no object of the scene gives", item).Str();
  }
  return TStringFormat::Format("needs the item %s, which the player can have only %s, and %s", item,
                               CountOfTimes(given->second), DescribeTakers(item))
      .Str();
}

std::string mtCScenePlaythrough::ExplainGroup(const Target& target, std::set<const mtCHOGEntity*>& chain) const {
  const int id = target.group->GetId();
  for (const mtCHOGEntity* entity : order_) {
    const auto* way = entity->GetComponent<mtCSubSceneComponent>();
    if (!way || way->GetTargetGroup() != id || entity->Name().GetGroupId() == id || now_.had.contains(entity) ||
        chain.contains(entity)) {
      continue;
    }
    return TStringFormat::Format("lies in group %d, to which %s leads, which ", id, GetEntityName(*entity)).Str() +
           Explain(*entity, chain);
  }
  return TStringFormat::Format("lies in group %d, to which no SUB- object that can be clicked leads", id).Str();
}

std::string mtCScenePlaythrough::ExplainCovers(const Target& target, std::set<const mtCHOGEntity*>& chain) const {
  std::vector<const mtCHOGEntity*> under;
  std::vector<const mtCHOGEntity*> behind;
  for (const mtCHOGEntity* cover : FindCovers(target)) {
    (TakesClicks(*cover) ? under : behind).push_back(cover);
  }
  std::string words = "lies wholly";
  if (!under.empty()) words += " under " + JoinNames(under).Str();
  if (!behind.empty()) words += (under.empty() ? " behind " : " and behind ") + JoinNames(behind).Str();
  if (!behind.empty()) words += behind.size() == 1 ? ", a picture that hides it" : ", pictures that hide it";
  for (const mtCHOGEntity* cover : under) {
    if (IsNeverHad(*cover) && !chain.contains(cover)) return words + ", which " + Explain(*cover, chain);
  }
  return words;
}

std::string mtCScenePlaythrough::DescribeAsClause(const mtCHOGEntity& entity) const {
  switch (TargetOf(entity).fixed) {
    case Fixed::kNoPicture: return "its picture is missing or cannot be read";
    case Fixed::kTransparent: return "every pixel of its picture is transparent";
    case Fixed::kMaskUnreadable: return "its hit mask cannot be read as a picture";
    case Fixed::kMaskTransparent: return "no pixel of its hit mask is opaque";
    default: break;
  }
  std::set<const mtCHOGEntity*> chain;
  return "it " + Explain(entity, chain);
}

TString mtCScenePlaythrough::DescribeLeftOut(const mtCHOGEntity& entity) const {
  const Target& target = TargetOf(entity);
  const TString name = GetEntityName(entity);
  const mtPoint centre = GetEntityPosition(entity);
  switch (target.fixed) {
    case Fixed::kNoPicture: return {};
    case Fixed::kTransparent:
      return TStringFormat::Format("every pixel of the picture of %s is transparent, so it is left off the find list",
                                   name);
    case Fixed::kMaskUnreadable:
      return TStringFormat::Format(
          "%s, the hit mask of %s, cannot be read as a picture, so no click finds it and it is left off the find list",
          HitMaskFileOf(entity), name);
    case Fixed::kMaskTransparent:
      return TStringFormat::Format(
          "no pixel of %s, the hit mask of %s, is opaque, so no click finds it and it is left off the find list",
          HitMaskFileOf(entity), name);
    case Fixed::kOffScreen:
      return TStringFormat::Format("%s lies wholly off the screen, at (%d, %d), so it is left off the find list", name,
                                   centre.x, centre.y);
    case Fixed::kUnderHud:
      return TStringFormat::Format(
          "%s lies wholly %s, at (%d, %d), so no click finds it and it is left off the find list", name,
          TString(target.hudParts), centre.x, centre.y);
    case Fixed::kNone: break;
  }
  std::set<const mtCHOGEntity*> chain = {&entity};
  if (!now_.reachedGroups.contains(target.group->GetId())) {
    return TStringFormat::Format("%s is left off the find list: it %s", name, TString(ExplainGroup(target, chain)));
  }
  if (!now_.tried.contains(&entity)) {
    const std::vector<const mtCHOGEntity*> covers = FindCovers(target);
    const bool unseen = std::ranges::any_of(covers, [this](const mtCHOGEntity* cover) { return !TakesClicks(*cover); });
    if (unseen) {
      return TStringFormat::Format("%s is left off the find list: it %s, so it cannot be seen", name,
                                   TString(ExplainCovers(target, chain)));
    }
    const TString sentence = TStringFormat::Format(
        "%s lies wholly under %s, at (%d, %d), so no click finds it and it is left off the find list", name,
        JoinNames(covers), centre.x, centre.y);
    const auto blocker = std::ranges::find_if(covers, [this](const mtCHOGEntity* cover) { return IsNeverHad(*cover); });
    if (blocker == covers.end()) return sentence;
    chain.insert(*blocker);
    return sentence + ": " + GetEntityName(**blocker) + " " + TString(Explain(**blocker, chain));
  }

  const TString item = entity.GetComponent<mtCLockComponent>()->GetItemName();
  if (item.IsEmpty())
    return TStringFormat::Format("%s names no item= that opens it, so it is left off the find list", name);
  if (const mtCHOGEntity* giver = FindGiver(item)) {
    const std::string why =
        TargetOf(*giver).fixed == Fixed::kNone ? "it " + Explain(*giver, chain) : DescribeAsClause(*giver);
    return TStringFormat::Format(
        "%s is left off the find list as well: the item %s that opens it cannot be found, as %s", name, item,
        TString(why));
  }
  const auto given = given_.find(item.Str());
  if (given == given_.end() || given->second == 0) {
    return TStringFormat::Format("%s is left off the find list: no object of the scene gives the item %s that opens it",
                                 name, item);
  }
  return TStringFormat::Format(
      "%s is left off the find list: the player can have the item %s that opens it only %s, "
      "and %s",
      name, item, CountOfTimes(given->second), DescribeTakers(item));
}
