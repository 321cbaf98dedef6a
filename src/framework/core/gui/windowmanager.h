#pragma once

#include <memory>
#include <vector>

#include "framework/core/gui/window.h"
#include "framework/platform/files/resourcefilename.h"
#include "framework/platform/service.h"
#include "framework/platform/sprites/textsprite.h"

class mtCButton;
class mtCPanel;
class mtCTextBox;

/// The rarely needed choices of a window that is made from code.
struct mtWindowOptions {
  bool hitMap = false;  ///< Panels: the picture can be hit-tested.
  bool inputBlocking = false;
  bool adjustCoordinates = false;  ///< Lets the platform adapt the position to its display.
  mtStereoPlacement stereo = {};
  int backdropPercent = 0;  ///< Text boxes: the strength of the darkening behind the text.
};

/// Owns the window tree. It loads screens, closes windows safely and knows which window holds the pointer.
///
/// While the tree is being updated a load only queues the new screen and a close only marks the window; both take
/// effect at the end of that update. At any other time, as in an input handler, they act at once.
class mtCWindowManager {
 public:
  /// Creates "RootWindow", as large as the scene, and puts it on the display.
  mtCWindowManager();
  ~mtCWindowManager();

  mtCWindow* GetRoot() const { return root_.get(); }

  /// One tick: updates every window, then carries out the closes and attachments that were put off.
  void Update(int elapsedMs);

  /// See the free functions of the same names.
  mtCWindow* LoadLayout(const mtCResourceFileName& fileName, bool modal, mtCWindow* parent);
  mtCWindow* FindWindow(const TString& name) const;

  /// Deletes the window with its descendants; with `waitForFade`, not before the screen is fully dark. Null is
  /// ignored.
  void CloseWindow(mtCWindow* window, bool waitForFade = false);
  /// Deletes every window but the root.
  void CloseAllWindows();
  /// Takes a window off the queue of those that wait to be attached. It deletes nothing.
  void RemoveWindow(const mtCWindow* window);

  /// The topmost blocking window, queued ones included; the root when there is no other.
  mtCWindow* GetTopModalWindow() const;

  /// The one widget that is under the pointer or being pressed; while it holds the capture no other widget reacts.
  /// It loses it by being deleted or hidden.
  mtCWindow* GetCapturedWindow();
  void SetCapturedWindow(mtCWindow* window) { capturedWindow_ = window; }
  /// Gives the capture to `window` when it is free. Answers whether `window` holds it now.
  bool TryCapture(mtCWindow* window);
  void ReleaseCapture() { capturedWindow_ = nullptr; }

  mtCPanel* CreatePanel(const TString& name, const TString& image, const mtPoint& position, mtCWindow& parent,
                        const mtWindowOptions& options = {});
  mtCFadePanel* CreateFadePanel(const TString& name, const TString& image, const mtPoint& position, mtCWindow& parent,
                                const mtWindowOptions& options = {});
  mtCButton* CreateButton(const TString& name, const TString& upImage, const TString& overImage,
                          const mtPoint& position, mtCWindow& parent, const mtWindowOptions& options = {});
  /// A box of white text; `textKey` is a label of the string table.
  mtCTextBox* CreateTextBox(const TString& name, const mtPoint& position, const mtPoint& size, const TString& font,
                            int lineSize, TextAlignment alignment, const TString& textKey, mtCWindow& parent,
                            const mtWindowOptions& options = {});

 private:
  friend class mtCWindow;

  struct Attachment {
    mtCWindowRef<> window;
    mtCWindow* parent;  ///< A window that is deleted takes its entries with it.
  };

  void AttachDeferredWindows();
  void ReleaseHiddenCapture();
  void DeleteWindowsQueuedUnder(const mtCWindow* parent);

  std::unique_ptr<mtCWindow> root_;
  std::unique_ptr<mtCWindow> waitingRoom_;  ///< Holds, outside the tree, the windows that are not attached.
  std::vector<Attachment> deferredAttachments_;
  mtCWindowRef<> capturedWindow_;
  bool updating_ = false;
};

inline Service<mtCWindowManager> gWindowManager;

/// Null when there is no window manager.
mtCWindow* GetRootWindow();

/// Builds the screen that a layout file describes (see docs/content/layouts.md), attaches it under `parent`, lets it
/// bind its controls and returns it. A null parent leaves it unattached. The result is null, with a log line, when
/// the file gives no window, and also when the screen closed itself at once.
mtCWindow* LoadLayout(const mtCResourceFileName& fileName, bool modal, mtCWindow* parent);

/// The first window of that name in the tree, else among those queued for attachment; null when there is none.
mtCWindow* FindWindow(const TString& name);

/// The same, but null too when that window is of another class.
template <typename Window>
Window* FindWindow(const TString& name) {
  return dynamic_cast<Window*>(FindWindow(name));
}

/// Closes the window of that name, when there is one.
void CloseWindowNamed(const TString& name, bool waitForFade = false);
