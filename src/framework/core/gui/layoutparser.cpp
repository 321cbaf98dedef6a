#include "framework/core/gui/layoutparser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "framework/platform/files/file.h"
#include "framework/platform/files/resourcefilename.h"

namespace {

/// Splits the text of one file into tokens. The format is ASCII: every other byte counts as white space, and is
/// dropped from a quoted value.
class LayoutLexer {
 public:
  LayoutLexer(std::string_view text, const TString& fileName) : text_(text), counted_(text.data()), file_(fileName) {}

  bool AtEnd() const { return text_.empty(); }

  LayoutToken ReadLayoutToken() {
    LayoutToken token;
    token.name = ReadLayoutWord();
    if (token.name.StartsWith("#")) return PassOverMisplacedNote(std::move(token));
    token.file = file_;
    token.line = LineOfTokenStart(token.name.ByteLength());
    SkipLayoutWhitespace();
    token.isAttribute = Accept('=') || text_.starts_with('"');
    if (token.isAttribute) token.value = ReadLayoutValue();
    return token;
  }

 private:
  /// A word that begins with "#" stands where white space of its own did not come before it: at the start of the file,
  /// or right after a value that took the line end. Its author meant a note, so its line is one, and named.
  LayoutToken PassOverMisplacedNote(LayoutToken word) {
    word.file = file_;
    word.line = LineOfTokenStart(word.name.ByteLength());
    std::string_view rest = TakeUntil([](char byte) { return byte == '\n'; });
    rest.remove_suffix(rest.ends_with('\r') ? 1 : 0);
    std::string note = std::string(word.name.View()) + std::string(rest);
    std::erase_if(note, [](char byte) { return !IsAscii(byte); });
    FH50::ReportContentFault(FH50::ContentMistake::kError, {word.file, word.line},
                             "\"%s\" is passed over as a note; a \"#\" starts a note only after white space that no "
                             "value took, so put a blank line or a blank before it",
                             TString(note));
    return {};
  }

  static bool IsAscii(char byte) { return static_cast<signed char>(byte) >= 0; }
  static bool IsWhitespace(char byte) { return static_cast<signed char>(byte) <= ' '; }

  /// The line of the word that ends where the text now begins.
  int LineOfTokenStart(int wordLength) {
    const char* start = text_.data() - wordLength;
    line_ += static_cast<int>(std::count(counted_, start, '\n'));
    counted_ = start;
    return line_;
  }

  bool Accept(char byte) {
    if (!text_.starts_with(byte)) return false;
    text_.remove_prefix(1);
    return true;
  }

  template <typename Predicate>
  std::string_view TakeUntil(Predicate stops) {
    const std::string_view taken(text_.begin(), std::find_if(text_.begin(), text_.end(), stops));
    text_.remove_prefix(taken.size());
    return taken;
  }

  /// A "#" starts a comment only directly after white space that this same call has skipped.
  void SkipLayoutWhitespace() {
    while (!AtEnd() && IsWhitespace(text_.front())) {
      text_.remove_prefix(1);
      if (text_.starts_with('#')) TakeUntil([](char byte) { return byte == '\n'; });
    }
  }

  TString ReadLayoutWord() {
    SkipLayoutWhitespace();
    return TakeUntil([](char byte) { return IsWhitespace(byte) || byte == '='; });
  }

  TString ReadLayoutValue() {
    SkipLayoutWhitespace();
    const bool quoted = Accept('"');
    std::string value(TakeUntil([quoted](char byte) { return quoted ? byte == '"' : IsWhitespace(byte); }));
    if (!AtEnd()) text_.remove_prefix(1);
    std::erase_if(value, [](char byte) { return !IsAscii(byte); });
    return value;
  }

  std::string_view text_;
  const char* counted_;
  int line_ = 1;
  TString file_;
};

/// Gathers a file and those that it includes into one layout.
class LayoutReader {
 public:
  explicit LayoutReader(ParsedLayout& layout) : layout_(layout) {}

  /// `include` is the token that names the file; null for the layout itself.
  void ReadFile(const TString& fileName, const LayoutToken* include = nullptr) {
    const TString identity = fileName.Lowered();
    if (std::find(openFiles_.begin(), openFiles_.end(), identity) != openFiles_.end()) {
      Complain(include, "\"%s\" includes itself", fileName);
      return;
    }
    const auto file = CreateFileObject();
    if (!file->Open(fileName, FileMode::kReadAsset)) {
      Complain(include, "cannot open \"%s\"", fileName);
      return;
    }
    const TString text = file->ReadAll();
    if (text.IsEmpty()) Complain(include, "\"%s\" is empty", fileName);
    openFiles_.push_back(identity);
    ParseLayoutTokens(text, fileName);
    openFiles_.pop_back();
  }

 private:
  void ParseLayoutTokens(const TString& text, const TString& fileName) {
    LayoutLexer lexer(text.View(), fileName);
    while (!lexer.AtEnd()) {
      LayoutToken token = lexer.ReadLayoutToken();
      if (token.name == "include") {
        ReadFile(mtCResourceFileName(token.value).GetName(), &token);
      } else if (token.name == "styleDefine") {
        layout_.styles.emplace(token.value, ReadStyleDefinition(lexer));
      } else if (token.name.HasText()) {
        layout_.tokens.push_back(std::move(token));
      }
    }
  }

  /// The layout itself is named once; the files that it includes may be many, and the first few of each kind of
  /// mistake are named (FH50::TFaultScope).
  template <typename... Arguments>
  void Complain(const LayoutToken* include, const char* format, const Arguments&... arguments) const {
    if (include) {
      FH50::ReportContentFault(FH50::ContentMistake::kError, {include->file, include->line}, format, arguments...);
    } else {
      LogFormat("ERROR: Layout %s: %s", layout_.fileName, TStringFormat::Format(format, arguments...));
    }
  }

  static KeyValueTable ReadStyleDefinition(LayoutLexer& lexer) {
    KeyValueTable style;
    while (!lexer.AtEnd()) {
      const LayoutToken token = lexer.ReadLayoutToken();
      if (token.name == "}") break;
      if (token.name.HasText() && token.name != "{") SetTableValue(style, token.name, token.value);
    }
    return style;
  }

  ParsedLayout& layout_;
  std::vector<TString> openFiles_;
};

}  // namespace

ParsedLayout ParseLayoutFile(const TString& fileName) {
  ParsedLayout layout;
  layout.fileName = fileName;
  const FH50::TFaultScope faults(fileName);
  LayoutReader(layout).ReadFile(fileName);
  return layout;
}
