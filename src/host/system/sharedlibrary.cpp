#include "host/system/sharedlibrary.h"

#include <dlfcn.h>

#include "host/system/paths.h"

namespace host {

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const std::string& path, std::string* error) {
  // An empty name would give the program itself, and one without a slash would be searched for.
  const std::string absolute = AbsolutePath(path);
  void* handle = absolute.empty() ? nullptr : dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
  if (error) *error = absolute.empty() ? "no file name" : dlerror();
  return nullptr;
}

std::unique_ptr<SharedLibrary> SharedLibrary::LoadInstalled(const char* name, std::string* error) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (handle) return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
  if (error) *error = dlerror();
  return nullptr;
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace host
