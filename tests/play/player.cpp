#include "play/player.h"

#include "framework/core/gui/screenfade.h"
#include "framework/entities/components/collectables.h"
#include "framework/hiddenobject/gamelevel.h"
#include "framework/hiddenobject/hud/inventoryinteraction.h"
#include "framework/minigames/flipsawcomponent.h"
#include "framework/minigames/jigsawcomponent.h"
#include "framework/minigames/jointhedotscomponent.h"
#include "framework/minigames/pairscomponent.h"
#include "framework/minigames/rotatecomponent.h"

namespace {

const std::initializer_list<const char*> kDialogButtons = {"ConversatoinPanleDoneButton", "CollectInventoryDoneButton"};

}  // namespace

bool Player::PressAnyOf(std::initializer_list<const char*> buttons) {
  if (IsScreenFading()) return false;
  for (const char* name : buttons) {
    const mtCWindow* button = gWindowManager->GetTopModalWindow()->FindChild(name);
    if (!button || !button->IsVisibleInTree()) continue;
    ClickOn(name);
    return true;
  }
  return false;
}

void Player::ClearDialogs() {
  ASSERT_TRUE(WaitUntil([this] { return !PressAnyOf(kDialogButtons) && !IsOtherModalOpen(); }))
      << gWindowManager->GetTopModalWindow()->GetName();
}

void Player::TravelTo(const TString& scene) {
  ASSERT_TRUE(WaitUntil([&] {
    if (SceneName() == scene) return true;
    if (!PressAnyOf(kDialogButtons)) PressAnyOf({"wellDonwWindowContinueButton", "GUIMapContinueButton"});
    return false;
  })) << "on the way from "
      << SceneName() << " to " << scene;
  ClearDialogs();
}

/// Null while there is only waiting to do.
mtCHOGEntity* Player::ChooseTarget() {
  const mtCEntityGroup& group = *Manager().GetCurrentGroup();
  // The extras come first, since the last listed object ends the scene.
  mtCHOGEntity* extra = group.FindFirst([](mtCHOGEntity& entity) {
    const auto* collectable = entity.FindComponent<mtICollectableComponent>();
    return (entity.GetComponent<mtCBonusComponent>() || entity.GetComponent<mtCHotComponent>()) &&
           !collectable->IsCollected();
  });
  if (extra) return extra;

  const auto canBeDone = [](mtCHOGEntity& entity) {
    const auto* dot = entity.GetComponent<mtCJoinTheDotsComponent>();
    return Manager().BlocksCompletion(entity) && (!dot || dot->IsNextDot());
  };
  // Loose jigsaw pieces cover each other. Elsewhere the order of the scene file works: a key comes before its lock, and
  // a turning piece moves only the one after it.
  return group.GetEntitiesWith<mtCJigsawComponent>().empty() ? group.FindFirst(canBeDone) : group.FindLast(canBeDone);
}

void Player::PlayScene(int moves) {
  // A failure during this scene ends it; one before, in a campaign of many games, does not.
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  const int failures = result.total_part_count();
  for (; moves > 0 && !Manager().IsListComplete() && result.total_part_count() == failures; --moves) {
    ClearDialogs();
    if (mtCHOGEntity* target = ChooseTarget()) MakeMove(*target);
    Wait(100);
  }
}

void Player::MakeMove(mtCHOGEntity& target) {
  const auto point = FindPointOn(target);
  ASSERT_TRUE(point) << GetEntityName(target) << " cannot be reached in " << SceneName();
  if (const auto* lock = target.GetComponent<mtCLockComponent>()) {
    // The item's own icon, from among those in the bag.
    const std::optional<mtPoint> icon = Manager().GetInventory().FindIconOf(lock->GetItemName());
    ASSERT_TRUE(icon) << "the bag shows no " << lock->GetItemName() << " for " << GetEntityName(target);
    Drag(*icon, *point);
  } else if (target.GetComponent<mtCJigsawComponent>()) {
    PlaceJigsawPiece(target);
  } else {
    ClickAt(*point);
  }
  if (target.GetComponent<mtCPairsComponent>()) TurnUpPair(target);
  if (const auto* tile = target.GetComponent<mtCFlipsawComponent>()) ClickAt(tile->GetHome());
}

void Player::TurnUpPair(const mtCHOGEntity& card) {
  const TString stem = GetEntityName(card).Substring(0, GetEntityName(card).Length() - 1);
  const mtCHOGEntity* other = Manager().GetCurrentGroup()->FindFirst(
      [&](mtCHOGEntity& entity) { return &entity != &card && GetEntityName(entity).StartsWith(stem); });
  ASSERT_TRUE(other) << GetEntityName(card) << " has no partner";
  ClickEntity(GetEntityName(*other));
}

void Player::PlaceJigsawPiece(mtCHOGEntity& entity) {
  const auto& piece = *entity.GetComponent<mtCJigsawComponent>();
  if (piece.GetRotation() != 0) {
    ClickAt(GetEntityPosition(entity));
  } else {
    Drag(GetEntityPosition(entity), piece.GetHome() + mtPoint(20, 20));
  }
}
