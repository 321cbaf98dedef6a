#pragma once

#include <memory>
#include <vector>

#include "framework/core/particles/operator.h"

/// "val": the head of an expression. Its result is the value of the rest of the chain, or of its argument.
class mtCOperatorValue : public mtCNamedOperator<mtCOperatorValue> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorValue";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override { value_ = TailOrArgumentValue(scope); }
  /// It belongs to the chain or to the scope, and is good until either changes.
  mtCOperand* GetResult() const override { return value_; }

 private:
  mtCOperand* value_ = nullptr;
};

/// Combines the previous operator's argument with the value of the rest of the chain, or else with its own argument.
class mtCArithmeticOperator : public mtCOperator {
 public:
  using mtCOperator::mtCOperator;

 protected:
  using Operation = void (mtCOperand::*)(const mtCOperand&, mtCOperand::Slot&) const;
  void Combine(Operation operation, mtCVariableMap& scope);
};

class mtCOperatorAdd : public mtCNamedOperator<mtCOperatorAdd, mtCArithmeticOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorAdd";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override { Combine(&mtCOperand::Add, scope); }
};

class mtCOperatorSubtract : public mtCNamedOperator<mtCOperatorSubtract, mtCArithmeticOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorSubtract";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override { Combine(&mtCOperand::Subtract, scope); }
};

class mtCOperatorMultiply : public mtCNamedOperator<mtCOperatorMultiply, mtCArithmeticOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorMultiply";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override { Combine(&mtCOperand::Multiply, scope); }
};

class mtCOperatorDivide : public mtCNamedOperator<mtCOperatorDivide, mtCArithmeticOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorDivide";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override { Combine(&mtCOperand::Divide, scope); }
};

/// "=": gives the variable of its name the value of the rest of the chain. At the tail it reads that variable instead.
class mtCOperatorModify : public mtCNamedOperator<mtCOperatorModify> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorModify";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
  /// It refuses every operand, so the rest of the chain must be complete before it is appended.
  bool SetOperand(mtCOperand::Slot&& /*operand*/) override { return false; }

 private:
  const mtCOperand* EvaluateSource(mtCVariableMap& scope) const;
};

/// "fTimeScale": its input times the scope's elapsed seconds.
class mtCOperatorTimeScale : public mtCNamedOperator<mtCOperatorTimeScale> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorTimeScale";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// "fAge": the scope's elapsed milliseconds.
class mtCOperatorAge : public mtCNamedOperator<mtCOperatorAge> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorAge";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// "f2dRotation": the unit vector of an angle.
class mtCOperatorRotation : public mtCNamedOperator<mtCOperatorRotation> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorRotation";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// An operator with a second argument.
class mtCTwoArgumentOperator : public mtCOperator {
 public:
  using mtCOperator::mtCOperator;

  /// An operand that it passes on to the next operator is reported as refused, even when that one took it.
  bool SetOperand(mtCOperand::Slot&& operand) override;

 protected:
  mtCOperand* SecondArgumentValue(mtCVariableMap& scope) const;

 private:
  mtCOperand::Slot secondArgument_;
};

/// "fRange": a random value between its two arguments.
class mtCOperatorRange : public mtCNamedOperator<mtCOperatorRange, mtCTwoArgumentOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorRange";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// "fGreater": 1 when its argument exceeds the rest of the chain (at the tail, its second argument), else 0.
class mtCOperatorGreater : public mtCNamedOperator<mtCOperatorGreater, mtCTwoArgumentOperator> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorGreater";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// "fExpire": ends the scope's particle when the rest of the chain is not 0.
class mtCOperatorExpire : public mtCNamedOperator<mtCOperatorExpire> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorExpire";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
};

/// "CreateParticles": creates its input's worth of particles at each evaluation, and carries the fraction over.
class mtCOperatorParticleCreate : public mtCNamedOperator<mtCOperatorParticleCreate> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorParticleCreate";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;

 private:
  float accumulator_ = 0.0f;
};

/// "fFade": interpolates between keyed values. Its operands are the input, then a value, a duration, a value and so
/// on; an appended operator stands for the value of the last key.
class mtCOperatorFade : public mtCNamedOperator<mtCOperatorFade> {
 public:
  static constexpr const char* kTypeName = "mtCOperatorFade";
  using mtCNamedOperator::mtCNamedOperator;

  void Evaluate(mtCVariableMap& scope) override;
  bool SetOperand(mtCOperand::Slot&& operand) override;
  void Append(std::unique_ptr<mtCOperator> next) override;

 private:
  struct FadeKey {
    mtCOperand* Evaluate(mtCVariableMap& scope) const;

    uint32_t time = 0;
    mtCOperand::Slot value;
    std::unique_ptr<mtCOperator> source;
  };

  FadeKey& LastKey();

  std::vector<FadeKey> keys_;
};
