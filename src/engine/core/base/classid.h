#pragma once

#include <memory>

namespace FH50 {

/// What is known about a class at run time.
struct TClassInfo {
  const char* name;
  const TClassInfo* base;
};

/// Unique to a class and constant for the run; every class has its own as `ClassId()`.
using TClassId = const TClassInfo*;

/// The root of the classes with run-time identity. Each descendant opens with `FH50_CLASS`:
///
///     class TButton : public TWindow {
///      public:
///       FH50_CLASS(TButton, TWindow);
class TObject {
 public:
  virtual ~TObject() = default;

  static TClassId ClassId() { return nullptr; }
  /// The identifier of the object's real class.
  virtual TClassId GetClassId() const = 0;
  const char* GetClassName() const { return GetClassId()->name; }

  /// Whether the object itself is of that class or of one derived from it.
  bool IsInstanceOf(TClassId id) const {
    for (TClassId own = GetClassId(); own; own = own->base) {
      if (own == id) return true;
    }
    return false;
  }

  /// As `IsInstanceOf`, but an object that stands for another overrides this to ask that one too.
  virtual bool IsKindOf(TClassId id) const { return IsInstanceOf(id); }
};

/// The object as a `T`; null when it is null or of another class.
template <typename T>
T* ClassCast(TObject* object) {
  return object && object->IsInstanceOf(T::ClassId()) ? static_cast<T*>(object) : nullptr;
}

template <typename T>
const T* ClassCast(const TObject* object) {
  return ClassCast<T>(const_cast<TObject*>(object));
}

template <typename T, typename From>
std::shared_ptr<T> ClassCast(const std::shared_ptr<From>& object) {
  T* cast = ClassCast<T>(object.get());
  return cast ? std::shared_ptr<T>(object, cast) : nullptr;
}

}  // namespace FH50

/// Gives a descendant of `TObject` its name and identifier. Goes in the public section.
#define FH50_CLASS(Class, Base)                                      \
  ::FH50::TClassId GetClassId() const override { return ClassId(); } \
  static ::FH50::TClassId ClassId() {                                \
    static const ::FH50::TClassInfo info{#Class, Base::ClassId()};   \
    return &info;                                                    \
  }                                                                  \
  static_assert(true)
