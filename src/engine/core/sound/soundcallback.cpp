#include "engine/core/sound/soundcallback.h"

#include "engine/core/sound/soundmanager.h"

namespace FH50 {

TSoundCallBack::~TSoundCallBack() {
  if (TSoundManager* manager = TSoundManager::Instance()) manager->RemoveCallBack(this);
}

}  // namespace FH50
