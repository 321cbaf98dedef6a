#pragma once

#include "framework/entities/component.h"
#include "framework/platform/service.h"

/// Makes components by type id, for the entity factory and for restoring a scene.
class mtCHOGComponentFactory : public mtCTypeRegistry<mtIComponent, mtCHOGEntity&> {
 public:
  void RegisterComponents();
};

inline Service<mtCHOGComponentFactory> gComponentFactory;
