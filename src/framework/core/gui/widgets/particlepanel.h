#pragma once

#include <memory>

#include "framework/core/gui/windowelement.h"

class mtIParticleSprite;

/// Runs one particle effect at the window's position for as long as it lives.
class mtCParticlePanel : public mtIWindowElement {
 public:
  static constexpr const char* kTypeName = "ParticlePanel";

  ~mtCParticlePanel() override { StopEffect(); }

  mtTypeId GetElementTypeId() const override { return TypeIdOf<mtCParticlePanel>(); }
  void ReadAttributes(const KeyValueTable& attributes) override;

  /// Starts the effect of a script in place of the current one.
  void CreateEffect(const TString& scriptName);

 private:
  void StopEffect();

  std::shared_ptr<mtIParticleSprite> effectSprite_;
  mtStereoPlacement stereo_;
};
