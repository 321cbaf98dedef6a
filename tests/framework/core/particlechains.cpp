#include "particlechains.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "framework/core/particles/particleoperatorfactory.h"

namespace {

mtCOperand::Slot MakeOperand(const std::string& word) {
  if (word[0] == '$') return std::make_unique<mtCOperandVariable>(HashVariableName(word.substr(1)));
  if (word[0] == '\'') return std::make_unique<mtCOperandStr>(word.substr(1));
  std::vector<float> numbers;
  std::istringstream stream(word);
  for (std::string number; std::getline(stream, number, ',');) numbers.push_back(std::stof(number));
  if (numbers.size() == 1) return std::make_unique<mtCOperandReal>(numbers[0]);
  if (numbers.size() == 2) return std::make_unique<mtCOperandVec2>(numbers[0], numbers[1]);
  return std::make_unique<mtCOperandColour>(mtCOperandColour::Channels{numbers[0], numbers[1], numbers[2], numbers[3]});
}

}  // namespace

std::unique_ptr<mtCOperator> BuildChain(const std::string& words, mtCParticleEmitter* emitter) {
  mtCParticleOperatorFactory factory;
  factory.RegisterOperators();
  std::unique_ptr<mtCOperator> head;
  std::istringstream stream(words);
  for (std::string word; stream >> word;) {
    auto link =
        word[0] == '=' ? factory.CreateByKeyword("=", word.substr(1)) : factory.CreateByKeyword(word, {}, emitter);
    if (!link) {
      EXPECT_TRUE(head->SetOperand(MakeOperand(word))) << word << " in " << words;
    } else if (head) {
      head->Append(std::move(link));
    } else {
      head = std::move(link);
    }
  }
  return head;
}

std::unique_ptr<mtCOperator> BuildAssignment(const std::string& variable, const std::string& words) {
  auto assignment = BuildChain("=" + variable);
  assignment->Append(BuildChain(words));
  return assignment;
}
