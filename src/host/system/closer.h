#pragma once

namespace host {

/// The deleter that gives a C handle an owner: `std::unique_ptr<lua_State, Closer<lua_close>>`.
template <auto Close>
struct Closer {
  template <class Handle>
  void operator()(Handle* handle) const {
    Close(handle);
  }
};

}  // namespace host
