#pragma once

#include <memory>
#include <utility>

#include "engine/core/assets/asset.h"
#include "engine/core/assets/assetname.h"

namespace FH50 {

/// Stands for an `Object` of a `File` that is not loaded yet, and waits for the file when it is first asked anything
/// about the object. Its load state tells what came of that, and then stays as it is.
template <typename Object, typename File>
class TProxy : public Object {
 public:
  /// `name` is the whole "file<object>".
  TProxy(const TString& name, std::shared_ptr<File> file) : Object(name), file_(std::move(file)) {
    this->SetLoadState(TLoadState::kNotLoaded);
  }

  /// Null when the file fails to load or lacks the object.
  std::shared_ptr<Object> GetTarget() const override {
    // To its callers a placeholder is the same before and after.
    if (this->GetLoadState() == TLoadState::kNotLoaded) const_cast<TProxy*>(this)->Resolve();
    return target_;
  }

 private:
  virtual std::shared_ptr<Object> FindIn(File& file, const TString& objectName) const = 0;

  void Resolve() {
    target_ = file_->EnsureLoaded() ? FindIn(*file_, ExtractAngleName(this->GetName())) : nullptr;
    this->SetLoadState(target_ ? TLoadState::kLoaded : TLoadState::kFailed);
  }

  const std::shared_ptr<File> file_;
  std::shared_ptr<Object> target_;
};

}  // namespace FH50
