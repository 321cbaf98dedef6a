#include "engine/core/models/collada/daesourcestore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/base/faulttally.h"
#include "engine/core/base/log.h"
#include "engine/core/models/collada/daetext.h"

namespace FH50 {
namespace {

/// Every other type has one component.
constexpr std::pair<const char*, int> kComponentCounts[] = {
    {"bool2", 2},     {"float2", 2},    {"int2", 2},      {"bool3", 3},    {"float3", 3},   {"int3", 3},
    {"bool4", 4},     {"float4", 4},    {"int4", 4},      {"float2x2", 4}, {"int2x2", 4},   {"float2x3", 6},
    {"float3x2", 6},  {"float7", 7},    {"float2x4", 8},  {"float4x2", 8}, {"float3x3", 9}, {"int3x3", 9},
    {"float3x4", 12}, {"float4x3", 12}, {"float4x4", 16}, {"int4x4", 16},
};

int ComponentCount(const TString& type) {
  const TString lowered = type.Lowered();
  for (const auto& [name, count] : kComponentCounts) {
    if (lowered == name) return count;
  }
  return 1;
}

struct Components {
  std::vector<int> exposed;
  int64_t width = 0;  ///< The values of all params, which an element's stride must leave room for.
};

/// The values of a "param" without a name are skipped.
Components ReadComponents(TDaeElement accessor) {
  Components components;
  for (const TDaeElement param : accessor.Children("param")) {
    const bool exposed = param.Attribute("name").HasText();
    for (const int64_t end = components.width + ComponentCount(param.Attribute("type")); components.width < end;
         ++components.width) {
      if (exposed) components.exposed.push_back(static_cast<int>(components.width));
    }
  }
  return components;
}

}  // namespace

std::vector<TMat4> ReadMatrices(const TDaeFloatSource& source) {
  std::array<float, 16> entries;
  std::vector<TMat4> matrices;
  if (source.components.size() < entries.size()) return matrices;
  for (int i = 0; i < source.count; ++i) {
    for (size_t entry = 0; entry < entries.size(); ++entry) entries[entry] = source.Get(i, entry);
    matrices.emplace_back(entries.data());
  }
  return matrices;
}

template <typename Value>
std::optional<std::vector<Value>> TDaeSourceStore::ParseArray(const TString& id, std::string_view text) const {
  if constexpr (std::is_same_v<Value, float>) {
    return ReadDaeFloats(text, fileName_, "<float_array> '" + id + "'");
  } else if constexpr (std::is_same_v<Value, int>) {
    return ParseInts(text);
  } else {
    return ParseNames(text);
  }
}

template <typename Value>
bool TDaeSourceStore::ReadArray(TDaeElement source, const char* kind) {
  const TDaeElement element = source.Child(kind);
  if (!element) return true;
  // Arrays without an identifier must not be taken for one another.
  const TString id = element.Id().HasText() ? element.Id() : source.Id();
  const auto [entry, isNew] = arrays_.try_emplace(id, std::vector<Value>());
  lastArray_ = &entry->second;
  if (!isNew) return !unreadable_.contains(id);

  const auto fail = [&](const char* what, const auto&... arguments) {
    unreadable_.insert(id);
    return LogDaeError(fileName_, what, arguments...);
  };
  const std::optional<int> count = element.IntAttribute("count");
  if (!count || !IsPlausibleCount(*count, element.Text())) {
    return fail("the count of array '%s' does not fit its text.", id);
  }
  std::optional<std::vector<Value>> parsed = ParseArray<Value>(id, element.Text());
  if (!parsed) {
    const char* wanted = std::is_same_v<Value, float> ? "a finite number in decimal" : "an integer";
    return fail("<%s> '%s' holds a value that is not %s.", kind, id, TFaultWords(wanted));
  }
  std::vector<Value> values = std::move(*parsed);
  // Missing numbers are taken for zeros, but nothing can stand in for a name.
  const bool lacksNames = std::is_same_v<Value, TString> && std::ssize(values) < *count;
  if (lacksNames) return fail("array '%s' has fewer names than its count.", id);
  if (std::ssize(values) != *count) {
    LogFault("Warning: Collada File %s: <%s> '%s' holds %s where its count says %d; %s", fileName_, kind, id,
             Counted(std::ssize(values), "value"), *count,
             TFaultWords(std::ssize(values) < *count ? "the rest read as 0" : "the rest are not read"));
  }
  values.resize(*count);
  entry->second = std::move(values);
  return true;
}

template <typename Value>
bool TDaeSourceStore::ReadAccessor(const TString& id, TDaeElement element, const std::vector<Value>& array) {
  for (const char* name : {"count", "offset", "stride"}) {
    if (!element.IntAttribute(name)) {
      return LogDaeError(fileName_, "the <accessor> of source '%s' has a %s that is no integer: '%s'.", id,
                         TFaultWords(name), element.Attribute(name));
    }
  }
  // Without a stride the elements follow one another; a stride of 0 would lay every element on the first.
  const Components components = ReadComponents(element);
  const int stride = element.Attribute("stride").IsEmpty() ? 1 : *element.IntAttribute("stride");
  TDaeAccessor<Value> accessor{&array, *element.IntAttribute("count"), *element.IntAttribute("offset"), stride,
                               components.exposed};
  if (accessor.stride == 0) return LogDaeError(fileName_, "the <accessor> of source '%s' has a stride of 0.", id);
  // A shorter stride would read each element's last values from the next one.
  if (accessor.stride > 0 && components.width > accessor.stride) {
    return LogDaeError(fileName_,
                       "the <accessor> of source '%s' has a stride of %d, shorter than the %d values of its params.",
                       id, accessor.stride, components.width);
  }
  if (std::min({accessor.count, accessor.offset, accessor.stride}) < 0 ||
      (accessor.count > 0 && !accessor.Holds(accessor.count - 1))) {
    return LogDaeError(fileName_, "source '%s' reaches outside its array.", id);
  }
  sources_.emplace(id, std::move(accessor));
  return true;
}

template <typename Value>
const TDaeAccessor<Value>* TDaeSourceStore::SourceOfInput(TDaeElement input) const {
  const auto found = sources_.find(input.Reference("source"));
  return input && found != sources_.end() ? std::get_if<TDaeAccessor<Value>>(&found->second) : nullptr;
}

void TDaeSourceStore::ReadSources(TDaeElement parent) {
  for (const TDaeElement source : parent.Children("source")) {
    if (!ReadSource(source)) unreadable_.insert(source.Id());
  }
}

bool TDaeSourceStore::ReadSource(TDaeElement source) {
  bool ok = ReadArray<float>(source, "float_array");
  ok &= ReadArray<int>(source, "int_array");
  ok &= ReadArray<TString>(source, "Name_array");
  ok &= ReadArray<TString>(source, "IDREF_array");
  // An array that cannot be read has been named, and its accessor has nothing to reach.
  return ok && ReadAccessorSource(source);
}

TString TDaeSourceStore::UnreadableSourceOf(TDaeElement input) const {
  const TString id = input.Reference("source");
  return input && unreadable_.contains(id) ? id : TString();
}

bool TDaeSourceStore::ReadAccessorSource(TDaeElement source) {
  const TString id = source.Id();
  const TDaeElement accessor = source.Child("technique_common").Child("accessor");
  if (!accessor || sources_.contains(id)) return true;

  const TString arrayId = accessor.Reference("source");
  const auto found = arrays_.find(arrayId);
  // Some exporters point an accessor at its own source when they mean the array inside it.
  const Array* array = found != arrays_.end() ? &found->second : arrayId == id ? lastArray_ : nullptr;
  if (unreadable_.contains(arrayId)) return false;
  if (!array) return LogDaeError(fileName_, "source '%s' names an unknown array.", id);
  return std::visit([&](const auto& values) { return ReadAccessor(id, accessor, values); }, *array);
}

const TDaeFloatSource* TDaeSourceStore::FloatSourceOfInput(TDaeElement input) const {
  return SourceOfInput<float>(input);
}

const TDaeNameSource* TDaeSourceStore::NameSourceOfInput(TDaeElement input) const {
  return SourceOfInput<TString>(input);
}

}  // namespace FH50
