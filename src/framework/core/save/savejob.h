#pragma once

#include "framework/core/gui/screenfade.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/threadmanager.h"

/// Runs the profile manager's file work as a job of the thread manager, behind the screen fade's saving message.
template <typename Work>
void StartSaveJob(Work work) {
  const int id = gThreadManager->StartThread([work] {
    gPlatform->SetSaving(false);
    work();
    gPlatform->SetSaving(true);
  });
  if (mtIScreenFade* fade = FindScreenFade()) fade->ShowSaving(id);
}
