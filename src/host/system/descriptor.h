#pragma once

#include <utility>

namespace host {

/// Owns an open file descriptor of the operating system, or none.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return number_ >= 0; }
  int Get() const { return number_; }
  /// Hands the descriptor to a new owner.
  int Release() { return std::exchange(number_, -1); }

 private:
  int number_;
};

}  // namespace host
