#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/particles/operator.h"
#include "framework/core/particles/variablemap.h"

class mtIAnimatingSprite;
class mtISprite;

using OperatorList = std::vector<std::unique_ptr<mtCOperator>>;

/// A set of variables that is bound to one sprite. It starts with "pScale", "pFrame", "pPosition", "pUp" and "pColor".
class mtCParticle {
 public:
  mtCParticle();

  /// A particle whose variables are clones of the template's, and no others.
  static std::unique_ptr<mtCParticle> CreateFromTemplate(const mtCParticle& templateParticle);

  /// Both show the sprite and put the particle's scope under `parentScope`.
  void InitSprite(const TString& blendMode, mtCVariableMap& parentScope, std::shared_ptr<mtISprite> sprite);
  void InitAnimatedSprite(mtCVariableMap& parentScope, std::shared_ptr<mtIAnimatingSprite> sprite);
  /// Additive for "kBlendAdditiveAlpha", otherwise normal. An animating sprite ignores it.
  void SetBlendMode(const TString& blendMode);

  /// Copies position, direction, scale and colour, as far as the particle has them, into the sprite.
  void ApplyToSprite();

  mtCVariableMap variables;
  bool expired = false;

 private:
  void Bind(mtCVariableMap& parentScope);

  std::shared_ptr<mtISprite> imageSprite_;
  std::shared_ptr<mtIAnimatingSprite> animatingSprite_;
};

/// Evaluates the operators in turn in the particle's scope.
void RunOperatorList(mtCParticle& particle, const OperatorList& operators);

/// Creates particles for a "CreateParticles" operator. Whoever builds it fills in the public members.
class mtCParticleEmitter {
 public:
  bool IsFull() const { return particles_.size() >= maxParticles; }
  const std::vector<std::unique_ptr<mtCParticle>>& GetParticles() const { return particles_; }

  /// Copies the template, binds it to the pool's next sprite, runs both lists on it and shows it. The pool is used in
  /// turn; with an empty one nothing is created and the answer is false.
  bool CreateParticle();

  TString blendMode;
  size_t maxParticles = 0;
  mtCVariableMap scope;
  mtCParticle templateParticle;
  OperatorList firstList;
  OperatorList secondList;
  bool usesAnimatingSprites = false;
  std::vector<std::shared_ptr<mtISprite>> imageSprites;
  std::vector<std::shared_ptr<mtIAnimatingSprite>> animatingSprites;

 private:
  std::vector<std::unique_ptr<mtCParticle>> particles_;
  size_t nextSprite_ = 0;
};
