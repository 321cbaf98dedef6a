#include "framework/core/particles/particle.h"

#include <cmath>
#include <utility>

#include "framework/platform/sprites/animatingsprite.h"
#include "framework/platform/sprites/colour.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/texthash.h"

namespace {

constexpr uint32_t kScale = HashBytes("pScale");
constexpr uint32_t kFrame = HashBytes("pFrame");
constexpr uint32_t kPosition = HashBytes("pPosition");
constexpr uint32_t kUp = HashBytes("pUp");
constexpr uint32_t kColour = HashBytes(mtCVariableMap::kColourName);

template <typename Kind>
const Kind* Find(const mtCVariableMap& variables, uint32_t nameHash) {
  return dynamic_cast<const Kind*>(variables.Lookup(nameHash));
}

}  // namespace

mtCParticle::mtCParticle() {
  variables.AddReal(kScale, 1.0f);
  variables.AddReal(kFrame);
  variables.AddVec2(kPosition);
  variables.AddVec2(kUp, 0.0f, -1.0f);
  variables.AddColour();
}

std::unique_ptr<mtCParticle> mtCParticle::CreateFromTemplate(const mtCParticle& templateParticle) {
  auto particle = std::make_unique<mtCParticle>();
  particle->variables.Clear();
  particle->variables.CopyFrom(templateParticle.variables);
  return particle;
}

void mtCParticle::Bind(mtCVariableMap& parentScope) {
  variables.parent = &parentScope;
  variables.owner = this;
  imageSprite_ = nullptr;
  animatingSprite_ = nullptr;
}

void mtCParticle::InitSprite(const TString& blendMode, mtCVariableMap& parentScope, std::shared_ptr<mtISprite> sprite) {
  Bind(parentScope);
  imageSprite_ = std::move(sprite);
  imageSprite_->SetVisible(true);
  SetBlendMode(blendMode);
}

void mtCParticle::InitAnimatedSprite(mtCVariableMap& parentScope, std::shared_ptr<mtIAnimatingSprite> sprite) {
  Bind(parentScope);
  animatingSprite_ = std::move(sprite);
  animatingSprite_->SetVisible(true);
  animatingSprite_->Play();
}

void mtCParticle::SetBlendMode(const TString& blendMode) {
  if (imageSprite_) imageSprite_->SetAlphaBlend(blendMode != "kBlendAdditiveAlpha");
}

void mtCParticle::ApplyToSprite() {
  mtISpriteBase* sprite = imageSprite_.get();
  if (!sprite) sprite = animatingSprite_.get();
  if (!sprite) return;

  if (const auto* position = Find<mtCOperandVec2>(variables, kPosition)) {
    sprite->SetPosition({TruncateToInt(position->GetX()), TruncateToInt(position->GetY())});
  }
  if (const auto* up = Find<mtCOperandVec2>(variables, kUp); up && imageSprite_) {
    imageSprite_->SetRotation(std::atan2(up->GetX(), -up->GetY()));
  }
  if (const mtCOperand* scale = variables.Lookup(kScale)) sprite->SetScale(scale->GetValue());
  if (const auto* colour = Find<mtCOperandColour>(variables, kColour)) {
    const auto [red, green, blue, alpha] = colour->GetChannels(variables);
    sprite->SetColour(CreateColour(red, green, blue, alpha));
  }
}

void RunOperatorList(mtCParticle& particle, const OperatorList& operators) {
  for (const auto& chain : operators) chain->Evaluate(particle.variables);
}

bool mtCParticleEmitter::CreateParticle() {
  const size_t poolSize = usesAnimatingSprites ? animatingSprites.size() : imageSprites.size();
  if (poolSize == 0) return false;
  const size_t spriteIndex = nextSprite_ % poolSize;
  nextSprite_ = spriteIndex + 1;

  mtCParticle& particle = *particles_.emplace_back(mtCParticle::CreateFromTemplate(templateParticle));
  if (usesAnimatingSprites) {
    particle.InitAnimatedSprite(scope, animatingSprites[spriteIndex]);
  } else {
    particle.InitSprite(blendMode, scope, imageSprites[spriteIndex]);
  }
  RunOperatorList(particle, firstList);
  RunOperatorList(particle, secondList);
  particle.ApplyToSprite();
  return true;
}
