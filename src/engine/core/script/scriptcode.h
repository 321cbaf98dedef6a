#pragma once

#include <memory>

#include "engine/core/assets/asset.h"
#include "engine/core/base/string.h"

namespace FH50 {

/// A script file compiled to bytecode, ready for TScript::RunCode.
class TScriptCode : public TAsset {
 public:
  FH50_CLASS(TScriptCode, TAsset);

  explicit TScriptCode(TString bytes);

  /// The chunk of a file, whose "?" options are ignored. A file is parsed once per run. On failure the result is null
  /// and `errorText`, if given, receives Lua's message.
  static std::shared_ptr<TScriptCode> Compile(const TString& name, TString* errorText = nullptr);

  const TString& GetBytes() const { return bytes_; }

  bool DoLoad() override { return true; }

 private:
  TString bytes_;
};

}  // namespace FH50
