#include "framework/entities/components/acttriggercomponent.h"

#include "framework/entities/components/namecomponent.h"
#include "framework/entities/entity.h"

void mtCActTriggerComponent::Init() { acts_ = GetOwner().Name().GetParameter(kParameter); }

bool mtCActTriggerComponent::ActListContains(int act) const {
  for (TString rest = acts_; rest.HasText();) {
    if (FH50::TakeToken(rest, "-").ToInt() == act) return true;
  }
  return false;
}
