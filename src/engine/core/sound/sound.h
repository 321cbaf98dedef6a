#pragma once

#include <memory>
#include <optional>

#include "engine/core/assets/asset.h"
#include "engine/core/base/contentlog.h"
#include "engine/core/base/string.h"

namespace FH50 {

class TSoundDataSource;
class TSoundInstance;

/// A sound file, opened once and played any number of times.
class TSound final : public TAsset {
 public:
  FH50_CLASS(TSound, TAsset);

  /// The sound of a name such as "audio/theme?group=1&inmemory", where the extension may be left out. "group=" gives
  /// its volume group (else 0), and "inmemory" keeps it from being streamed from its file. Null when there is no such
  /// file, or the name belongs to another kind of asset. Without `loadNow` the loading goes on in the background.
  static std::shared_ptr<TSound> Get(const TString& name, bool loadNow = false);
  /// `base` if that file exists, else `base` with the first known extension that does; empty when there is none.
  static TString ResolveFileName(const TString& base);

  TSound(TString fileName, int group, bool inMemory);

  /// Starts a new instance, which plays on whether or not the caller keeps it. Waits for the sound to be loaded; null
  /// when that fails.
  std::shared_ptr<TSoundInstance> Play(bool looping = false, float fadeInSeconds = 0);

  /// In seconds. Waits for the sound to be loaded; 0 when that fails.
  float GetLength();
  /// The file's name, with its extension and without options.
  const TString& GetName() const { return fileName_; }
  int GetGroup() const { return group_; }
  /// Null until the sound is loaded.
  std::shared_ptr<TSoundDataSource> GetDataSource() const { return IsLoaded() ? dataSource_ : nullptr; }

  bool DoLoad() override;

 private:
  const TString fileName_;
  const int group_;
  const bool inMemory_;
  std::shared_ptr<TSoundDataSource> dataSource_;
  /// The content line that first asked for the sound, which a file that cannot be played is named at.
  std::optional<TContentNaming> naming_;
};

}  // namespace FH50
