#pragma once

#include <atomic>

namespace host {

/// While it lives, `Use<Service>()` gives `replacement` in place of the machine's own service. Make it before the
/// code that uses the service starts, and keep it until that code and its threads have ended.
template <class Service>
class Substitution {
 public:
  explicit Substitution(Service& replacement) : previous_(current_.exchange(&replacement)) {}
  ~Substitution() { current_ = previous_; }
  Substitution(const Substitution&) = delete;
  Substitution& operator=(const Substitution&) = delete;

  static Service* Current() { return current_.load(std::memory_order_acquire); }

 private:
  static inline std::atomic<Service*> current_ = nullptr;
  Service* previous_;
};

/// The one way to reach a host service: `host::Use<host::Clock>().Milliseconds()`. Takes no lock.
///
/// A service is an interface with a static `Native()` that returns the machine's own form: `Clock`, `Disk`,
/// `Launcher`, `WindowSystem`, `Graphics` and `AudioSystem`.
template <class Service>
Service& Use() {
  Service* replacement = Substitution<Service>::Current();
  return replacement ? *replacement : Service::Native();
}

}  // namespace host
