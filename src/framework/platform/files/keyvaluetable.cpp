#include "framework/platform/files/keyvaluetable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "framework/platform/files/file.h"

namespace {

constexpr std::string_view kCommentMark = "--";
constexpr std::string_view kQuotedEnd = "\",";

void Skip(std::string_view& text, size_t count) { text.remove_prefix(std::min(count, text.size())); }

/// Removes and returns the text before `end`, which may lie beyond it, without the bytes that are not ASCII.
std::string TakeAscii(std::string_view& text, size_t end) {
  std::string taken(text.substr(0, end));
  std::erase_if(taken, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  Skip(text, end);
  return taken;
}

/// Leaves the text at the comma after a plain value, or just behind the comma after a quoted one.
std::string TakeValue(std::string_view& text) {
  Skip(text, text.find_first_not_of(" \t\r\n"));
  if (!text.starts_with('"')) return TakeAscii(text, text.find(','));

  Skip(text, 1);
  std::string value = TakeAscii(text, text.find(kQuotedEnd));
  Skip(text, kQuotedEnd.size());
  return value;
}

const TString* FindValue(const KeyValueTable& table, const TString& key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void LoadKeyValueTable(KeyValueTable& table, const TString& fileName) {
  ParseKeyValueText(table, ReadAssetText(fileName));
}

void ParseKeyValueText(KeyValueTable& table, const TString& text) {
  std::string_view rest = text.View();
  while (!rest.empty()) {
    std::string key = TakeAscii(rest, rest.find_first_of("=\n"));
    const bool hasValue = rest.starts_with('=');
    Skip(rest, 1);
    if (!hasValue) continue;

    std::erase_if(key, [](char character) { return character == ' ' || character == '\t'; });
    const std::string value = TakeValue(rest);
    if (!key.starts_with(kCommentMark)) table.emplace(key, value);
    Skip(rest, 1);
  }
}

int GetTableInt(const KeyValueTable& table, const TString& key, int fallback) {
  const TString* value = FindValue(table, key);
  return value ? ParseInt(*value) : fallback;
}

float GetTableFloat(const KeyValueTable& table, const TString& key, float fallback) {
  const TString* value = FindValue(table, key);
  return value ? ParseFloat(*value) : fallback;
}

TString GetTableText(const KeyValueTable& table, const TString& key, const TString& fallback) {
  const TString* value = FindValue(table, key);
  return value ? *value : fallback;
}

TString GetTableString(const KeyValueTable& table, const TString& key) { return GetTableText(table, key, {}); }

void SetTableValue(KeyValueTable& table, const TString& key, const TString& value) {
  table.insert_or_assign(key, value);
}

void MergeTable(KeyValueTable& destination, const KeyValueTable& source) {
  for (const auto& [key, value] : source) SetTableValue(destination, key, value);
}

int ParseInt(const TString& text) { return text.ToInt(); }

float ParseFloat(const TString& text) {
  const float value = text.ToFloat();
  return std::isfinite(value) ? value : 0.0f;
}
