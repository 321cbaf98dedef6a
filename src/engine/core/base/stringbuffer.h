#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace FH50 {

/// The storage that copies of a `TString` share. The text never changes while it is shared, and what is cached about it
/// is atomic, so readers on any thread need neither a lock nor a copy of their own.
class TStringBuffer {
 public:
  /// Starts with one reference.
  explicit TStringBuffer(std::string_view text) : text_(text) {}

  void AddReference() { references_.fetch_add(1, std::memory_order_relaxed); }
  /// The last release deletes the buffer.
  void Release();
  bool IsShared() const { return references_.load(std::memory_order_acquire) > 1; }

  const std::string& Text() const { return text_; }
  /// For the only holder: forgets what is cached, and opens the text to changes.
  std::string& Edit();

  int CharCount() const;
  /// Where a character starts; the offset of the terminator for an index past the end.
  size_t ByteOffsetOf(int index) const;

 private:
  static constexpr int kUnknown = -1;

  /// The last place looked up, from which the next lookup walks.
  struct alignas(8) Cursor {
    int32_t index;
    int32_t offset;
  };

  std::string text_;
  std::atomic<int> references_ = 1;
  mutable std::atomic<int> charCount_ = kUnknown;
  /// Valid with `charCount_`: every character is a lead byte and its continuation bytes, so one can walk backwards.
  mutable std::atomic<bool> reversible_ = false;
  mutable std::atomic<Cursor> cursor_ = Cursor{0, 0};
};

}  // namespace FH50
