#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace FH50 {

/// The particles of one system: records of `stride` floats in one block, each either live or free. Nothing is allocated
/// when a particle comes or goes.
class TParticleCollection {
 public:
  /// Forgets every particle and makes room for `capacity` records.
  void Allocate(size_t capacity, size_t stride);
  void Reset() { Allocate(0, 0); }
  /// What one record of `stride` floats takes, with its place in the lists of live and free records.
  static constexpr size_t BytesPerRecord(size_t stride) { return stride * sizeof(float) + 2 * sizeof(float*); }

  size_t GetCapacity() const { return capacity_; }
  size_t GetCount() const { return live_.size(); }
  bool IsFull() const { return free_.empty(); }

  /// The live records, oldest first.
  std::span<float* const> GetLive() const { return live_; }

  /// Makes the record that was freed last the newest particle, filled with zeros. The collection must not be full.
  std::span<float> Add();

  /// Hands every live record to `update`, newest first, and frees those for which it returns false.
  template <typename Update>
  void UpdateEach(Update update) {
    const size_t freeBefore = free_.size();
    for (auto record = live_.rbegin(); record != live_.rend(); ++record) {
      if (update(std::span<float>(*record, stride_))) continue;
      free_.push_back(*record);
      *record = nullptr;
    }
    if (free_.size() != freeBefore) std::erase(live_, nullptr);
  }

 private:
  size_t capacity_ = 0;
  size_t stride_ = 0;
  std::vector<float> storage_;
  std::vector<float*> live_;
  std::vector<float*> free_;
};

}  // namespace FH50
