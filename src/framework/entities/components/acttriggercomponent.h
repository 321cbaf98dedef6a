#pragma once

#include "framework/entities/component.h"

/// Limits an entity to the acts that its parameter "acts" lists, such as "1-3".
class mtCActTriggerComponent final : public ComponentClass<mtCActTriggerComponent> {
 public:
  static constexpr const char* kTypeName = "mtCActTriggerComponent";
  static constexpr const char* kParameter = "acts";
  using ComponentClass::ComponentClass;

  bool ActListContains(int act) const;
  /// An empty list stands for every act.
  bool IsActiveInAct(int act) const { return acts_.IsEmpty() || ActListContains(act); }

  void Init() override;

 private:
  TString acts_;
};
