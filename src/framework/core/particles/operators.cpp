#include "framework/core/particles/operators.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/particles/particle.h"

namespace {

constexpr float kMsPerSecond = 1000.0f;

mtCOperand* FindNamedVariable(const mtCOperator& named, const mtCVariableMap& scope) {
  return named.GetNameHash() == 0 ? nullptr : scope.LookupHereOrInParent(named.GetNameHash());
}

/// A statement acts, and never stands for a value.
bool IsStatement(const mtCOperator& link) {
  return link.GetTypeId() == TypeIdOf<mtCOperatorExpire>() || link.GetTypeId() == TypeIdOf<mtCOperatorParticleCreate>();
}

}  // namespace

void mtCArithmeticOperator::Combine(Operation operation, mtCVariableMap& scope) {
  const mtCOperand* left = PreviousArgumentValue(scope);
  const mtCOperand* right = ArgumentValue(scope);
  if (const mtCOperand* tail = TailValue(scope)) right = tail;
  if (left && right) (left->*operation)(*right, result_);
}

void mtCOperatorModify::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* source = next_ ? EvaluateSource(scope) : nullptr;
  mtCOperand* variable = FindNamedVariable(*this, scope);
  if (!variable) return;
  if (next_) {
    if (source) variable->Assign(*source);
  } else if (result_) {
    result_->Assign(*variable);
  } else {
    result_ = variable->Clone();
  }
}

const mtCOperand* mtCOperatorModify::EvaluateSource(mtCVariableMap& scope) const {
  if (const mtCOperand* tail = TailValue(scope)) return tail;
  return IsStatement(*next_) ? nullptr : FindNamedVariable(*next_, scope);
}

void mtCOperatorTimeScale::Evaluate(mtCVariableMap& scope) {
  const mtCOperandReal seconds(static_cast<float>(scope.elapsedMs) / kMsPerSecond);
  if (const mtCOperand* input = TailOrArgumentValue(scope)) input->Multiply(seconds, result_);
}

void mtCOperatorAge::Evaluate(mtCVariableMap& scope) {
  if (!result_) result_ = std::make_unique<mtCOperandReal>();
  result_->Assign(mtCOperandReal(static_cast<float>(scope.elapsedMs)));
}

void mtCOperatorRotation::Evaluate(mtCVariableMap& scope) {
  if (const mtCOperand* angle = TailOrArgumentValue(scope)) angle->ToDirection(result_);
}

bool mtCTwoArgumentOperator::SetOperand(mtCOperand::Slot&& operand) {
  if (next_) {
    next_->SetOperand(std::move(operand));
    return false;
  }
  if (argument_ && secondArgument_) return false;
  (argument_ ? secondArgument_ : argument_) = std::move(operand);
  return true;
}

mtCOperand* mtCTwoArgumentOperator::SecondArgumentValue(mtCVariableMap& scope) const {
  return secondArgument_ ? secondArgument_->Evaluate(scope) : nullptr;
}

void mtCOperatorRange::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* second = SecondArgumentValue(scope);
  const mtCOperand* first = ArgumentValue(scope);
  if (first && second) first->RandomRange(*second, result_);
}

void mtCOperatorGreater::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* right = next_ ? TailValue(scope) : SecondArgumentValue(scope);
  const mtCOperand* left = right ? ArgumentValue(scope) : nullptr;
  if (left) left->Greater(*right, result_);
}

void mtCOperatorExpire::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* condition = TailValue(scope);
  if (condition && condition->GetValue() != 0.0f && scope.owner) scope.owner->expired = true;
}

void mtCOperatorParticleCreate::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* tail = TailValue(scope);
  const mtCOperand* rate = tail ? tail : argument_.get();
  if (!rate) return;
  accumulator_ += rate->GetValue();
  if (!(accumulator_ >= 1.0f)) return;

  // Particles that cannot be created now are dropped, so even an endless rate stops at the emitter's limit.
  float whole = 0.0f;
  accumulator_ = std::modf(accumulator_, &whole);
  for (int due = TruncateToInt(whole); due > 0; --due) {
    if (!emitter_ || emitter_->IsFull() || !scope.emitting || !emitter_->CreateParticle()) break;
  }
}

mtCOperand* mtCOperatorFade::FadeKey::Evaluate(mtCVariableMap& scope) const {
  return source ? source->EvaluateToValue(scope) : value.get();
}

mtCOperatorFade::FadeKey& mtCOperatorFade::LastKey() { return keys_.empty() ? keys_.emplace_back() : keys_.back(); }

bool mtCOperatorFade::SetOperand(mtCOperand::Slot&& operand) {
  if (!argument_) {
    argument_ = std::move(operand);
    return true;
  }
  FadeKey& last = LastKey();
  if (last.source) {
    last.source->SetOperand(std::move(operand));
  } else if (!last.value) {
    last.value = std::move(operand);
  }
  // What the last key has not taken is the duration up to the next one.
  if (const mtCOperand::Slot duration = std::move(operand)) {
    const uint32_t time = last.time + static_cast<uint32_t>(TruncateToInt(duration->GetValue()));
    keys_.emplace_back().time = time;
  }
  return true;
}

void mtCOperatorFade::Append(std::unique_ptr<mtCOperator> next) {
  if (FadeKey& last = LastKey(); !last.source) last.source = std::move(next);
}

void mtCOperatorFade::Evaluate(mtCVariableMap& scope) {
  const mtCOperand* input = ArgumentValue(scope);
  if (!input || keys_.size() < 2) return;
  const float time = input->GetValue();

  const auto next = std::find_if(keys_.begin() + 1, keys_.end() - 1,
                                 [time](const FadeKey& key) { return static_cast<float>(key.time) > time; });
  const FadeKey& previous = *(next - 1);
  const auto span = static_cast<float>(next->time - previous.time);
  const float fraction = span == 0.0f ? 1.0f : std::min((time - static_cast<float>(previous.time)) / span, 1.0f);

  const mtCOperand* from = previous.Evaluate(scope);
  const mtCOperand* to = next->Evaluate(scope);
  if (from && to) from->Lerp(fraction, *to, result_, scope);
}
