#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace FH50 {

using TBytes = std::vector<uint8_t>;
using TByteSpan = std::span<const uint8_t>;

inline TByteSpan AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(TByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

/// Reads little-endian values from bytes that it does not own and does not trust. A read that does not fit gives zero
/// (or nothing) and fails the reader for good, so a parser may read a whole record and ask `Ok` once.
class TByteReader {
 public:
  explicit TByteReader(TByteSpan bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return Remaining() == 0; }

  /// Whether `count` items of `itemSize` bytes are left: ask before a count from the data sizes an allocation.
  bool Holds(size_t count, size_t itemSize = 1) const {
    return ok_ && (itemSize == 0 || count <= Remaining() / itemSize);
  }

  uint8_t ReadU8() { return Read<uint8_t>(); }
  uint16_t ReadU16() { return Read<uint16_t>(); }
  uint32_t ReadU32() { return Read<uint32_t>(); }
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  float ReadFloat() { return std::bit_cast<float>(ReadU32()); }

  TByteSpan ReadBytes(size_t count) {
    if (!Holds(count)) {
      Fail();
      return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  std::string_view ReadText(size_t count) { return AsText(ReadBytes(count)); }
  void Skip(size_t count) { ReadBytes(count); }

  void Seek(size_t position) {
    if (ok_ && position <= bytes_.size()) {
      position_ = position;
    } else {
      Fail();
    }
  }

  /// Lets a parser reject a value in the same way as a short read.
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

 private:
  template <typename T>
  T Read() {
    uint64_t value = 0;
    int shift = 0;
    for (const uint64_t byte : ReadBytes(sizeof(T))) {
      value |= byte << shift;
      shift += 8;
    }
    return static_cast<T>(value);
  }

  TByteSpan bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace FH50
