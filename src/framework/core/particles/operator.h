#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/particles/operand.h"
#include "framework/core/typeid.h"

class mtCParticleEmitter;

/// A statement or expression of the particle language, and a link in a chain of them.
///
/// A chain is built from its head: SetOperand and Append both travel to the tail. It groups to the right, without
/// precedence, so "val 2 * 3 + 4" is 14. An operator that lacks something it needs does nothing.
class mtCOperator {
 public:
  /// `name` is the variable that "=" stands for; `emitter`, the one that "CreateParticles" drives.
  explicit mtCOperator(const TString& name = {}, mtCParticleEmitter* emitter = nullptr);
  virtual ~mtCOperator() = default;

  virtual void Evaluate(mtCVariableMap& scope) = 0;
  virtual const char* GetClassName() const = 0;
  mtTypeId GetTypeId() const { return ClassNameHash(GetClassName()); }

  /// Takes the operand when it answers true, and leaves it with the caller otherwise.
  virtual bool SetOperand(mtCOperand::Slot&& operand);
  virtual void Append(std::unique_ptr<mtCOperator> next);

  /// What the last evaluation produced; null when it produced nothing.
  virtual mtCOperand* GetResult() const { return result_.get(); }
  /// Evaluates the operator and then its result.
  mtCOperand* EvaluateToValue(mtCVariableMap& scope);

  uint32_t GetNameHash() const { return nameHash_; }

 protected:
  /// The value of the rest of the chain; null at the tail.
  mtCOperand* TailValue(mtCVariableMap& scope) const;
  mtCOperand* ArgumentValue(mtCVariableMap& scope) const;
  mtCOperand* PreviousArgumentValue(mtCVariableMap& scope) const;
  /// The value of the rest of the chain, or that of the argument at the tail.
  mtCOperand* TailOrArgumentValue(mtCVariableMap& scope) const;

  mtCParticleEmitter* emitter_;
  std::unique_ptr<mtCOperator> next_;
  mtCOperand::Slot argument_;
  mtCOperand::Slot result_;

 private:
  uint32_t nameHash_;
  const mtCOperator* previous_ = nullptr;
};

/// An operator class that knows its name, `Derived::kTypeName`.
template <typename Derived, typename Base = mtCOperator>
class mtCNamedOperator : public Base {
 public:
  using Base::Base;
  const char* GetClassName() const override { return Derived::kTypeName; }
};
