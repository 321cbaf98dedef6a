#include "framework/platform/system/advertmanagernull.h"

void CreateAdvertManager() { gAdvertManager.Create<mtCAdvertManagerNULL>(); }
