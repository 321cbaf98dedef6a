#include "framework/core/particles/operator.h"

#include <utility>

mtCOperator::mtCOperator(const TString& name, mtCParticleEmitter* emitter)
    : emitter_(emitter), nameHash_(HashVariableName(name)) {}

bool mtCOperator::SetOperand(mtCOperand::Slot&& operand) {
  if (next_) return next_->SetOperand(std::move(operand));
  if (argument_) return false;
  argument_ = std::move(operand);
  const auto* word = dynamic_cast<const mtCOperandStr*>(argument_.get());
  if (word && word->GetText() == mtCOperandVariable::kElapsedTimeName) {
    argument_ = std::make_unique<mtCOperandVariable>(HashVariableName(word->GetText()));
  }
  return true;
}

void mtCOperator::Append(std::unique_ptr<mtCOperator> next) {
  if (next_) {
    next_->Append(std::move(next));
  } else {
    next_ = std::move(next);
    next_->previous_ = this;
  }
}

mtCOperand* mtCOperator::EvaluateToValue(mtCVariableMap& scope) {
  Evaluate(scope);
  mtCOperand* result = GetResult();
  return result ? result->Evaluate(scope) : nullptr;
}

mtCOperand* mtCOperator::TailValue(mtCVariableMap& scope) const {
  return next_ ? next_->EvaluateToValue(scope) : nullptr;
}

mtCOperand* mtCOperator::ArgumentValue(mtCVariableMap& scope) const {
  return argument_ ? argument_->Evaluate(scope) : nullptr;
}

mtCOperand* mtCOperator::PreviousArgumentValue(mtCVariableMap& scope) const {
  return previous_ ? previous_->ArgumentValue(scope) : nullptr;
}

mtCOperand* mtCOperator::TailOrArgumentValue(mtCVariableMap& scope) const {
  return next_ ? TailValue(scope) : ArgumentValue(scope);
}
