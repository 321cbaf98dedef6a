#pragma once

#include <memory>

class mtCWindow;
struct ParsedLayout;

/// Builds the first element of a layout with all that is nested in it. Null, with a log line, when the layout names
/// no known type.
std::unique_ptr<mtCWindow> BuildLayout(const ParsedLayout& layout, bool inputBlocking);
