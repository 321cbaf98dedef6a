#pragma once

#include "framework/entities/component.h"

/// An entity's name, and the rest of its line in the scene file.
class mtCNameComponent final : public ComponentClass<mtCNameComponent> {
 public:
  static constexpr const char* kTypeName = "mtCNameComponent";
  using ComponentClass::ComponentClass;

  enum Flag : unsigned {
    kConcealed = 1,  ///< Never drawn, hit or counted. The object's name began with "-".
    kMarked = 4,     ///< The object's name began with "+", or "-+". It is for a title to give this a meaning.
    kPicked = 8,     ///< Taken out of the scene by the player.
  };

  /// Removes the leading "-" and "+" of an object's name, and returns the flags that they stand for.
  static unsigned TakeFlags(TString& objectName);

  void SetUp(TString objectName, const TString& parameters);

  /// "HDN-compass".
  const TString& GetName() const { return name_; }
  void SetName(const TString& name);
  /// "compass": the name after its first "-".
  const TString& GetShortName() const { return shortName_; }
  /// The name that the entity was created with.
  const TString& GetTag() const { return tag_; }

  bool HasFlag(Flag flag) const { return (flags_ & flag) != 0; }
  void SetFlag(Flag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

  int GetGroupId() const { return groupId_; }
  void SetGroupId(int id) { groupId_ = id; }

  /// The value of "key=value" among the object's parameters; empty when absent.
  TString GetParameter(const TString& key) const;

  void Save(TString& text) override;
  void Load(TString& reader) override;

 private:
  void UpdateShortName();

  TString name_;
  TString shortName_;
  TString tag_;
  TString parameters_;
  unsigned flags_ = 0;
  int groupId_ = 0;
};

/// The value of "key=value" in a list of such pairs with blanks between them; empty when absent.
TString FindParameter(TString parameters, const TString& key);
