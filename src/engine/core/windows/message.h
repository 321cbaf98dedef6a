#pragma once

#include <cstdint>

#include "engine/core/base/classid.h"
#include "engine/core/base/string.h"
#include "engine/core/windows/windowref.h"

namespace FH50 {

/// Scripts see these numbers, and add their own from kUserMessageBase on.
enum class MessageType : int32_t {
  kGeneric = 0,
  kCloseWindow = 1,    ///< Closes the modal window of that name or identifier text.
  kDefaultAction = 2,  ///< Enter or Escape found no button to press.
  kButtonPress = 3,
  kPressAnyKey = 4,
  kQuitNow = 5,
  kModalClosed = 6,  ///< Named with the identifier text of the window that is gone.
  kTextEditChanged = 7,
  kCommandOnly = 8,  ///< Only accompanies a command.
  kSliderValChanged = 9,
  kSliderMouseUp = 10,
  kSliderPageUp = 11,
  kSliderPageDown = 12,
  kLowMemoryWarning = 13,
  kUserMessageBase = 1000,
};

/// What windows, the window manager and scripts tell each other.
class TMessage : public TObject {
 public:
  FH50_CLASS(TMessage, TObject);

  explicit TMessage(MessageType type = MessageType::kGeneric, TString name = {}, TWindow* target = nullptr)
      : type(type), name(std::move(name)), target(target) {}

  MessageType type;
  TString name;       ///< Usually that of the window concerned.
  TWindowRef target;  ///< Where delivery starts; without one, at the focus window.
};

}  // namespace FH50
