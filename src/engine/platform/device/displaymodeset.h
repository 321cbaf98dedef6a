#pragma once

#include <cstdint>
#include <set>

namespace FH50 {

/// A screen mode that the player may choose.
struct TDisplayModeEntry {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;

  uint32_t GetKey() const { return width * height * bitsPerPixel; }
  bool operator<(const TDisplayModeEntry& other) const { return GetKey() < other.GetKey(); }
};

/// Screen modes in ascending order of width x height x bits. Of modes with the same product it keeps the first.
class TDisplayModeSet {
 public:
  void Add(const TDisplayModeEntry& entry) { entries_.insert(entry); }
  void Clear() { entries_.clear(); }

  /// The stored entry with the same key, or null.
  const TDisplayModeEntry* Find(const TDisplayModeEntry& entry) const {
    const auto found = entries_.find(entry);
    return found == entries_.end() ? nullptr : &*found;
  }

  /// The first entry for null, else the one after the entry with the same key. Null when there is none.
  const TDisplayModeEntry* Next(const TDisplayModeEntry* entry) const {
    if (entry && !Find(*entry)) return nullptr;
    const auto next = entry ? entries_.upper_bound(*entry) : entries_.begin();
    return next == entries_.end() ? nullptr : &*next;
  }

 private:
  std::set<TDisplayModeEntry> entries_;
};

}  // namespace FH50
