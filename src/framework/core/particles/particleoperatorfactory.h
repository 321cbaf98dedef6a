#pragma once

#include <map>
#include <memory>

#include "framework/core/particles/operator.h"
#include "framework/platform/service.h"

/// Ties the keywords of the particle language to its operator classes.
class mtCParticleOperatorFactory : public mtCTypeRegistry<mtCOperator, const TString&, mtCParticleEmitter*> {
 public:
  void RegisterOperators();

  /// Null for a word that is no keyword. See mtCOperator for the name and the emitter.
  std::unique_ptr<mtCOperator> CreateByKeyword(const TString& keyword, const TString& name = {},
                                               mtCParticleEmitter* emitter = nullptr) const;

 private:
  template <typename Operator>
  void RegisterKeyword(const char* keyword);

  std::map<TString, mtTypeId> keywords_;
};

inline Service<mtCParticleOperatorFactory> gParticleOperatorFactory;

/// Creates gParticleOperatorFactory, in place of an earlier one, and registers the operators.
void CreateParticleOperatorFactory();
