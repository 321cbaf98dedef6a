#pragma once

#include <memory>

#include "framework/platform/files/keyvaluetable.h"

class mtCWindow;
struct ParsedLayout;

/// Builds the first element of a layout with all that is nested in it. Null, with a log line, when the layout names
/// no known type. A misspelt type is named, and left out with its block; an attribute that the element does not read,
/// and a number that is not one, are named with their line.
std::unique_ptr<mtCWindow> BuildLayout(const ParsedLayout& layout, bool inputBlocking);

/// For an element's ReadAttributes: names a mistake in the value of `key` with the layout file and the line where it
/// was written. Outside a layout load, or for another table, it names what it can.
void ReportAttributeMistake(FH50::ContentMistake kind, const KeyValueTable& attributes, const TString& key,
                            const TString& what);

/// In an element's ReadAttributes: where its type name was written, for a mistake that shows only later. The file is
/// empty outside a layout load.
FH50::TContentPlace GetPlaceOfElementBeingRead();
