#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include <cstdlib>

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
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

bool LiesWhollyOffTheScreen(const mtCSpriteComponent& sprite) {
  // In doubled distances from the centre, which need no rounding, and in 64 bits, which any content's numbers fit.
  const auto apart = [](int centre, int size, int screen) {
    return std::abs(2 * int64_t{centre}) > int64_t{size} + screen;
  };
  const mtPoint screen = gDisplayController->GetSceneSize();
  const mtPoint centre = sprite.GetPosition();
  const mtPoint size = sprite.GetSize();
  return apart(centre.x, size.x, screen.x) || apart(centre.y, size.y, screen.y);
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

/// Whether the player can see the entity. The sprite component has named a picture that is missing or cannot be read;
/// one that lies wholly off the screen, or that has no pixel to see, is named here.
bool CanBeShown(const mtCHOGEntity& entity) {
  const auto* sprite = entity.GetComponent<mtCSpriteComponent>();
  if (!sprite) return true;
  if (!sprite->GetSprite()) return false;
  TString why;
  if (LiesWhollyOffTheScreen(*sprite)) {
    why = TStringFormat::Format("%s lies wholly off the screen, at (%d, %d), so it is left off the find list",
                                GetEntityName(entity), sprite->GetPosition().x, sprite->GetPosition().y);
  } else if (IsWhollyTransparent(sprite->GetSprite()->GetTexture())) {
    why = TStringFormat::Format("every pixel of the picture of %s is transparent, so it is left off the find list",
                                GetEntityName(entity));
  } else {
    return true;
  }
  FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(entity), why);
  return false;
}

}  // namespace

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  leftOut_ = 0;
  list.Clear();
  FindItemsOutOfReach(groups);
  return AddListEntries(groups, list);
}

bool mtCCollectionListBuilder::TakesPart(const mtCHOGEntity& entity) const {
  return !entity.Name().HasFlag(mtCNameComponent::kConcealed) && IsEntityInAct(entity, act_);
}

void mtCCollectionListBuilder::FindItemsOutOfReach(const EntityGroups& groups) {
  withinReach_.clear();
  unshownItems_.clear();
  for (const auto& group : groups) {
    for (const mtCHOGEntity* entity : group->GetEntitiesWith<mtCInventoryComponent>()) {
      if (!TakesPart(*entity)) continue;
      const std::string item = entity->GetComponent<mtCInventoryComponent>()->GetItemName().Str();
      (CanBeShown(*entity) ? withinReach_ : unshownItems_).insert(item);
    }
  }
}

bool mtCCollectionListBuilder::OpensWithItemOutOfReach(const mtCHOGEntity& entity) const {
  const auto* lock = entity.GetComponent<mtCLockComponent>();
  if (!lock) return false;
  const TString item = lock->GetItemName();
  if (withinReach_.contains(item.Str()) || mtCEntityManager::Current()->GetInventory().HasItem(item)) return false;
  TString why;
  if (item.IsEmpty()) {
    why = TStringFormat::Format("%s names no item= that opens it, so it is left off the find list",
                                GetEntityName(entity));
  } else if (unshownItems_.contains(item.Str())) {
    why = TStringFormat::Format(
        "%s is left off the find list as well: the item %s that opens it cannot be found, as "
        "its picture is missing",
        GetEntityName(entity), item);
  } else {
    why = TStringFormat::Format("%s is left off the find list: no object of the scene gives the item %s that opens it",
                                GetEntityName(entity), item);
  }
  FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(entity), why);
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
    if (!CanBeShown(*entity) || OpensWithItemOutOfReach(*entity)) {
      ++leftOut_;
      continue;
    }
    CheckDisplayName(*entity);
    if (list.Add(*entity)) ++count;
  }
  return count;
}
