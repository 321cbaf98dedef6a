#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/platform/types.h"

class mtCOperator;
class mtCVariableMap;

/// The key under which a scope holds a variable. The empty name gives 0.
uint32_t HashVariableName(const TString& name);

/// A random value from the lower of the two bounds up to, but without, the higher, in steps of 0.01.
float RandomRangeHundredths(float a, float b);

/// A value of the particle language.
///
/// An operation writes into a result slot, which it fills first when it is empty or holds another kind. An operation
/// that is not defined for the two kinds leaves the slot as it was.
class mtCOperand {
 public:
  using Slot = std::unique_ptr<mtCOperand>;

  virtual ~mtCOperand() = default;

  /// The value that this stands for in the scope: itself, unless it is a variable. Null when there is none.
  virtual mtCOperand* Evaluate(mtCVariableMap& /*scope*/) { return this; }

  virtual void Add(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  virtual void Subtract(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  virtual void Multiply(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  virtual void Divide(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  /// 1 or 0.
  virtual void Greater(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  virtual void RandomRange(const mtCOperand& /*other*/, Slot& /*result*/) const {}
  virtual void Lerp(float /*t*/, const mtCOperand& /*other*/, Slot& /*result*/, mtCVariableMap& /*scope*/) const {}
  /// The unit vector of an angle in radians.
  virtual void ToDirection(Slot& /*result*/) const {}

  /// Takes over the value of another operand of the same kind.
  virtual void Assign(const mtCOperand& /*other*/) {}
  virtual float GetValue() const { return 0.0f; }
  virtual Slot Clone() const = 0;
};

class mtCOperandReal : public mtCOperand {
 public:
  explicit mtCOperandReal(float value = 0.0f) : value_(value) {}

  /// Adding or subtracting a vector uses its x only; multiplying by one gives a vector.
  void Add(const mtCOperand& other, Slot& result) const override;
  void Subtract(const mtCOperand& other, Slot& result) const override;
  void Multiply(const mtCOperand& other, Slot& result) const override;
  void Divide(const mtCOperand& other, Slot& result) const override;
  void Greater(const mtCOperand& other, Slot& result) const override;
  void RandomRange(const mtCOperand& other, Slot& result) const override;
  void Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& scope) const override;
  void ToDirection(Slot& result) const override;
  void Assign(const mtCOperand& other) override;
  float GetValue() const override { return value_; }
  Slot Clone() const override { return std::make_unique<mtCOperandReal>(value_); }

  void SetValue(float value) { value_ = value; }

 private:
  float value_;
};

class mtCOperandVec2 : public mtCOperand {
 public:
  explicit mtCOperandVec2(float x = 0.0f, float y = 0.0f) : x_(x), y_(y) {}

  /// A real applies to both components.
  void Add(const mtCOperand& other, Slot& result) const override;
  void Subtract(const mtCOperand& other, Slot& result) const override;
  void Multiply(const mtCOperand& other, Slot& result) const override;
  void Divide(const mtCOperand& other, Slot& result) const override;
  void RandomRange(const mtCOperand& other, Slot& result) const override;
  void Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& scope) const override;
  void Assign(const mtCOperand& other) override;
  Slot Clone() const override { return std::make_unique<mtCOperandVec2>(x_, y_); }

  float GetX() const { return x_; }
  float GetY() const { return y_; }

 private:
  float x_;
  float y_;
};

/// Red, green, blue and alpha, each an operand that is evaluated when it is read.
class mtCOperandColour : public mtCOperand {
 public:
  using Channels = std::array<float, 4>;

  explicit mtCOperandColour(const Channels& channels = {1.0f, 1.0f, 1.0f, 1.0f});
  mtCOperandColour(Slot red, Slot green, Slot blue, Slot alpha);

  void Lerp(float t, const mtCOperand& other, Slot& result, mtCVariableMap& scope) const override;
  void Assign(const mtCOperand& other) override;
  Slot Clone() const override;

  /// A component without a value reads 0.
  Channels GetChannels(mtCVariableMap& scope) const;

 private:
  std::array<Slot, 4> components_;
};

/// A name for the result of a defining operator, or else for what the scope or its parent holds. In a scope without
/// a parent, "seconds" is the elapsed time (in milliseconds).
class mtCOperandVariable : public mtCOperand {
 public:
  static constexpr const char* kElapsedTimeName = "seconds";

  explicit mtCOperandVariable(uint32_t nameHash, std::shared_ptr<mtCOperator> definition = nullptr)
      : nameHash_(nameHash), definition_(std::move(definition)) {}

  mtCOperand* Evaluate(mtCVariableMap& scope) override;
  /// The clone shares the defining operator.
  Slot Clone() const override { return std::make_unique<mtCOperandVariable>(nameHash_, definition_); }

 private:
  uint32_t nameHash_;
  std::shared_ptr<mtCOperator> definition_;
  mtCOperandReal elapsedTime_;
};

/// A word. An operator turns the word "seconds" into that variable; no operation takes any other.
class mtCOperandStr : public mtCOperand {
 public:
  explicit mtCOperandStr(TString text) : text_(std::move(text)) {}

  Slot Clone() const override { return std::make_unique<mtCOperandStr>(text_); }

  const TString& GetText() const { return text_; }

 private:
  TString text_;
};
