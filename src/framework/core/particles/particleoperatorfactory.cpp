#include "framework/core/particles/particleoperatorfactory.h"

#include "framework/core/particles/operators.h"

template <typename Operator>
void mtCParticleOperatorFactory::RegisterKeyword(const char* keyword) {
  Register<Operator>();
  keywords_.emplace(keyword, TypeIdOf<Operator>());
}

void mtCParticleOperatorFactory::RegisterOperators() {
  RegisterKeyword<mtCOperatorValue>("val");
  RegisterKeyword<mtCOperatorTimeScale>("fTimeScale");
  RegisterKeyword<mtCOperatorSubtract>("-");
  RegisterKeyword<mtCOperatorRotation>("f2dRotation");
  RegisterKeyword<mtCOperatorRange>("fRange");
  RegisterKeyword<mtCOperatorParticleCreate>("CreateParticles");
  RegisterKeyword<mtCOperatorMultiply>("*");
  RegisterKeyword<mtCOperatorModify>("=");
  RegisterKeyword<mtCOperatorGreater>("fGreater");
  RegisterKeyword<mtCOperatorFade>("fFade");
  RegisterKeyword<mtCOperatorExpire>("fExpire");
  RegisterKeyword<mtCOperatorDivide>("/");
  RegisterKeyword<mtCOperatorAge>("fAge");
  RegisterKeyword<mtCOperatorAdd>("+");
}

std::unique_ptr<mtCOperator> mtCParticleOperatorFactory::CreateByKeyword(const TString& keyword, const TString& name,
                                                                         mtCParticleEmitter* emitter) const {
  const auto found = keywords_.find(keyword);
  return found == keywords_.end() ? nullptr : Create(found->second, name, emitter);
}

void CreateParticleOperatorFactory() { gParticleOperatorFactory.Create().RegisterOperators(); }
