#pragma once

#include "framework/core/gui/window.h"
#include "framework/core/typeid.h"
#include "framework/platform/service.h"

/// A window that a layout creates by a type name, the class's `kTypeName`.
class mtIWindowElement : public mtCWindow {
 public:
  virtual mtTypeId GetElementTypeId() const = 0;
};

/// Creates the elements of a layout.
class mtCWindowElementFactory : public mtCTypeRegistry<mtIWindowElement> {
 public:
  virtual ~mtCWindowElementFactory() = default;

  /// Registers the framework's own element types.
  void RegisterWindowElements();
};

/// Creates the screens of a layout; it is asked before the element factory. The menu factory derives from it and is
/// created into gScreenFactory.
class mtCScreenFactory : public mtCTypeRegistry<mtCWindow> {
 public:
  virtual ~mtCScreenFactory() = default;
};

inline Service<mtCWindowElementFactory> gWindowElementFactory;
inline Service<mtCScreenFactory> gScreenFactory;
