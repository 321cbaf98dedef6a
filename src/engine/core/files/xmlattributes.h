#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The XML parser checks each attribute of an element against every one before it, so that an element of a hundred
// thousand attributes would take minutes. No reader asks for more than a few of an element's attributes, so an
// element keeps only its first ones, and the rest are blanked before the parser sees the text.

namespace FH50 {

/// How many attributes of one element are read.
inline constexpr int kReadAttributes = 256;

struct TSurplusAttributes {
  int line = 0;  ///< Where the element starts, counted from 1.
  std::string element;
  int attributes = 0;
};

struct TAttributeBound {
  /// The elements whose attributes after the first kReadAttributes are to be blanked.
  std::vector<TSurplusAttributes> surplus;
  /// Where those attributes stand in the text: the first byte and the one after the last.
  std::vector<std::pair<size_t, size_t>> blanks;
  /// The line of a blanked attribute whose name the element gave before, which makes the text no XML; 0 when none.
  int repeatedLine = 0;
  std::string repeatedName;
};

/// Finds the start tags of the text as the parser reads them, in one pass, and the surplus attributes among them. A
/// tag that is no sound XML is left from where it stops being so, for the parser to name.
TAttributeBound FindSurplusAttributes(std::string_view text);
/// How deep the elements of the text that have end tags nest, as far as its markup is sound: a top-level element is at
/// 1. An element closed in its own tag, as <a/>, is not counted, though it may hold attributes; <a></a> is.
int DeepestNestingWithEndTags(std::string_view text);
/// Each byte of the surplus attributes becomes a space but a line end, so that the lines stay where they were.
std::string WithoutSurplusAttributes(std::string_view text, const TAttributeBound& bound);

}  // namespace FH50
