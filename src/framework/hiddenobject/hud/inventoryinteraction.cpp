#include "framework/hiddenobject/hud/inventoryinteraction.h"

#include <algorithm>

#include "framework/core/gui/windowmanager.h"
#include "framework/core/save/hogsaveddata.h"
#include "framework/entities/components/collectables.h"
#include "framework/entities/components/namecomponent.h"
#include "framework/entities/components/spritecomponent.h"
#include "framework/entities/entitymanager.h"
#include "framework/entities/statetext.h"
#include "framework/hiddenobject/hud/gui.h"
#include "framework/hiddenobject/menus/inplay/collectinventoryscreen.h"
#include "framework/hiddenobject/menus/inplay/minigamegui.h"
#include "framework/platform/sprites/emptysprite.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/textures/texturemanager.h"

namespace {

constexpr const char* kPanelName = "InventoryPanel";
/// One item a line.
constexpr const char* kItemsKey = "invData";
/// Items are never on their way into the inventory when it is saved, and its row does not scroll.
constexpr const char* kEmptyKeys[] = {"pendInvData", "presentingInvData", "firstInventorySlot"};
/// The whole of an icon's rectangle can be clicked.
constexpr int kAnyPixel = 0;

}  // namespace

TString GetInventoryIconName(const TString& item) { return "inventoryIcons/" + item + ".png"; }

void mtCInventoryInteraction::Load() {
  items_.clear();
  for (TString text = gProfileData->GetString(kItemsKey); text.HasText();) items_.push_back(TakeLine(text));
}

void mtCInventoryInteraction::Save() const {
  TString text;
  for (const TString& item : items_) AppendLine(text, item);
  gProfileData->SetString(kItemsKey, text);
  for (const char* key : kEmptyKeys) gProfileData->SetString(key, "");
}

bool mtCInventoryInteraction::HasItem(const TString& item) const {
  return std::ranges::find(items_, item) != items_.end();
}

int mtCInventoryInteraction::CountItem(const TString& item) const {
  return static_cast<int>(std::ranges::count(items_, item));
}

void mtCInventoryInteraction::RemoveItem(const TString& item) {
  const auto found = std::ranges::find(items_, item);
  if (found == items_.end()) return;
  if (heldItem_ == item) ReleaseHeldItem();
  items_.erase(found);
  RefreshBar();
}

void mtCInventoryInteraction::CollectEntity(mtCHOGEntity& entity) {
  const auto& component = *entity.GetComponent<mtCInventoryComponent>();
  ReleaseHeldItem();
  items_.push_back(component.GetItemName());
  RefreshBar();
  if (!component.IsInstantTool()) {
    OpenCollectInventoryWindow(entity);
  } else if (HasBar()) {
    HoldItem(items_.size() - 1, GetEntityWorldPosition(entity));
  } else {
    TakeTool(entity);
  }
}

void mtCInventoryInteraction::OpenCollectInventoryWindow(mtCHOGEntity& entity) {
  mtCWindow* window = LoadLayout(mtCHOGCollectInventoryScreen::kLayout, true, GetRootWindow());
  if (auto* screen = dynamic_cast<mtCHOGCollectInventoryScreen*>(window)) screen->ShowItem(entity);
}

bool mtCInventoryInteraction::HasBar() const { return manager_.GetGUI().FindControl(kPanelName) != nullptr; }

void mtCInventoryInteraction::RefreshBar() {
  icons_.clear();
  const mtCWindow* panel = manager_.GetGUI().FindControl(kPanelName);
  if (!panel || items_.empty()) return;

  const int count = static_cast<int>(items_.size());
  const int slot = std::max(std::min(panel->GetHeight(), panel->GetWidth() / count), 1);
  for (int index = 0; index < count; ++index) {
    std::shared_ptr<mtITexture> picture = gTextureManager->LoadTexture(GetInventoryIconName(items_[index]), true);
    // An item whose picture is lost still fills its slot, or it could never be taken out to be used.
    if (picture->GetWidth() == 0 || picture->GetHeight() == 0)
      picture = gTextureManager->CreateTexture(slot, slot, true);
    auto icon = CreateSprite(picture);
    const int size = std::max({icon->GetWidth(), icon->GetHeight(), slot});
    icon->SetScale(static_cast<float>(slot) / static_cast<float>(size));
    icon->SetPosition({(2 * index + 1 - count) * (slot / 2), 0});
    panel->GetSprite()->AddSpriteChild(icon);
    icons_.push_back(std::move(icon));
  }
}

std::optional<mtPoint> mtCInventoryInteraction::FindIconOf(const TString& item) const {
  const auto found = std::ranges::find(items_, item);
  if (found == items_.end() || icons_.size() != items_.size()) return std::nullopt;
  return icons_[static_cast<size_t>(found - items_.begin())]->GetScreenPosition();
}

bool mtCInventoryInteraction::TakeItemAt(const mtPoint& point) {
  const auto icon = std::ranges::find_if(icons_, [&](const auto& sprite) { return sprite->HitTest(point, kAnyPixel); });
  if (icon == icons_.end()) return false;
  HoldItem(static_cast<size_t>(icon - icons_.begin()), point);
  return true;
}

void mtCInventoryInteraction::HoldItem(size_t slot, const mtPoint& pointer) {
  heldItem_ = items_[slot];
  icons_[slot]->SetVisible(false);
  heldSprite_ = CreateSprite(icons_[slot]->GetTexture());
  manager_.GetOverlaySprite()->AddSpriteChild(heldSprite_);
  MoveHeldTo(pointer);
}

void mtCInventoryInteraction::TakeTool(mtCHOGEntity& tool) {
  heldItem_ = items_.back();
  heldTool_ = &tool;
  heldSprite_ = tool.Sprite().GetSprite();
  if (auto* hud = dynamic_cast<mtCHOGMiniGameGUI*>(manager_.GetGUI().GetWindow())) hud->AttachToolSprite(tool.Sprite());
}

void mtCInventoryInteraction::HoldPiece(mtCHOGEntity& piece, const mtPoint& pointer) {
  heldPiece_ = &piece;
  grabOffset_ = GetEntityPosition(piece) - pointer;
}

void mtCInventoryInteraction::MoveHeldTo(const mtPoint& pointer) {
  if (heldPiece_) SetEntityPosition(*heldPiece_, pointer + grabOffset_);
  if (heldSprite_) heldSprite_->SetPosition(pointer);
}

void mtCInventoryInteraction::ReleaseHeldItem() {
  if (heldTool_) {
    manager_.FindGroup(heldTool_->Name().GetGroupId())->AttachEntity(*heldTool_);
    RefreshEntity(*heldTool_, manager_.GetAct());
  }
  heldPiece_ = heldTool_ = nullptr;
  heldItem_ = {};
  heldSprite_.reset();
  for (const auto& icon : icons_) icon->SetVisible(true);
}
