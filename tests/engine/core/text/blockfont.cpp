#include "blockfont.h"

#include <algorithm>

namespace support {
namespace {

constexpr int kStepsPerUnit = 128;

void Put(std::string& out, int value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i));
}

}  // namespace

Outline& Outline::Command(std::initializer_list<int> command) {
  for (int byte : command) Put(bytes, byte, 1);
  return *this;
}

Outline& Outline::Path(int command, std::initializer_list<int> coordinates) {
  Put(bytes, command, 1);
  for (int coordinate : coordinates) Put(bytes, coordinate * kStepsPerUnit, 2);
  return *this;
}

Outline& Outline::Box(const FH50::TRect& box) {
  Path(4, {box.left, box.top}).Path(5, {box.right, box.top}).Path(5, {box.right, box.bottom});
  return Path(5, {box.left, box.bottom}).Path(5, {box.left, box.top});
}

std::string FontFile(std::vector<BlockGlyph> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
  std::string table = "MVC4";
  Put(table, glyphs.size(), 2);
  table.resize(12);
  std::string outlines;
  for (const BlockGlyph& glyph : glyphs) {
    Put(table, glyph.code, 4);
    for (int metric : {glyph.ink.left, glyph.ink.right, glyph.ink.top, glyph.ink.bottom, glyph.advance}) {
      Put(table, metric * kStepsPerUnit, 2);
    }
    Put(table, 12 + 18 * glyphs.size() + outlines.size(), 4);
    outlines += Outline().Box(glyph.ink).Command({8}).bytes;
  }
  return table + outlines;
}

std::string BlockFont(std::u32string_view characters) {
  std::vector<BlockGlyph> glyphs = {{U' ', {1, 0, 1, 0}}, {U'W', {1, -12, 9, 0}}, {U'g', {1, -8, 9, 4}}};
  for (char32_t code : characters) glyphs.push_back({code, {1, -12, 9, 0}});
  return FontFile(glyphs);
}

}  // namespace support
