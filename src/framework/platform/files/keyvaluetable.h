#pragma once

#include <map>

#include "framework/platform/types.h"

/// Tuning values and attributes by name. In a file, which is ASCII, every entry ends with a comma:
///
///     hintTime = 5000,
///     title = "Quoted, so it may hold commas",
///     -- a key that starts with two dashes = is a comment,
///
/// Keys lose their blanks and are case-sensitive. A quoted entry must be the last on its line.
using KeyValueTable = std::map<TString, TString>;

/// Adds the entries of a file below "assets/"; a missing file adds nothing. A key keeps the first value it was given.
void LoadKeyValueTable(KeyValueTable& table, const TString& fileName);
void ParseKeyValueText(KeyValueTable& table, const TString& text);

// The fallback is for an absent key only: a value that is no number reads as 0.
int GetTableInt(const KeyValueTable& table, const TString& key, int fallback);
float GetTableFloat(const KeyValueTable& table, const TString& key, float fallback);
TString GetTableText(const KeyValueTable& table, const TString& key, const TString& fallback);
/// Empty for an absent key.
TString GetTableString(const KeyValueTable& table, const TString& key);

void SetTableValue(KeyValueTable& table, const TString& key, const TString& value);
/// Copies every entry of `source`, replacing the values of keys that both hold.
void MergeTable(KeyValueTable& destination, const KeyValueTable& source);

/// The decimal number that the text starts with, after white space, or 0. Saturates at the ends of the range.
int ParseInt(const TString& text);
/// Likewise, with "." as the decimal point. What is not finite reads as 0.
float ParseFloat(const TString& text);
