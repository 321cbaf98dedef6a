#pragma once

#include <cassert>
#include <memory>
#include <utility>

/// Owns one of the framework's singletons. Each is declared beside its interface,
///
///     inline Service<mtIAudioManager> gAudioManager;
///
/// and used like a pointer that is null until Create and after Destroy. Services are created and destroyed by hand, in
/// a fixed order; nothing happens to them when the program exits. Main thread only.
template <class Interface>
class Service {
 public:
  constexpr Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  /// Destroys the present instance, if any, and constructs a new one. It can be reached once its constructor returns.
  template <class Implementation = Interface, class... Arguments>
  Implementation& Create(Arguments&&... arguments) {
    Destroy();
    auto* instance = new Implementation(std::forward<Arguments>(arguments)...);
    instance_ = instance;
    return *instance;
  }

  /// Destroys the present instance, if any, and takes over one that was made elsewhere.
  void Adopt(std::unique_ptr<Interface> instance) {
    Destroy();
    instance_ = instance.release();
  }

  /// The instance can still be reached while its destructor runs, so the things it owns may sign off with it.
  void Destroy() {
    delete instance_;
    instance_ = nullptr;
  }

  Interface* Get() const { return instance_; }
  Interface* operator->() const {
    assert(instance_ != nullptr);
    return instance_;
  }
  Interface& operator*() const { return *operator->(); }
  explicit operator bool() const { return instance_ != nullptr; }

 private:
  Interface* instance_ = nullptr;
};
