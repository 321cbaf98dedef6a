#pragma once

#include <map>
#include <vector>

#include "framework/platform/files/keyvaluetable.h"
#include "framework/platform/types.h"

/// A word of a layout: an attribute with its value, or a bare name (a type name or a brace).
struct LayoutToken {
  TString name;
  TString value;
  bool isAttribute = false;
  /// Where it was written, for naming a mistake: the file (the layout or one that it includes) and the line.
  TString file;
  int line = 0;
};

using StyleMap = std::map<TString, KeyValueTable>;

/// A layout file with its includes expanded and its style definitions set aside.
struct ParsedLayout {
  TString fileName;
  std::vector<LayoutToken> tokens;
  StyleMap styles;
};

/// A file that cannot be read, or that includes itself, is logged and adds nothing.
ParsedLayout ParseLayoutFile(const TString& fileName);
