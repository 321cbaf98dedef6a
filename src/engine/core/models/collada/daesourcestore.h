#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/math/matrix.h"
#include "engine/core/models/collada/daeelement.h"

namespace FH50 {

/// Sees an array of a document as elements of a few components each.
template <typename Value>
struct TDaeAccessor {
  /// Whether the array reaches to that element. It does for every index below `count`.
  bool Holds(int index) const {
    const int lastComponent = components.empty() ? 0 : components.back();
    return count > 0 && index >= 0 && Start(index) + lastComponent < std::ssize(*array);
  }
  /// Of an element that the array holds. A component that is not exposed is 0 or empty.
  Value Get(int index, size_t component) const {
    return component < components.size() ? (*array)[Start(index) + components[component]] : Value();
  }
  int64_t Start(int index) const { return offset + int64_t{stride} * index; }

  const std::vector<Value>* array;
  int count;
  int offset;
  int stride;
  std::vector<int> components;  ///< Where each lies within an element, in ascending order.
};

using TDaeFloatSource = TDaeAccessor<float>;
using TDaeNameSource = TDaeAccessor<TString>;

/// Every element as a matrix in column-vector form; none unless the source exposes sixteen components.
std::vector<TMat4> ReadMatrices(const TDaeFloatSource& source);

/// The arrays and sources that a document has shown so far. Of two with one identifier, the first counts.
class TDaeSourceStore {
 public:
  explicit TDaeSourceStore(const TString& fileName) : fileName_(fileName) {}

  /// Reads the "source" children. One that is faulty is named in the log and left out; what uses it fails.
  void ReadSources(TDaeElement parent);
  /// The source that an "input" names when it is one that could not be read; empty otherwise.
  TString UnreadableSourceOf(TDaeElement input) const;

  // The source that an "input" names; null when there is none of that kind.
  const TDaeFloatSource* FloatSourceOfInput(TDaeElement input) const;
  const TDaeNameSource* NameSourceOfInput(TDaeElement input) const;

 private:
  using Array = std::variant<std::vector<float>, std::vector<int>, std::vector<TString>>;
  using Source = std::variant<TDaeFloatSource, TDaeAccessor<int>, TDaeNameSource>;

  bool ReadSource(TDaeElement source);
  template <typename Value>
  std::optional<std::vector<Value>> ParseArray(const TString& id, std::string_view text) const;
  template <typename Value>
  bool ReadArray(TDaeElement source, const char* kind);
  bool ReadAccessorSource(TDaeElement source);
  template <typename Value>
  bool ReadAccessor(const TString& id, TDaeElement element, const std::vector<Value>& array);
  template <typename Value>
  const TDaeAccessor<Value>* SourceOfInput(TDaeElement input) const;

  const TString fileName_;
  std::map<TString, Array> arrays_;
  std::map<TString, Source> sources_;
  std::set<TString> unreadable_;  ///< Arrays and sources.
  const Array* lastArray_ = nullptr;
};

}  // namespace FH50
