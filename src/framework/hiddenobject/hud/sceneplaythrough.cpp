#include "framework/hiddenobject/hud/sceneplaythrough.h"

#include <algorithm>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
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

/// The pointer is tried every few pixels of an object, as a player would try it, and beside every edge of the shapes
/// above it, where a strip of it may show.
constexpr int kGridStep = 4;
/// How many times the play may choose which lock to open first before it takes them in the order of the file. Each
/// choice plays the rest of the scene once more.
constexpr int kChoicesToTry = 64;

bool TakesPart(const mtCHOGEntity& entity, int act) {
  return !entity.Name().HasFlag(mtCNameComponent::kConcealed) && IsEntityInAct(entity, act);
}

/// The objects that the player has to reach: those of the find list, the ways into groups, items, locks and the
/// pieces of mini-games.
bool MattersForReach(const mtCHOGEntity& entity) {
  return entity.GetComponent<mtCCollectionListComponent>() || entity.GetComponent<mtCSubSceneComponent>() ||
         entity.GetComponent<mtCInventoryComponent>() || entity.GetComponent<mtCLockComponent>() ||
         entity.FindComponent<mtIBoomerangComponent>();
}

/// A collectable that leaves the scene when it is taken, and so uncovers what lies under it.
const mtICollectableComponent* FindTakeable(const mtCHOGEntity& entity) {
  const auto* collectable = entity.FindComponent<mtICollectableComponent>();
  return collectable && collectable->IsTakenAway() ? collectable : nullptr;
}

/// What the play takes part in: what matters, and whatever else a click takes away, such as an extra to find.
bool IsPlayed(const mtCHOGEntity& entity) { return MattersForReach(entity) || FindTakeable(entity); }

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

/// Whether the entity keeps the pointer, or the eye, from what is drawn under it: a picture that takes no clicks
/// hides what lies behind it, and so does an object that answers the pointer, unless it is a tutorial's (which never
/// does) or a piece of a puzzle (which moves, turns or hides as the puzzle is played).
bool MayCover(const mtCHOGEntity& entity) {
  if (entity.GetComponent<mtCTutorialComponent>() || entity.FindComponent<mtIBoomerangComponent>()) return false;
  const auto* takeable = FindTakeable(entity);
  return !(takeable && takeable->IsCollected());
}

/// Whether the play may take the cover out of the pointer's way: a thing taken, a lock opened, or a way in whose group
/// is done.
bool MayGoAway(const mtCHOGEntity& cover) {
  const auto* way = cover.GetComponent<mtCSubSceneComponent>();
  return FindTakeable(cover) || (way && way->GetTargetGroup() != mtCEntityManager::kMainGroup);
}

/// Whether the cover is drawn at the point: a shape that takes clicks as the pointer's rule finds it, whatever the
/// state of the play, and a picture that takes none where the eye cannot see through it.
bool CoversPoint(const mtCHOGEntity& cover, const mtPoint& point) {
  const auto& sprite = cover.Sprite().GetSprite();
  const auto* target = cover.FindComponent<mtIMouseOverComponent>();
  if (!target) return sprite->HitTest(point, kOpaqueToTheEye);
  if (cover.FindComponent<mtICollectableComponent>() || cover.GetComponent<mtCSubSceneComponent>()) {
    return sprite->HitTestPoint(point, kAnyOpaquePixel);
  }
  return target->HitTest(point);
}

/// Whether the cover keeps the point from the player whatever the play does. A way in whose group is done lets clicks
/// through, but it is still drawn, and what it hides from the eye stays hidden.
bool CoversPointForGood(const mtCHOGEntity& cover, const mtPoint& point) {
  if (!MayGoAway(cover)) return CoversPoint(cover, point);
  return cover.GetComponent<mtCSubSceneComponent>() && cover.Sprite().GetSprite()->HitTest(point, kOpaqueToTheEye);
}

bool Contains(const ScreenBounds& bounds, const mtPoint& point) {
  return point.x >= bounds.topLeft.x && point.x < bounds.bottomRight.x && point.y >= bounds.topLeft.y &&
         point.y < bounds.bottomRight.y;
}

bool Overlap(const ScreenBounds& a, const ScreenBounds& b) {
  return a.topLeft.x < b.bottomRight.x && b.topLeft.x < a.bottomRight.x && a.topLeft.y < b.bottomRight.y &&
         b.topLeft.y < a.bottomRight.y;
}

/// Takes the rectangle out of each of `parts`, which stay apart. True when that took anything away.
bool Subtract(std::vector<ScreenBounds>& parts, const ScreenBounds& hole) {
  std::vector<ScreenBounds> left;
  bool took = false;
  for (const ScreenBounds& part : parts) {
    if (!Overlap(part, hole)) {
      left.push_back(part);
      continue;
    }
    took = true;
    const int top = std::max(part.topLeft.y, hole.topLeft.y);
    const int bottom = std::min(part.bottomRight.y, hole.bottomRight.y);
    if (part.topLeft.y < top) left.push_back({part.topLeft, {part.bottomRight.x, top}});
    if (bottom < part.bottomRight.y) left.push_back({{part.topLeft.x, bottom}, part.bottomRight});
    if (part.topLeft.x < hole.topLeft.x) left.push_back({{part.topLeft.x, top}, {hole.topLeft.x, bottom}});
    if (hole.bottomRight.x < part.bottomRight.x)
      left.push_back({{hole.bottomRight.x, top}, {part.bottomRight.x, bottom}});
  }
  parts = std::move(left);
  return took;
}

/// Whether every pixel of the picture is opaque to the eye, or, where `byEye` is false, takes the pointer. Scenery
/// repeats its pictures, so each is looked at once; `known` holds the answers so far.
bool IsFilled(const std::shared_ptr<mtITexture>& picture, bool byEye, FilledPictures& known) {
  const auto [entry, fresh] = known.try_emplace({picture.get(), byEye}, true);
  if (!fresh) return entry->second;
  for (int y = 0; y < picture->GetHeight() && entry->second; ++y) {
    for (int x = 0; x < picture->GetWidth(); ++x) {
      if (byEye ? picture->GetAlpha(x, y) < kOpaqueToTheEye : picture->HitTest(x, y) < kAnyOpaquePixel) {
        entry->second = false;
        break;
      }
    }
  }
  return entry->second;
}

/// Whether `covers` holds at every point of the rectangle, which the cover's picture fills, or its hit mask where
/// `byEye` is false. A turned picture leaves the corners of its rectangle bare.
bool FillsRectangle(const mtCHOGEntity& cover, const ScreenBounds& bounds, bool byEye,
                    bool (*covers)(const mtCHOGEntity&, const mtPoint&), FilledPictures& known) {
  if (bounds.bottomRight.x <= bounds.topLeft.x || bounds.bottomRight.y <= bounds.topLeft.y) return false;
  const auto& sprite = cover.Sprite().GetSprite();
  const std::shared_ptr<mtITexture>& picture = byEye ? sprite->GetTexture() : sprite->GetClickableTexture();
  if (!picture || picture->GetWidth() != sprite->GetClickableTexture()->GetWidth() ||
      picture->GetHeight() != sprite->GetClickableTexture()->GetHeight()) {
    return false;
  }
  const mtPoint last = bounds.bottomRight - mtPoint(1, 1);
  for (const mtPoint& corner :
       {bounds.topLeft, last, mtPoint(bounds.topLeft.x, last.y), mtPoint(last.x, bounds.topLeft.y)}) {
    if (!covers(cover, corner)) return false;
  }
  return IsFilled(picture, byEye, known);
}

/// The coordinates from `low` up to `high` at which to try: every step, the last, and those on both sides of every
/// edge.
std::vector<int> Lines(int low, int high, int step, const std::vector<int>& edges) {
  std::vector<int> lines;
  for (int at = low; at < high; at += step) lines.push_back(at);
  if (high > low) lines.push_back(high - 1);
  for (const int edge : edges) {
    for (const int at : {edge - 1, edge}) {
      if (at >= low && at < high) lines.push_back(at);
    }
  }
  std::ranges::sort(lines);
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

/// Whether the sprite answers the pointer at any point of its rectangle, on a grid of that step.
bool AnswersAnywhere(const mtISprite& sprite, const ScreenBounds& bounds, int step) {
  for (const int y : Lines(bounds.topLeft.y, bounds.bottomRight.y, step, {})) {
    for (const int x : Lines(bounds.topLeft.x, bounds.bottomRight.x, step, {})) {
      if (sprite.HitTestPoint({x, y}, kAnyOpaquePixel)) return true;
    }
  }
  return false;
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

void mtCScenePlaythrough::Play(const EntityGroups& groups, int act, std::function<bool(const mtCHOGEntity&)> isListed,
                               const mtCHOGEntity* openedFirst) {
  act_ = act;
  isListed_ = std::move(isListed);
  targets_.clear();
  shapes_.clear();
  covers_.clear();
  drawOrders_.clear();
  filledPictures_.clear();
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
      if (!TakesPart(*entity, act_) || !IsPlayed(*entity)) continue;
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
      Survey(*group, *entity);
      order_.push_back(entity.get());
    }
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

void mtCScenePlaythrough::Survey(const mtCEntityGroup& group, const mtCHOGEntity& entity) {
  Target& target = targets_[&entity];
  target.group = &group;
  const auto* component = entity.GetComponent<mtCSpriteComponent>();
  const auto* pointer = entity.FindComponent<mtIMouseOverComponent>();
  // Without a sprite component it shows something else, and without a pointer's component it answers no click.
  if (!component || !pointer) {
    target.open = true;
    return;
  }
  const auto& sprite = component->GetSprite();
  if (!sprite) {
    target.fixed = Fixed::kNoPicture;
    return;
  }
  if (IsWhollyTransparent(sprite->GetTexture())) {
    target.fixed = Fixed::kTransparent;
    return;
  }
  if (const auto& mask = sprite->GetClickableTexture(); mask != sprite->GetTexture()) {
    // A mask that could not be read has no pixels at all, let alone opaque ones.
    if (mask->GetWidth() == 0 || mask->GetHeight() == 0) {
      target.fixed = Fixed::kMaskUnreadable;
      return;
    }
    if (IsWhollyTransparent(mask)) {
      target.fixed = Fixed::kMaskTransparent;
      return;
    }
  }

  const ScreenBounds bounds = sprite->GetScreenBounds();
  std::vector<const mtCHOGEntity*> above;
  const std::vector<const mtCHOGEntity*>& drawn = CoversIn(group);
  const auto drawOrderOf = [this](const mtCHOGEntity* other) { return drawOrders_.at(other); };
  for (auto cover = std::ranges::upper_bound(drawn, drawOrderOf(&entity), {}, drawOrderOf); cover != drawn.end();
       ++cover) {
    if (Overlap(bounds, ShapeOf(**cover).bounds)) above.push_back(*cover);
  }

  // What a shape that never goes away hides as a whole is taken off by rectangles; the rest is tried by points.
  std::vector<ScreenBounds> rest = {bounds};
  std::vector<const mtCHOGEntity*> blockers;
  std::vector<const mtCHOGEntity*> shaped;
  for (const mtCHOGEntity* cover : above) {
    const CoverShape& shape = ShapeOf(*cover);
    if (!shape.solid) {
      shaped.push_back(cover);
    } else if (Subtract(rest, shape.bounds)) {
      blockers.push_back(cover);
    }
  }

  const mtPoint screen = gDisplayController->GetSceneSize();
  const ScreenBounds shown = {{-(screen.x / 2), -(screen.y / 2)}, {(screen.x + 1) / 2, (screen.y + 1) / 2}};
  std::vector<ScreenBounds> offScreenParts = rest;
  Subtract(offScreenParts, shown);
  std::erase_if(rest, [&shown](ScreenBounds& part) {
    part = {{std::max(part.topLeft.x, shown.topLeft.x), std::max(part.topLeft.y, shown.topLeft.y)},
            {std::min(part.bottomRight.x, shown.bottomRight.x), std::min(part.bottomRight.y, shown.bottomRight.y)}};
    return part.topLeft.x >= part.bottomRight.x || part.topLeft.y >= part.bottomRight.y;
  });
  const TString hud = GetSceneHudLayout(mtCEntityManager::Current()->GetSceneTable());
  // Most objects show somewhere clear of every shape: that is looked for first, with no shape to try.
  std::vector<ScreenBounds> bare = rest;
  for (const mtCHOGEntity* cover : shaped) Subtract(bare, ShapeOf(*cover).bounds);
  for (const ScreenBounds& part : bare) {
    for (const int y : Lines(part.topLeft.y, part.bottomRight.y, kGridStep, {})) {
      for (const int x : Lines(part.topLeft.x, part.bottomRight.x, kGridStep, {})) {
        if (!FindHudPartAt(hud, {x, y}) && sprite->HitTestPoint({x, y}, kAnyOpaquePixel)) {
          target.open = true;
          return;
        }
      }
    }
  }
  bool answers = false;
  std::vector<std::string> hudParts;
  // A shape too thin for the grid is tried at every pixel.
  for (const int step : {kGridStep, 1}) {
    for (const ScreenBounds& part : rest) {
      std::vector<const mtCHOGEntity*> near;
      std::vector<int> columns = {-screen.x / 2, (screen.x + 1) / 2};
      std::vector<int> rows = {-screen.y / 2, (screen.y + 1) / 2};
      for (const mtCHOGEntity* cover : shaped) {
        const ScreenBounds& edges = ShapeOf(*cover).bounds;
        if (!Overlap(part, edges)) continue;
        near.push_back(cover);
        columns.insert(columns.end(), {edges.topLeft.x, edges.bottomRight.x});
        rows.insert(rows.end(), {edges.topLeft.y, edges.bottomRight.y});
      }
      const auto reaches = [this](const mtCHOGEntity* cover, const mtPoint& point) {
        return Contains(ShapeOf(*cover).bounds, point);
      };
      for (const int y : Lines(part.topLeft.y, part.bottomRight.y, step, rows)) {
        for (const int x : Lines(part.topLeft.x, part.bottomRight.x, step, columns)) {
          const mtPoint point(x, y);
          if (!sprite->HitTestPoint(point, kAnyOpaquePixel)) continue;
          answers = true;
          if (const char* hudPart = FindHudPartAt(hud, point)) {
            if (std::ranges::find(hudParts, hudPart) == hudParts.end()) hudParts.emplace_back(hudPart);
            continue;
          }
          // A point under what never goes away is of no use, whatever else covers it.
          if (const auto cover = std::ranges::find_if(near,
                                                      [&](const mtCHOGEntity* cover) {
                                                        return ShapeOf(*cover).lasts && reaches(cover, point) &&
                                                               CoversPointForGood(*cover, point);
                                                      });
              cover != near.end()) {
            if (std::ranges::find(blockers, *cover) == blockers.end()) blockers.push_back(*cover);
            continue;
          }
          std::vector<const mtCHOGEntity*> covers;
          for (const mtCHOGEntity* cover : near) {
            const CoverShape& shape = ShapeOf(*cover);
            if (shape.mayGoAway && reaches(cover, point) && CoversPoint(*cover, point)) {
              covers.push_back(cover);
            }
          }
          if (covers.empty()) {
            target.open = true;
            target.coverings.clear();
            return;
          }
          target.coverings.insert(std::move(covers));
        }
      }
    }
    // Where shapes hide it as a whole, it answers the pointer all the same.
    if (!answers) answers = AnswersAnywhere(*sprite, bounds, step);
    if (answers) break;
  }
  // An object that answers the pointer nowhere, as it is done with, is kept from nothing.
  if (!answers) target.open = true;
  if (target.open) return;
  // What never goes away covers it wherever nothing else does.
  target.lasting = std::move(blockers);
  if (!target.coverings.empty() || !target.lasting.empty()) return;
  const bool offScreen = std::ranges::any_of(offScreenParts, [&sprite](const ScreenBounds& part) {
    return AnswersAnywhere(*sprite, part, kGridStep) || AnswersAnywhere(*sprite, part, 1);
  });
  for (const std::string& part : hudParts) target.hudParts += (target.hudParts.empty() ? "under " : ", ") + part;
  if (offScreen) target.hudParts += target.hudParts.empty() ? "off the screen" : " or off the screen";
  target.fixed = hudParts.empty() ? Fixed::kOffScreen : Fixed::kUnderHud;
}

const std::vector<const mtCHOGEntity*>& mtCScenePlaythrough::CoversIn(const mtCEntityGroup& group) {
  const auto [entry, fresh] = covers_.try_emplace(group.GetId());
  if (!fresh) return entry->second;
  int order = 0;
  group.ForEach([&](mtCHOGEntity& other) {
    drawOrders_[&other] = order++;
    const auto& picture = other.Sprite().GetSprite();
    // The game hides what takes no part in the act.
    if (picture && picture->GetTexture() && TakesPart(other, act_) && MayCover(other)) entry->second.push_back(&other);
  });
  return entry->second;
}

const mtCScenePlaythrough::CoverShape& mtCScenePlaythrough::ShapeOf(const mtCHOGEntity& cover) {
  const auto [entry, fresh] = shapes_.try_emplace(&cover);
  CoverShape& shape = entry->second;
  if (!fresh) return shape;
  shape.bounds = cover.Sprite().GetSprite()->GetScreenBounds();
  shape.mayGoAway = MayGoAway(cover);
  shape.lasts = !shape.mayGoAway || cover.GetComponent<mtCSubSceneComponent>();
  // What the play may take away is tried point by point; only what may stay is worth a look at every pixel.
  if (shape.lasts) {
    const bool byEye = shape.mayGoAway || !cover.FindComponent<mtIMouseOverComponent>();
    shape.solid =
        FillsRectangle(cover, shape.bounds, byEye, shape.mayGoAway ? CoversPointForGood : CoversPoint, filledPictures_);
  }
  return shape;
}

bool mtCScenePlaythrough::TakesAClickNow(const mtCHOGEntity& entity) {
  mtCEntityManager& manager = *mtCEntityManager::Current();
  const mtCEntityGroup* group = manager.GetCurrentGroup();
  const auto& sprite = entity.Sprite().GetSprite();
  if (!group || entity.Name().GetGroupId() != group->GetId() || !sprite) return false;
  if (const auto* lock = entity.GetComponent<mtCLockComponent>();
      lock && !manager.GetInventory().HasItem(lock->GetItemName())) {
    return false;
  }
  const mtPoint screen = gDisplayController->GetSceneSize();
  const TString hud = GetSceneHudLayout(manager.GetSceneTable());
  const ScreenBounds bounds = sprite->GetScreenBounds();
  for (const int step : {kGridStep, 1}) {
    for (const int y : Lines(bounds.topLeft.y, bounds.bottomRight.y, step, {})) {
      for (const int x : Lines(bounds.topLeft.x, bounds.bottomRight.x, step, {})) {
        const mtPoint point(x, y);
        if (2 * int64_t{x} < -screen.x || 2 * int64_t{x} >= screen.x || 2 * int64_t{y} < -screen.y ||
            2 * int64_t{y} >= screen.y || FindHudPartAt(hud, point)) {
          continue;
        }
        if (mtCEntityManager::GetEntityAt(*group, point) == &entity) return true;
      }
    }
  }
  return false;
}

bool mtCScenePlaythrough::PlayRound() {
  bool changed = false;
  for (const mtCHOGEntity* entity : order_) {
    const Target& target = TargetOf(*entity);
    if (now_.had.contains(entity) || !now_.reachedGroups.contains(target.group->GetId()) || !IsClickable(target))
      continue;
    if (const auto* way = entity->GetComponent<mtCSubSceneComponent>()) {
      std::set<int> seen;
      if (!IsDone(way->GetTargetGroup(), seen)) changed |= now_.reachedGroups.insert(way->GetTargetGroup()).second;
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
    std::set<int> seen;
    return inside == mtCEntityManager::kMainGroup || !IsDone(inside, seen);
  }
  return !FindTakeable(cover) || !now_.had.contains(&cover);
}

bool mtCScenePlaythrough::TakesClicks(const mtCHOGEntity& cover) const {
  return cover.FindComponent<mtIMouseOverComponent>() && IsPresent(cover);
}

bool mtCScenePlaythrough::IsDone(int groupId, std::set<int>& seen) const {
  if (groupId == mtCEntityManager::kMainGroup || !seen.insert(groupId).second) return true;
  const mtCEntityGroup* group = mtCEntityManager::Current()->FindGroup(groupId);
  if (!group) return true;
  return !group->FindFirst([&](mtCHOGEntity& entity) {
    if (!TakesPart(entity, act_)) return false;
    if (const auto* way = entity.GetComponent<mtCSubSceneComponent>()) return !IsDone(way->GetTargetGroup(), seen);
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
