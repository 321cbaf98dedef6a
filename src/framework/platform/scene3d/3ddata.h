#pragma once

#include <map>
#include <memory>

#include "framework/platform/files/resourcefilename.h"
#include "framework/platform/service.h"

/// A loaded model, which any number of 3-D sprites may show.
class mtI3dModelData {
 public:
  virtual ~mtI3dModelData() = default;
  /// False when the name led to no model.
  virtual bool Exists() const { return true; }
};

/// A loaded animation of a model's bones.
class mtI3dAnimData {
 public:
  virtual ~mtI3dAnimData() = default;
  /// False when the name led to no animation.
  virtual bool Exists() const { return true; }
};

// For the caches. A name that leads to nothing gives data that shows or moves nothing.

/// "deer" is the visual scene "MaxScene" of models/deer/deer.dae.
std::shared_ptr<mtI3dModelData> Create3dModelData(const TString& name);
/// "walk" is the animation of models/walk.dae.
std::shared_ptr<mtI3dAnimData> Create3dAnimData(const TString& name);

/// Keeps one data object for each name.
template <class Data>
class mtC3dDataCache {
 public:
  /// Drops the entries that nothing outside the cache uses.
  void Clear() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.use_count() == 1; });
  }

 protected:
  std::shared_ptr<Data> Get(const TString& name, std::shared_ptr<Data> (*create)(const TString&)) {
    std::shared_ptr<Data>& data = entries_[name];
    if (!data) data = create(name);
    return data;
  }

 private:
  std::map<TString, std::shared_ptr<Data>> entries_;
};

class mtC3dModelDataManager : public mtC3dDataCache<mtI3dModelData> {
 public:
  std::shared_ptr<mtI3dModelData> GetModelData(const mtCResourceFileName& name) {
    return Get(name.GetName(), Create3dModelData);
  }
};

class mtC3dAnimDataManager : public mtC3dDataCache<mtI3dAnimData> {
 public:
  std::shared_ptr<mtI3dAnimData> GetAnimData(const mtCResourceFileName& name) {
    return Get(name.GetName(), Create3dAnimData);
  }
};

inline Service<mtC3dModelDataManager> g3dModelDataManager;
inline Service<mtC3dAnimDataManager> g3dAnimDataManager;

/// Clears both caches.
void Clear3dDataCaches();
