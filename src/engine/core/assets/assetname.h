#pragma once

#include <set>

#include "engine/core/base/string.h"

// An asset name is a file name whose extension may be left out, then optionally a part selector, then optionally
// options: "models/fox.p3d<tail>?slow,alpha". What an option means is up to the asset's class.

namespace FH50 {

using TAssetOptions = std::set<TString>;

/// The name up to its first '?'.
TString StripAssetOptions(const TString& name);

/// Adds the name's options, which ',' or '?' separate, to the set.
void ParseAssetOptions(const TString& name, TAssetOptions& options);

/// "?a,b", or the empty text for no options.
TString JoinAssetOptions(const TAssetOptions& options);

// `list` is written as "slow,alpha". The options of the result are in order and without duplicates.
TString AddAssetOptions(const TString& name, const TString& list);
TString SubtractAssetOptions(const TString& name, const TString& list);

/// The name up to and including its last '/'; empty without one.
TString GetFolderOfName(const TString& name);

/// The extension after the last '.', without it and in lower case; empty without a '.'. File names ignore case, so
/// "Hero.DAE" is a model as "hero.dae" is, and "Big.PNG" a picture as "big.png" is.
TString ExtensionOfName(const TString& fileName);

/// Whether the file `name` + `extension` exists, whatever the case of its name. A loose file whose name differs from
/// `name` only in case is named once in the log with its own name, which tools that mind case need; the extension is
/// the caller's own, and its case does not count.
bool AssetFileExists(const TString& name, const TString& extension = {});

/// The name if such a file exists, or else the name with the first standard extension under which one does, or else
/// the empty text.
TString ResolveAssetName(const TString& name);

/// The text between the last '<' and the last '>'; empty without a '<'.
TString ExtractAngleName(const TString& name);

}  // namespace FH50
