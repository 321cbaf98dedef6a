#pragma once

#include <memory>
#include <string>

namespace host {

/// A loaded shared object. Its functions are valid for as long as it lives.
class SharedLibrary {
 public:
  /// Loads exactly that file, whatever its extension; no search path applies. Null on failure, with the reason in
  /// `error` if given.
  static std::unique_ptr<SharedLibrary> Load(const std::string& path, std::string* error = nullptr);
  /// Loads a library of the system by the name that programs are linked with (`libogg.so.0`), where the dynamic linker
  /// finds it. Only for names written in the code.
  static std::unique_ptr<SharedLibrary> LoadInstalled(const char* name, std::string* error = nullptr);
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
