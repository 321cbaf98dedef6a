#pragma once

#include "framework/platform/files/filelist.h"

/// The folder listing of the desktop platforms.
class mtCFileListWin final : public mtIFileList {
 public:
  void List(const TString& folder, const TString& filter, bool recursive) override;
};
