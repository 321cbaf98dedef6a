#pragma once

#include "framework/hiddenobject/hud/collectionlistbuilder.h"

/// Leaves the bonus items off the find list: a scene is complete without them.
class CGameSpecificCollectionListBuilder final : public mtCCollectionListBuilder {
 protected:
  bool IsListed(const mtCHOGEntity& entity) const override;
};
