// A plug-in module that notes each call in "module.txt" of the working folder.

#include <cstring>
#include <fstream>

#include "engine/platform/gamestate/gamestatehandler.h"

namespace {

void Note(const char* text) { std::ofstream("module.txt", std::ios::app) << text << ' '; }

class Handler final : public FH50::TGameStateHandler {
 public:
  bool StateChanged(const char* name, const char*) override {
    Note(name);
    return false;
  }
  const char* Query(const char* name, const char* value) override {
    return std::strcmp(name, "answer") == 0 ? "from the module" : value;
  }
  bool QueryJumpToMenu() override { return true; }
  void Shutdown() override { Note("Shutdown"); }
};

}  // namespace

extern "C" FH50::TGameStateHandler* CreateHandler() {
  Note("CreateHandler");
#ifdef REFUSING
  return nullptr;
#else
  return new Handler;
#endif
}

#ifndef INCOMPLETE
extern "C" void DestroyHandler(FH50::TGameStateHandler* handler) {
  Note("DestroyHandler");
  delete handler;
}
#endif
