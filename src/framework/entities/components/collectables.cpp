#include "framework/entities/components/collectables.h"

#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/hiddenobject/hogcore.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/hintdialogue.h"
#include "framework/platform/system/stringtable.h"

namespace {

void PlayFindSound() { PlayConfiguredEffect("sfxCollectHOGList", "audio/sfx/find.ogg"); }

mtCInventoryInteraction& Inventory() { return mtCEntityManager::Current()->GetInventory(); }

}  // namespace

void mtCHiddenComponent::OnCollect() { PlayFindSound(); }

TString mtCInventoryComponent::GetItemName() const {
  const std::string_view name = GetOwner().Name().GetShortName().View();
  const size_t lastLetter = name.find_last_not_of("0123456789");
  return lastLetter == std::string_view::npos ? name : name.substr(0, lastLetter + 1);
}

bool mtCInventoryComponent::IsInstantTool() const { return GetOwner().Name().GetParameter("instant") == "1"; }

void mtCInventoryComponent::OnCollect() {
  PlayFindSound();
  Inventory().CollectEntity(GetOwner());
}

void mtCInventoryComponent::OnReset(bool wasCollected) {
  if (wasCollected) Inventory().RemoveItem(GetItemName());
}

TString mtCLockComponent::GetItemName() const { return GetOwner().Name().GetParameter("item"); }

bool mtCLockComponent::OnClick() {
  // Where there is no row of icons to take the item from, owning it is enough.
  if (!Inventory().HasBar() && mtICollectableComponent::OnClick()) return true;
  SayWhyNot();
  return false;
}

void mtCLockComponent::SayWhyNot() const {
  const mtCEntityManager& manager = *mtCEntityManager::Current();
  ShowHintDialogue(gStringTable->GetString(manager.LabelOfRefusal(GetOwner(), manager.AnswerOfLock(GetOwner()))));
}

void mtCLockComponent::OnCollect() {
  PlayFindSound();
  Inventory().RemoveItem(GetItemName());
}

void mtCHotComponent::StartConversation() const {
  const TString& name = GetOwner().Name().GetShortName();
  if (ConversationExists(name)) OpenConversation(name);
}

const TString& mtCTutorialComponent::GetTarget() const { return GetOwner().Name().GetShortName(); }

bool mtCTutorialComponent::IsMask() const { return GetOwner().Name().GetParameter("mask") == "1"; }
