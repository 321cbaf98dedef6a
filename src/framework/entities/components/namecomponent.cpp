#include "framework/entities/components/namecomponent.h"

#include "framework/entities/statetext.h"

TString FindParameter(TString parameters, const TString& key) {
  while (parameters.HasText()) {
    TString value = FH50::TakeToken(parameters, " ");
    if (FH50::TakeToken(value, "=") == key) return value;
  }
  return {};
}

unsigned mtCNameComponent::TakeFlags(TString& objectName) {
  unsigned flags = 0;
  for (const auto& [sign, flag] : {std::pair("-", kConcealed), std::pair("+", kMarked)}) {
    if (!objectName.StartsWith(sign)) continue;
    objectName.Erase(0, 1);
    flags |= flag;
  }
  return flags;
}

void mtCNameComponent::SetUp(TString objectName, const TString& parameters) {
  flags_ = TakeFlags(objectName);
  tag_ = objectName;
  parameters_ = parameters;
  SetName(objectName);
}

void mtCNameComponent::SetName(const TString& name) {
  name_ = name;
  UpdateShortName();
}

void mtCNameComponent::UpdateShortName() {
  const int dash = name_.FindChar('-');
  shortName_ = dash == TString::kNotFound ? name_ : name_.Substring(dash + 1);
}

TString mtCNameComponent::GetParameter(const TString& key) const { return FindParameter(parameters_, key); }

void mtCNameComponent::Save(TString& text) {
  AppendLine(text, name_);
  AppendLine(text, tag_);
  AppendLine(text, flags_, groupId_, parameters_);
}

void mtCNameComponent::Load(TString& reader) {
  SetName(TakeLine(reader));
  tag_ = TakeLine(reader);
  flags_ = TakeField(reader).ToUnsigned();
  groupId_ = TakeField(reader).ToInt();
  parameters_ = TakeLine(reader);
}
