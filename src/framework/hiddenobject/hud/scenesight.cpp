// The scene check's survey: where the eye and the pointer reach each object of a scene, which the play then asks.

#include "framework/hiddenobject/hud/sceneplaythrough.h"

#include <algorithm>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/scenechecks.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texture.h"

namespace {

/// The pointer is tried every few pixels of an object, as a player would try it, and beside every edge of the shapes
/// above it, where a strip of it may show.
constexpr int kGridStep = 4;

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
  const auto* takeable = mtCScenePlaythrough::FindTakeable(entity);
  return !(takeable && takeable->IsCollected());
}

/// Whether the play may take the cover out of the pointer's way: a thing taken, a lock opened, or a way in whose group
/// is done.
bool MayGoAway(const mtCHOGEntity& cover) {
  const auto* way = cover.GetComponent<mtCSubSceneComponent>();
  return mtCScenePlaythrough::FindTakeable(cover) || (way && way->GetTargetGroup() != mtCEntityManager::kMainGroup);
}

/// Whether the cover is drawn at the point: a shape that takes clicks as the pointer's rule finds it, whatever the
/// state of the play, and a picture that takes none where the eye cannot see through it.
bool CoversPoint(const mtCHOGEntity& cover, const mtPoint& point) {
  const auto& sprite = cover.Sprite().GetSprite();
  const auto* target = cover.FindComponent<mtIMouseOverComponent>();
  if (!target) return sprite->HitTest(point, kOpaqueToTheEye);
  if (cover.FindComponent<mtICollectableComponent>() || cover.GetComponent<mtCSubSceneComponent>()) {
    return target->IsOnShape(point);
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

/// Cuts the parts down to the screen of that size, centred on the origin, and gives what lay outside it.
std::vector<ScreenBounds> KeepOnScreen(std::vector<ScreenBounds>& parts, const mtPoint& screen) {
  const ScreenBounds shown = {{-(screen.x / 2), -(screen.y / 2)}, {(screen.x + 1) / 2, (screen.y + 1) / 2}};
  std::vector<ScreenBounds> offScreen = parts;
  Subtract(offScreen, shown);
  std::erase_if(parts, [&shown](ScreenBounds& part) {
    part = {{std::max(part.topLeft.x, shown.topLeft.x), std::max(part.topLeft.y, shown.topLeft.y)},
            {std::min(part.bottomRight.x, shown.bottomRight.x), std::min(part.bottomRight.y, shown.bottomRight.y)}};
    return part.topLeft.x >= part.bottomRight.x || part.topLeft.y >= part.bottomRight.y;
  });
  return offScreen;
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

/// Whether the shape answers the pointer at any point of the rectangle, on a grid of that step.
bool AnswersAnywhere(const mtIMouseOverComponent& shape, const ScreenBounds& bounds, int step) {
  for (const int y : Lines(bounds.topLeft.y, bounds.bottomRight.y, step, {})) {
    for (const int x : Lines(bounds.topLeft.x, bounds.bottomRight.x, step, {})) {
      if (shape.IsOnShape({x, y})) return true;
    }
  }
  return false;
}

}  // namespace

mtCScenePlaythrough::DrawOrders mtCScenePlaythrough::DrawOrdersOf(const EntityGroups& groups) {
  DrawOrders orders;
  for (const auto& group : groups) {
    auto& order = orders.emplace_back(group.get(), 0).second;
    const mtISpriteBase* root = group->GetRootSprite().get();
    group->ForEach([&order, root](const mtCHOGEntity& entity) {
      Placing placing;
      const auto* component = entity.GetComponent<mtCSpriteComponent>();
      if (const auto& sprite = component ? component->GetSprite() : nullptr) {
        for (const mtISpriteBase* level = sprite.get(); level && level != root; level = level->GetParent()) {
          placing.levels.emplace_back(level->GetPosition(), level->GetScale(), level->IsVisible());
        }
        placing.picture = sprite->GetTexture().get();
        placing.mask = sprite->GetClickableTexture().get();
      }
      order.emplace_back(&entity, std::move(placing));
    });
  }
  return orders;
}

bool mtCScenePlaythrough::SurveyHolds(const EntityGroups& groups, int act) const {
  // An entity added, taken out, drawn in another place or with another picture changes what covers what. A thing
  // taken away covers nothing, and the play has it: its flight to the list or the bag changes nothing.
  const auto drawnAlike = [](const auto& now, const auto& then) {
    if (now.first != then.first) return false;
    const auto* taken = FindTakeable(*now.first);
    return (taken && taken->IsCollected()) || now.second == then.second;
  };
  const DrawOrders orders = DrawOrdersOf(groups);
  return act == act_ && std::ranges::equal(orders, surveyed_, [&drawnAlike](const auto& now, const auto& then) {
           return now.first == then.first && std::ranges::equal(now.second, then.second, drawnAlike);
         });
}

void mtCScenePlaythrough::Survey(const mtCEntityGroup& group, const mtCHOGEntity& entity) {
  Target& target = targets_[&entity] = {.group = &group};
  if (SettlesByItsPicture(target, entity)) return;
  const auto* pointer = entity.FindComponent<mtIMouseOverComponent>();
  const ScreenBounds bounds = entity.GetComponent<mtCSpriteComponent>()->GetSprite()->GetScreenBounds();
  Shelter shelter = FindShelter(group, entity, bounds);
  const mtPoint screen = gDisplayController->GetSceneSize();
  const std::vector<ScreenBounds> offScreenParts = KeepOnScreen(shelter.rest, screen);
  const TString hud = GetSceneHudLayout(mtCEntityManager::Current()->GetSceneTable());
  // Most objects show somewhere clear of every shape: that is looked for first, with no shape to try.
  if (ShowsClearOfShapes(*pointer, shelter, hud) || !TryPoints(target, *pointer, bounds, shelter, hud, screen)) {
    // An object that answers the pointer nowhere, as it is done with, is kept from nothing.
    target.open = true;
  }
  if (target.open) return;
  // What never goes away covers it wherever nothing else does.
  target.lasting = std::move(shelter.blockers);
  if (!target.coverings.empty() || !target.lasting.empty()) return;
  const bool offScreen = std::ranges::any_of(offScreenParts, [pointer](const ScreenBounds& part) {
    return AnswersAnywhere(*pointer, part, kGridStep) || AnswersAnywhere(*pointer, part, 1);
  });
  for (const std::string& part : shelter.hudParts) {
    target.hudParts += (target.hudParts.empty() ? "under " : ", ") + part;
  }
  if (offScreen) target.hudParts += target.hudParts.empty() ? "off the screen" : " or off the screen";
  target.fixed = shelter.hudParts.empty() ? Fixed::kOffScreen : Fixed::kUnderHud;
}

bool mtCScenePlaythrough::SettlesByItsPicture(Target& target, const mtCHOGEntity& entity) {
  const auto* component = entity.GetComponent<mtCSpriteComponent>();
  // Without a sprite component it shows something else, and without a pointer's component it answers no click.
  if (!component || !entity.FindComponent<mtIMouseOverComponent>()) {
    target.open = true;
    return true;
  }
  const auto& sprite = component->GetSprite();
  if (!sprite) {
    target.fixed = Fixed::kNoPicture;
  } else if (IsWhollyTransparent(sprite->GetTexture())) {
    target.fixed = Fixed::kTransparent;
  } else if (const auto& mask = sprite->GetClickableTexture(); mask != sprite->GetTexture()) {
    // A mask that could not be read has no pixels at all, let alone opaque ones.
    if (mask->GetWidth() == 0 || mask->GetHeight() == 0) {
      target.fixed = Fixed::kMaskUnreadable;
    } else if (IsWhollyTransparent(mask)) {
      target.fixed = Fixed::kMaskTransparent;
    }
  }
  return target.fixed != Fixed::kNone;
}

mtCScenePlaythrough::Shelter mtCScenePlaythrough::FindShelter(const mtCEntityGroup& group, const mtCHOGEntity& entity,
                                                              const ScreenBounds& bounds) {
  std::vector<const mtCHOGEntity*> above;
  const std::vector<const mtCHOGEntity*>& drawn = CoversIn(group);
  const auto drawOrderOf = [this](const mtCHOGEntity* other) { return drawOrders_.at(other); };
  for (auto cover = std::ranges::upper_bound(drawn, drawOrderOf(&entity), {}, drawOrderOf); cover != drawn.end();
       ++cover) {
    if (Overlap(bounds, ShapeOf(**cover).bounds)) above.push_back(*cover);
  }
  // What a shape that never goes away hides as a whole is taken off by rectangles; the rest is tried by points.
  Shelter shelter{.rest = {bounds}};
  for (const mtCHOGEntity* cover : above) {
    const CoverShape& shape = ShapeOf(*cover);
    if (!shape.solid) {
      shelter.shaped.push_back(cover);
    } else if (Subtract(shelter.rest, shape.bounds)) {
      shelter.blockers.push_back(cover);
    }
  }
  return shelter;
}

bool mtCScenePlaythrough::ShowsClearOfShapes(const mtIMouseOverComponent& pointer, const Shelter& shelter,
                                             const TString& hud) {
  std::vector<ScreenBounds> bare = shelter.rest;
  for (const mtCHOGEntity* cover : shelter.shaped) Subtract(bare, ShapeOf(*cover).bounds);
  for (const ScreenBounds& part : bare) {
    for (const int y : Lines(part.topLeft.y, part.bottomRight.y, kGridStep, {})) {
      for (const int x : Lines(part.topLeft.x, part.bottomRight.x, kGridStep, {})) {
        if (!FindHudPartAt(hud, {x, y}) && pointer.IsOnShape({x, y})) return true;
      }
    }
  }
  return false;
}

bool mtCScenePlaythrough::TryPoints(Target& target, const mtIMouseOverComponent& pointer, const ScreenBounds& bounds,
                                    Shelter& shelter, const TString& hud, const mtPoint& screen) {
  bool answers = false;
  // A shape too thin for the grid is tried at every pixel.
  for (const int step : {kGridStep, 1}) {
    for (const ScreenBounds& part : shelter.rest) {
      std::vector<const mtCHOGEntity*> near;
      std::vector<int> columns = {-screen.x / 2, (screen.x + 1) / 2};
      std::vector<int> rows = {-screen.y / 2, (screen.y + 1) / 2};
      for (const mtCHOGEntity* cover : shelter.shaped) {
        const ScreenBounds& edges = ShapeOf(*cover).bounds;
        if (!Overlap(part, edges)) continue;
        near.push_back(cover);
        columns.insert(columns.end(), {edges.topLeft.x, edges.bottomRight.x});
        rows.insert(rows.end(), {edges.topLeft.y, edges.bottomRight.y});
      }
      for (const int y : Lines(part.topLeft.y, part.bottomRight.y, step, rows)) {
        for (const int x : Lines(part.topLeft.x, part.bottomRight.x, step, columns)) {
          const mtPoint point(x, y);
          if (!pointer.IsOnShape(point)) continue;
          answers = true;
          if (TryPoint(target, point, near, shelter, hud)) return true;
        }
      }
    }
    // Where shapes hide it as a whole, it answers the pointer all the same.
    if (!answers) answers = AnswersAnywhere(pointer, bounds, step);
    if (answers) break;
  }
  return answers;
}

bool mtCScenePlaythrough::TryPoint(Target& target, const mtPoint& point, const std::vector<const mtCHOGEntity*>& near,
                                   Shelter& shelter, const TString& hud) {
  if (const char* hudPart = FindHudPartAt(hud, point)) {
    if (std::ranges::find(shelter.hudParts, hudPart) == shelter.hudParts.end()) shelter.hudParts.emplace_back(hudPart);
    return false;
  }
  const auto reaches = [this, &point](const mtCHOGEntity* cover) { return Contains(ShapeOf(*cover).bounds, point); };
  // A point under what never goes away is of no use, whatever else covers it.
  if (const std::vector<const mtCHOGEntity*> hiders = FindLastingCoverAt(point, near); !hiders.empty()) {
    for (const mtCHOGEntity* hider : hiders) {
      if (std::ranges::find(shelter.blockers, hider) == shelter.blockers.end()) shelter.blockers.push_back(hider);
    }
    return false;
  }
  std::vector<const mtCHOGEntity*> covers;
  for (const mtCHOGEntity* cover : near) {
    if (ShapeOf(*cover).mayGoAway && reaches(cover) && CoversPoint(*cover, point)) covers.push_back(cover);
  }
  if (covers.empty()) {
    target.open = true;
    target.coverings.clear();
    return true;
  }
  target.coverings.insert(std::move(covers));
  return false;
}

std::vector<const mtCHOGEntity*> mtCScenePlaythrough::FindLastingCoverAt(const mtPoint& point,
                                                                         const std::vector<const mtCHOGEntity*>& near) {
  // The eye sees what lies under the point through every picture above it at once: what each lets through, the next
  // lets through in part again.
  double through = 1;
  std::vector<const mtCHOGEntity*> pictures;
  for (const mtCHOGEntity* cover : near) {
    if (!ShapeOf(*cover).lasts || !Contains(ShapeOf(*cover).bounds, point)) continue;
    if (CoversPointForGood(*cover, point)) return {cover};
    if (const int alpha = cover->Sprite().GetSprite()->GetAlphaAt(point); alpha > 0) {
      through *= 1 - alpha / 255.0;
      pictures.push_back(cover);
    }
  }
  // A picture alone is judged by its own alpha against the same threshold, whatever the rounding.
  if (255 * (1 - through) + 1e-9 < kOpaqueToTheEye) return {};
  return pictures;
}

const std::vector<const mtCHOGEntity*>& mtCScenePlaythrough::CoversIn(const mtCEntityGroup& group) {
  const auto [entry, fresh] = covers_.try_emplace(group.GetId());
  std::vector<const mtCHOGEntity*>& covers = entry->second;
  if (!fresh) return covers;
  int order = 0;
  group.ForEach([&](mtCHOGEntity& other) {
    drawOrders_[&other] = order++;
    const auto& picture = other.Sprite().GetSprite();
    // The game hides what takes no part in the act.
    if (picture && picture->GetTexture() && IsEntityInPlay(other, act_) && MayCover(other)) covers.push_back(&other);
  });
  return covers;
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
  if (entity.GetComponent<mtCLockComponent>() && manager.AnswerOfLock(entity) != mtCEntityManager::LockAnswer::kTakes) {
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
