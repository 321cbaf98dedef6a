#pragma once

#include <memory>

#include "engine/core/base/list.h"
#include "engine/core/sprites/animation.h"

namespace FH50 {

class TCamera;
class TMesh;
class TModel;

/// What a model file holds, each kind in the order in which it was built.
struct TContainerContents {
  template <typename Object>
  using List = TQmLinkList<std::shared_ptr<Object>>;

  List<TCamera> cameras;
  List<TMesh> meshes;
  List<TModel> models;
  List<TAnimation> animations;
};

/// A ".p3d" or ".dae" file, which owns all that was built from it. An object that is handed out lives on without it.
///
/// Asking for contents waits for the load. A failed load is not tried again; of a Collada file it keeps what was read.
class TContainerFile : public TAnimationContainer {
 public:
  FH50_CLASS(TContainerFile, TAnimationContainer);

  /// The container of that name, whose extension may be left out. A new one starts loading, and with `loadNow` is
  /// waited for. Null when the name belongs to another kind of asset or, without an extension, to no file.
  static std::shared_ptr<TContainerFile> Get(const TString& name, bool loadNow);

  /// With its options.
  virtual const TString& GetFileName() const = 0;

  const TContainerContents::List<TCamera>& GetCameras() { return GetContents().cameras; }
  const TContainerContents::List<TMesh>& GetMeshes() { return GetContents().meshes; }
  const TContainerContents::List<TModel>& GetModels() { return GetContents().models; }
  const TContainerContents::List<TAnimation>& GetAnimations() { return GetContents().animations; }

  // The first of that name, or null.
  std::shared_ptr<TCamera> GetCamera(const TString& name);
  std::shared_ptr<TMesh> GetMesh(const TString& name);
  std::shared_ptr<TModel> GetModel(const TString& name);
  std::shared_ptr<TAnimation> GetAnimation(const TString& name) override;
  /// Tries the four kinds in that order.
  std::shared_ptr<TAsset> FindObject(const TString& name);
  std::shared_ptr<TAsset> GetPart(const TString& selector) override;

 private:
  virtual const TContainerContents& GetContents() = 0;
};

/// What the two formats share.
class TContainerFileImpl : public TContainerFile {
 public:
  FH50_CLASS(TContainerFileImpl, TContainerFile);

  explicit TContainerFileImpl(const TString& fileName) : fileName_(fileName) {}

  const TString& GetFileName() const override { return fileName_; }
  /// The file name without options, selector and extension, under which the contents are registered.
  TString GetBaseName() const;

  /// A repeated load replaces the contents.
  bool DoLoad() override;

 protected:
  /// Fills the empty `contents` from the file at `path`, on the loader thread.
  virtual bool ReadContents(const TString& path, TContainerContents& contents) = 0;
  void RegisterContents() const;

 private:
  const TContainerContents& GetContents() override;

  const TString fileName_;
  TContainerContents contents_;
};

}  // namespace FH50
