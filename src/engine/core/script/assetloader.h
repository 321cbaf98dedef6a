#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/base/string.h"

namespace FH50 {

class TAsset;
class TTextureAtlas;

/// Preloads the assets that a Lua list file names (its language is in assetloadersupport.lua), and keeps them and the
/// atlases that it builds alive for as long as it lives. The loading itself happens on the loader thread.
class TAssetLoader {
 public:
  virtual ~TAssetLoader() = default;

  /// Runs the file in a script of its own and then, unless `tableName` is empty, collects the list in that global.
  /// False when the file fails or the global is no table; what was collected until then stays.
  bool RunScript(const TString& listFile, const TString& tableName);
  /// Closes an open atlas section and requests everything that was collected.
  void Start();

  /// The known file after `previous` whose name begins with `mask`; empty after the last.
  virtual TString GetNextFile(const TString& mask, const TString& previous, bool recurse);
  /// Collects the files that begin with `mask`, or takes them out again.
  void AddFiles(const TString& mask, bool exclude, bool recurse);
  /// Gives these "?" options to the files below `prefix` that are collected from now on.
  void SetFlags(const TString& prefix, const TString& options) { flags_[prefix] = options; }
  /// The name with the options of every prefix that it begins with, longest first.
  TString DecorateName(const TString& name) const;

  /// The files collected between these two go into one atlas. Nested sections share it, under the outermost name.
  void StartAtlas(const TString& name);
  void EndAtlas();

 private:
  static void DropAnimationFiles(std::set<TString>& names);
  void RequestFiles();

  std::map<TString, TString> flags_;  ///< Options by prefix.
  std::set<TString> files_;
  std::set<TString> atlasFiles_;
  TString atlasName_;
  int atlasDepth_ = 0;
  std::vector<std::shared_ptr<TTextureAtlas>> atlases_;
  std::vector<std::shared_ptr<TAsset>> assets_;
};

}  // namespace FH50
