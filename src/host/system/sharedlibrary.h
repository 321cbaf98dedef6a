#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {

/// A loaded shared object. Its functions are valid for as long as it lives.
class SharedLibrary {
 public:
  /// Loads exactly that file, whatever its extension; no search path applies. Null on failure, with the reason in
  /// `error` if given.
  static std::unique_ptr<SharedLibrary> Load(const std::string& path, std::string* error = nullptr);
  /// Opens a library of the system by the name that programs are linked with (`libm.so.6`), where the dynamic linker
  /// finds it, and keeps it until the process ends, so that no function bound into it can dangle. `bind` points the
  /// caller's function pointers into it (with Bind). False, with the reason in `error`, where the library is missing or
  /// `bind` answers false. Only for names written in the code.
  static bool OpenInstalled(const char* name, const std::function<bool(const SharedLibrary&)>& bind,
                            std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// An `extern "C"` function, or null: `library.Find<int(const char*)>("Name")`.
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }
  /// Points `function` at the one of that name; false, leaving it null, where there is none.
  template <class Function>
  bool Bind(Function*& function, const char* name) const {
    function = Find<Function>(name);
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* FindSymbol(const char* name) const;

  void* handle_;
};

}  // namespace host
