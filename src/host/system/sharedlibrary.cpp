#include "host/system/sharedlibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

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

bool SharedLibrary::OpenInstalled(const char* name, const std::function<bool(const SharedLibrary&)>& bind,
                                  std::string& error) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return false;
  }
  // Never closed, not even as the process ends, while another thread may still be inside it.
  static auto* const kept = new std::vector<std::unique_ptr<SharedLibrary>>;
  static std::mutex keeping;
  const std::lock_guard lock(keeping);
  const SharedLibrary& library = *kept->emplace_back(new SharedLibrary(handle));
  if (bind(library)) return true;
  error = std::string(name) + " lacks a function that is needed";
  return false;
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::FindSymbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace host
