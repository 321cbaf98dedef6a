#include "framework/platform/system/threadmanager.h"

#include <utility>

#include "framework/platform/system/threadqm.h"

int mtCThreadManager::StartThread(const ThreadFunction& function) {
  auto thread = std::make_unique<mtCThreadQM>();
  thread->Start(function);
  threads_.emplace(nextId_, std::move(thread));
  return nextId_++;
}

bool mtCThreadManager::IsThreadFinished(int id) const {
  const auto found = threads_.find(id);
  return found == threads_.end() || found->second->IsFinished();
}

void mtCThreadManager::Update() {
  std::erase_if(threads_, [](const auto& entry) { return entry.second->IsFinished(); });
}
