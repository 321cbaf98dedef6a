#pragma once

#include <memory>

namespace FH50 {

class TSoundInstance;

/// Is told when a sound has been heard to its end; see `TSoundInstance::SetCallBack`. It is called on the main thread
/// only, and never after it has been destroyed there.
class TSoundCallBack {
 public:
  virtual ~TSoundCallBack();

  /// `atEnd` is false when there was no playing time to wait for.
  virtual void OnSoundEvent(const std::shared_ptr<TSoundInstance>& instance, bool atEnd) = 0;

  void NotifyNow(const std::shared_ptr<TSoundInstance>& instance) { OnSoundEvent(instance, false); }
  void NotifyAtEnd(const std::shared_ptr<TSoundInstance>& instance) { OnSoundEvent(instance, true); }
};

}  // namespace FH50
