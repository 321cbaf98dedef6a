#include "host/window/wraptext.h"

#include <algorithm>

namespace host {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

size_t CountCharacters(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuationByte(byte); }));
}

/// Where the first `count` characters of the text end, in bytes.
size_t EndOfCharacters(std::string_view text, size_t count) {
  size_t characters = 0;
  for (size_t end = 0; end < text.size(); ++end) {
    if (!IsContinuationByte(text[end]) && characters++ == count) return end;
  }
  return text.size();
}

/// The first piece of a word that does not fit on a line of its own.
size_t CutOfLongWord(std::string_view word, size_t width) {
  const size_t end = EndOfCharacters(word, std::max<size_t>(width, 1));
  const size_t slash = word.substr(0, end).find_last_of("/\\");
  return slash != std::string_view::npos && slash + 1 < end ? slash + 1 : end;
}

void WrapParagraph(std::string_view paragraph, size_t width, std::string& wrapped) {
  std::string line;
  const auto endLine = [&] {
    wrapped += line + '\n';
    line.clear();
  };
  size_t start = 0;
  while (start < paragraph.size()) {
    const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && CountCharacters(line) + 1 + CountCharacters(word) > width) endLine();
    while (CountCharacters(word) > width) {
      if (!line.empty()) endLine();
      const size_t cut = CutOfLongWord(word, width);
      line = word.substr(0, cut);
      endLine();
      word.remove_prefix(cut);
    }
    if (word.empty()) continue;
    if (!line.empty()) line += ' ';
    line += word;
  }
  wrapped += line;
}

}  // namespace

std::string WrapText(std::string_view text, size_t width) {
  std::string wrapped;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                  wrapped);
    if (end == std::string_view::npos) return wrapped;
    wrapped += '\n';
    start = end + 1;
  }
}

}  // namespace host
