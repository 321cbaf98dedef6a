#pragma once

#include "framework/entities/entity.h"

// A scene's extras are told apart by their names. Every "BNS-" object is a bonus item: trash, which flies into the
// recycle bin, or else a lost-and-found item, a creature for the wildlife album.

inline constexpr const char* kBonusPrefix = "BNS-";

inline bool IsTrashName(const TString& name) { return name.Contains("BNS-item0"); }
inline bool IsTrashItem(const mtCHOGEntity& entity) { return IsTrashName(GetEntityName(entity)); }
inline bool IsRecycleBinEntity(const mtCHOGEntity& entity) { return GetEntityName(entity).Contains("MASK-recycleBin"); }
