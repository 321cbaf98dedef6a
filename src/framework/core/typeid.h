#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "framework/platform/classnamehash.h"

/// Identifies a class that content names by text: a screen, a window element, a component, a particle operator.
using mtTypeId = uint32_t;

/// The id of a class that declares `static constexpr const char* kTypeName`.
template <typename Type>
constexpr mtTypeId TypeIdOf() {
  return ClassNameHash(Type::kTypeName);
}

/// Makes objects of the classes derived from `Base`, chosen by type id. Every factory of the framework is one.
template <typename Base, typename... Arguments>
class mtCTypeRegistry {
 public:
  /// Registers the classes under their `kTypeName`. An id that is already taken keeps its first class.
  template <typename... Types>
  void Register() {
    (creators_.emplace(TypeIdOf<Types>(), &Construct<Types>), ...);
  }

  bool Has(mtTypeId id) const { return creators_.contains(id); }
  size_t CountTypes() const { return creators_.size(); }

  /// Null for an id that is not registered.
  std::unique_ptr<Base> Create(mtTypeId id, Arguments... arguments) const {
    const auto found = creators_.find(id);
    return found == creators_.end() ? nullptr : found->second(std::forward<Arguments>(arguments)...);
  }

 private:
  template <typename Type>
  static std::unique_ptr<Base> Construct(Arguments... arguments) {
    return std::make_unique<Type>(std::forward<Arguments>(arguments)...);
  }

  std::map<mtTypeId, std::unique_ptr<Base> (*)(Arguments...)> creators_;
};
