#include "framework/hiddenobject/hud/collectionlistbuilder.h"

#include "framework/entities/components/collectables.h"
#include "framework/entities/components/collectionlistcomponent.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/subscenecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hud/shoppinglist.h"
#include "framework/minigames/boomerangcomponent.h"
#include "framework/platform/system/stringtable.h"

namespace {

/// The entry shows the marker of a missing text, and plays like any other.
void CheckDisplayName(const mtCHOGEntity& entity) {
  if (GetEntityDisplayName(entity) != MissingTextMarker()) return;
  FH50::ReportContentMistake(FH50::ContentMistake::kError, {mtCEntityManager::Current()->GetSceneFile()},
                             TStringFormat::Format("the string table has no text for %s, the label of %s",
                                                   entity.Name().GetShortName(), GetEntityName(entity)));
}

}  // namespace

int mtCCollectionListBuilder::Build(const EntityGroups& groups, int act, mtCShoppingList& list) {
  act_ = act;
  leftOut_ = 0;
  list.Clear();
  play_.Play(groups, act, [this](const mtCHOGEntity& entity) { return IsListed(entity); });
  NamePiecesThatCannotBeMatched(groups);
  NameSubScenesWithoutAWayOut(groups);
  return AddListEntries(groups, list);
}

bool mtCCollectionListBuilder::TakesPart(const mtCHOGEntity& entity) const { return IsEntityInPlay(entity, act_); }

void mtCCollectionListBuilder::NamePiecesThatCannotBeMatched(const EntityGroups& groups) const {
  // Every piece is put in or out of play before any is asked about its matches, which may lie anywhere in its group.
  for (const auto& group : groups) {
    for (const auto& entity : group->GetOriginalOrder()) {
      auto* piece = entity->FindComponent<mtIBoomerangComponent>();
      if (!piece) continue;
      const bool inPlay = piece->IsSolved() || !TakesPart(*entity) || !play_.IsNeverHad(*entity);
      piece->SetInPlay(inPlay);
      if (inPlay) continue;
      FH50::ReportContentMistake(
          FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(*entity),
          TStringFormat::Format("%s cannot be clicked, as %s, so the puzzle ends without it", GetEntityName(*entity),
                                TString(play_.DescribeAsClause(*entity))));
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
      if (!TakesPart(*way) || play_.IsNeverHad(*way)) continue;
      const mtCEntityGroup* inside =
          mtCEntityManager::Current()->FindGroup(way->GetComponent<mtCSubSceneComponent>()->GetTargetGroup());
      if (!inside || inside == group.get() || mtCEntityManager::Current()->HasWayOut(*inside)) continue;
      for (const mtCHOGEntity* entity : inside->GetEntitiesWith<mtCLockComponent>()) {
        const auto* lock = entity->GetComponent<mtCLockComponent>();
        if (!TakesPart(*entity) || lock->IsCollected() || play_.IsNeverHad(*entity) ||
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
  if (!play_.IsNeverHad(entity)) return false;
  if (const TString why = play_.DescribeLeftOut(entity); why.HasText()) {
    FH50::ReportContentMistake(FH50::ContentMistake::kError, mtCEntityManager::Current()->GetPlaceOfObject(entity),
                               why);
  }
  return true;
}

bool mtCCollectionListBuilder::IsListed(const mtCHOGEntity& entity) const {
  return entity.GetComponent<mtCCollectionListComponent>() != nullptr;
}

int mtCCollectionListBuilder::AddListEntries(const EntityGroups& groups, mtCShoppingList& list) {
  int count = 0;
  for (const auto& group : groups) {
    EntityList entities = group->GetEntitiesWith<mtCCollectionListComponent>();
    std::erase_if(entities, [this](const mtCHOGEntity* entity) { return !IsListed(*entity); });
    count += MakeEntries(entities, list);
  }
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
