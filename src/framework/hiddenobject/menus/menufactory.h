#pragma once

#include "framework/core/gui/windowelement.h"

/// Creates the screens that layouts name. It lives in gScreenFactory.
class mtCHOGMenuFactory : public mtCScreenFactory {
 public:
  /// Registers the framework's screens, then the title's.
  void RegisterStandardMenus();

 protected:
  virtual void RegisterMenus() {}
};
