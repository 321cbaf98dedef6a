#include "framework/hiddenobject/scoremanager.h"

#include "framework/hiddenobject/hogcore.h"

namespace {

constexpr int kDefaultHogItemScore = 25;
constexpr int kDefaultTaskItemScore = 50;
constexpr int kDefaultMiniGameCompleteScore = 5000;

}  // namespace

void mtCHOGScoreManager::LoadScoreValues() {
  const KeyValueTable& settings = mtCHOGCore::Instance().GetAppSettings();
  hogItemScore_ = GetTableInt(settings, "scoreHogItem", kDefaultHogItemScore);
  taskItemScore_ = GetTableInt(settings, "scoreTaskItem", kDefaultTaskItemScore);
  miniGameCompleteScore_ = GetTableInt(settings, "scoreMinigameComplete", kDefaultMiniGameCompleteScore);
  LoadScoreSettings(settings);
}
