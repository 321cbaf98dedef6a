#include "framework/core/gui/windowmanager.h"

#include <algorithm>
#include <utility>

#include "framework/core/game.h"
#include "framework/core/gui/layoutbuilder.h"
#include "framework/core/gui/layoutparser.h"
#include "framework/core/gui/screenfade.h"
#include "framework/core/gui/widgets/button.h"
#include "framework/core/gui/widgets/panel.h"
#include "framework/core/gui/widgets/textbox.h"
#include "framework/hiddenobject/cursormanager.h"
#include "framework/platform/display/displaycontroller.h"
#include "framework/platform/files/file.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/system/platform.h"

namespace {

/// An edition that has this file shows no adverts.
constexpr const char* kNoAdvertsMarker = "notPacked/noAds.txt";

TString ResolveLayoutVariant(const TString& path) {
  if (!FileExists(kNoAdvertsMarker)) return path;
  TString candidate = path;
  candidate.ReplaceAll(".txt", "NoAd.txt");
  return FileExists(candidate) ? candidate : path;
}

void ResetCursor() {
  mtCCursorManager* cursorManager = FindCursorManager();
  if (!cursorManager) return;
  cursorManager->ResetClickSpam();
  cursorManager->GetCursor().SetKind(CursorKind::kDefault, 0);
}

template <typename Window>
Window* CreateChild(const TString& name, mtPoint position, mtCWindow& parent, const mtWindowOptions& options) {
  Window* window = parent.AddChild(std::make_unique<Window>());
  window->SetName(name);
  window->SetInputBlocking(options.inputBlocking);
  if (options.adjustCoordinates) {
    gPlatform->AdjustCoordinate(position.x);
    gPlatform->AdjustCoordinate(position.y);
  }
  window->SetPosition(position);
  return window;
}

}  // namespace

mtCWindowManager::mtCWindowManager()
    : root_(std::make_unique<mtCWindow>(true)), waitingRoom_(std::make_unique<mtCWindow>()) {
  root_->SetName("RootWindow");
  gDisplayController->AttachSceneSprite(root_->GetSprite());
  const mtPoint sceneSize = gDisplayController->GetSceneSize();
  root_->SetSize(sceneSize.x, sceneSize.y);
}

mtCWindowManager::~mtCWindowManager() {
  // Dying windows call back into the manager, so they go while all of it is still there.
  CloseAllWindows();
  waitingRoom_.reset();
  root_.reset();
}

void mtCWindowManager::Update(int elapsedMs) {
  updating_ = true;
  root_->UpdateTree(elapsedMs);
  root_->ProcessPendingCloses();
  waitingRoom_->ProcessPendingCloses();
  AttachDeferredWindows();
  updating_ = false;
  ReleaseHiddenCapture();
}

mtCWindow* mtCWindowManager::LoadLayout(const mtCResourceFileName& fileName, bool modal, mtCWindow* parent) {
  const mtCWindowRef wantedParent(parent);
  if (modal) ReleaseCapture();
  ResetCursor();

  auto built = BuildLayout(ParseLayoutFile(ResolveLayoutVariant(fileName.GetName())), modal);
  if (!built) return nullptr;
  const mtCWindowRef top(waitingRoom_->AddChild(std::move(built)));
  top->NotifyLayoutLoaded();
  if (!top) return nullptr;

  if (updating_) {
    deferredAttachments_.push_back({top, wantedParent.Get()});
  } else if (wantedParent) {
    top->SetParent(*wantedParent.Get());
  }
  top->BindControls();
  return top.Get();
}

mtCWindow* mtCWindowManager::FindWindow(const TString& name) const {
  if (mtCWindow* found = root_->FindChild(name)) return found;
  for (const Attachment& queued : deferredAttachments_) {
    if (mtCWindow* found = queued.window ? queued.window->FindChild(name) : nullptr) return found;
  }
  return nullptr;
}

void mtCWindowManager::CloseWindow(mtCWindow* window, bool waitForFade) {
  if (!window || !window->GetParent()) return;
  if (updating_ || (waitForFade && !IsScreenFullyDark())) {
    window->closePending_ = true;
    window->closeWaitsForFade_ = waitForFade;
  } else {
    window->GetParent()->RemoveChild(window);
  }
}

void mtCWindowManager::CloseAllWindows() {
  root_->DeleteChildren();
  deferredAttachments_.clear();
  waitingRoom_->DeleteChildren();
}

void mtCWindowManager::RemoveWindow(const mtCWindow* window) {
  std::erase_if(deferredAttachments_, [window](const Attachment& queued) { return queued.window.Get() == window; });
}

void mtCWindowManager::AttachDeferredWindows() {
  for (const Attachment& queued : std::exchange(deferredAttachments_, {})) {
    if (queued.window && queued.parent) queued.window->SetParent(*queued.parent);
  }
}

void mtCWindowManager::DeleteWindowsQueuedUnder(const mtCWindow* parent) {
  // Each deletion can shorten the queue further, so the orphans leave it first.
  std::vector<mtCWindowRef<>> orphans;
  for (const Attachment& queued : deferredAttachments_) {
    if (queued.parent == parent) orphans.push_back(queued.window);
  }
  std::erase_if(deferredAttachments_, [parent](const Attachment& queued) { return queued.parent == parent; });
  for (const auto& orphan : orphans) {
    if (orphan) waitingRoom_->RemoveChild(orphan.Get());
  }
}

mtCWindow* mtCWindowManager::GetTopModalWindow() const {
  for (auto queued = deferredAttachments_.rbegin(); queued != deferredAttachments_.rend(); ++queued) {
    if (queued->window && queued->window->IsInputBlocking()) return queued->window.Get();
  }
  return root_->FindTopInputBlocking();
}

mtCWindow* mtCWindowManager::GetCapturedWindow() {
  ReleaseHiddenCapture();
  return capturedWindow_.Get();
}

bool mtCWindowManager::TryCapture(mtCWindow* window) {
  if (!GetCapturedWindow()) SetCapturedWindow(window);
  return capturedWindow_.Get() == window;
}

void mtCWindowManager::ReleaseHiddenCapture() {
  if (capturedWindow_ && !(capturedWindow_->IsWithin(root_.get()) && capturedWindow_->IsVisibleInTree())) {
    ReleaseCapture();
  }
}

mtCPanel* mtCWindowManager::CreatePanel(const TString& name, const TString& image, const mtPoint& position,
                                        mtCWindow& parent, const mtWindowOptions& options) {
  auto* panel = CreateChild<mtCPanel>(name, position, parent, options);
  panel->LoadImage(image, options.hitMap, options.stereo);
  return panel;
}

mtCFadePanel* mtCWindowManager::CreateFadePanel(const TString& name, const TString& image, const mtPoint& position,
                                                mtCWindow& parent, const mtWindowOptions& options) {
  auto* panel = CreateChild<mtCFadePanel>(name, position, parent, options);
  panel->LoadImage(image, options.hitMap, options.stereo);
  return panel;
}

mtCButton* mtCWindowManager::CreateButton(const TString& name, const TString& upImage, const TString& overImage,
                                          const mtPoint& position, mtCWindow& parent, const mtWindowOptions& options) {
  auto* button = CreateChild<mtCButton>(name, position, parent, options);
  button->CreateImages(upImage, overImage, options.stereo);
  return button;
}

mtCTextBox* mtCWindowManager::CreateTextBox(const TString& name, const mtPoint& position, const mtPoint& size,
                                            const TString& font, int lineSize, TextAlignment alignment,
                                            const TString& textKey, mtCWindow& parent, const mtWindowOptions& options) {
  auto* box = CreateChild<mtCTextBox>(name, position, parent, options);
  box->SetSize(size.x, size.y);
  if (options.backdropPercent > 0) box->CreateBackdrop(options.backdropPercent, options.stereo);
  box->CreateText(lineSize, font, textKey, alignment, CreateColour(1.0f, 1.0f, 1.0f, 1.0f), options.stereo);
  return box;
}

mtCWindow* GetRootWindow() { return gWindowManager ? gWindowManager->GetRoot() : nullptr; }

mtCWindow* LoadLayout(const mtCResourceFileName& fileName, bool modal, mtCWindow* parent) {
  return gWindowManager->LoadLayout(fileName, modal, parent);
}

mtCWindow* FindWindow(const TString& name) { return gWindowManager ? gWindowManager->FindWindow(name) : nullptr; }

void CloseWindowNamed(const TString& name, bool waitForFade) {
  if (mtCWindow* window = FindWindow(name)) gWindowManager->CloseWindow(window, waitForFade);
}
