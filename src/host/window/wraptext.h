#pragma once

#include <string>
#include <string_view>

namespace host {

/// The text in lines of at most `width` characters, broken at spaces. A word longer than a line, such as a path, is
/// broken after its last slash that fits, or else where the line ends. The line breaks of the text stay.
std::string WrapText(std::string_view text, size_t width);

}  // namespace host
