#include "framework/platform/scene3d/3ddata.h"

void Clear3dDataCaches() {
  g3dModelDataManager->Clear();
  g3dAnimDataManager->Clear();
}
