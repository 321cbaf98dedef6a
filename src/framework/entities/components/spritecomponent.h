#pragma once

#include <memory>

#include "framework/entities/component.h"

class mtIColour;
class mtISprite;
class mtITexture;

/// An entity's place and, when it has one, its picture.
class mtCSpriteComponent final : public ComponentClass<mtCSpriteComponent, mtISceneComponent> {
 public:
  static constexpr const char* kTypeName = "mtCSpriteComponent";
  using ComponentClass::ComponentClass;

  /// Null for an entity without a picture.
  const std::shared_ptr<mtISprite>& GetSprite() const { return sprite_; }
  /// Replaces the picture.
  void CreateTexturedSprite(const std::shared_ptr<mtITexture>& texture);
  /// Exchanges the pictures of two entities, both as visible as `a` was. Their positions stay.
  static void SwapSprite(mtCSpriteComponent& a, mtCSpriteComponent& b);
  /// In pixels; 0 without a picture.
  mtPoint GetSize() const;

  void SetColour(const std::shared_ptr<mtIColour>& colour);
  void SetScale(float scale);

  /// In radians.
  float GetRotation() const { return rotation_; }
  /// Turns at once.
  void SetRotation(float radians);
  /// Turns the shorter way round during the following updates.
  void TurnTo(float radians, float radiansPerMs);

  void SetDrawOrder(int order) override;
  bool IsVisible() const override;
  void SetVisible(bool visible) override;
  mtPoint GetPosition() const override { return position_; }
  void SetPosition(const mtPoint& position) override;
  void AttachToParent(std::shared_ptr<mtISpriteBase> parent) override;
  void DetachFromParent() override { AttachToParent(nullptr); }

  /// The picture that the parameter "image" names, else the one named after the object in the scene's folder.
  static TString PictureFileOf(const TString& sceneFolder, const TString& objectName, const TString& image);
  /// Loads the picture of PictureFileOf.
  void Init() override;
  void Update(int elapsedMs) override;
  void Save(TString& text) override;
  /// The position waits for PostLoad, because the jigsaw cutter moves its pieces in between.
  void Load(TString& reader) override;
  void PostLoad() override;

 private:
  void ChooseRotationDirection();
  void ApplyToSprite();
  /// Names a picture that leaves the entity without one.
  void ReportUnshownPicture(const TString& file, const char* what) const;

  std::shared_ptr<mtISprite> sprite_;
  std::shared_ptr<mtISpriteBase> parent_;
  mtPoint position_;
  mtPoint loadedPosition_;
  int drawOrder_ = 0;
  bool visible_ = true;
  float rotation_ = 0.0f;
  float targetRotation_ = 0.0f;
  float turnDirection_ = 1.0f;
  float turnSpeed_ = 0.0f;
};
