#include "engine/core/particles/particlecollection.h"

namespace FH50 {

void TParticleCollection::Allocate(size_t capacity, size_t stride) {
  capacity_ = capacity;
  stride_ = stride;
  storage_ = std::vector<float>(capacity * stride);
  live_.clear();
  live_.reserve(capacity);
  free_.resize(capacity);
  for (size_t i = 0; i < capacity; ++i) free_[i] = storage_.data() + i * stride;
}

std::span<float> TParticleCollection::Add() {
  live_.push_back(free_.back());
  free_.pop_back();
  const std::span<float> record(live_.back(), stride_);
  std::fill(record.begin(), record.end(), 0.0f);
  return record;
}

}  // namespace FH50
