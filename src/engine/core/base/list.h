#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace FH50 {

/// A list whose holder need not know how it is stored; see `TQmLinkList` and `TQmVectorList`. It works with range-for.
/// Iterators live on the heap and step through virtual calls, so this is for short collections, not for hot loops.
/// An operation that an implementation does not offer answers false and changes nothing.
template <typename T>
class TQmList {
 public:
  /// A position in one implementation.
  class TIteratorData {
   public:
    virtual ~TIteratorData() = default;
    virtual std::unique_ptr<TIteratorData> Clone() const = 0;
    virtual T* Get() const = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    /// Both must belong to the same list and run in the same direction.
    virtual bool Equals(const TIteratorData& other) const = 0;
  };

  template <typename Element>
  class TIterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Element*;
    using reference = Element&;

    TIterator() = default;
    explicit TIterator(std::unique_ptr<TIteratorData> data) : data_(std::move(data)) {}
    TIterator(const TIterator& other) : data_(other.data_ ? other.data_->Clone() : nullptr) {}
    TIterator(TIterator&&) noexcept = default;
    TIterator& operator=(TIterator other) {
      data_ = std::move(other.data_);
      return *this;
    }

    Element& operator*() const { return *data_->Get(); }
    Element* operator->() const { return data_->Get(); }
    TIterator& operator++() {
      data_->Next();
      return *this;
    }
    TIterator& operator--() {
      data_->Previous();
      return *this;
    }
    bool operator==(const TIterator& other) const { return data_->Equals(*other.data_); }
    const TIteratorData& Data() const { return *data_; }

   private:
    std::unique_ptr<TIteratorData> data_;
  };

  using Iterator = TIterator<T>;
  using ConstIterator = TIterator<const T>;

  virtual ~TQmList() = default;

  Iterator begin() { return Iterator(IteratorAt(Place::kBegin)); }
  Iterator end() { return Iterator(IteratorAt(Place::kEnd)); }
  Iterator rbegin() { return Iterator(IteratorAt(Place::kReverseBegin)); }
  Iterator rend() { return Iterator(IteratorAt(Place::kReverseEnd)); }
  ConstIterator begin() const { return ConstIterator(IteratorAt(Place::kBegin)); }
  ConstIterator end() const { return ConstIterator(IteratorAt(Place::kEnd)); }
  ConstIterator rbegin() const { return ConstIterator(IteratorAt(Place::kReverseBegin)); }
  ConstIterator rend() const { return ConstIterator(IteratorAt(Place::kReverseEnd)); }

  // The list must not be empty.
  T& Front() { return *begin(); }
  T& Back() { return *rbegin(); }
  const T& Front() const { return *begin(); }
  const T& Back() const { return *rbegin(); }

  virtual int Size() const = 0;
  bool IsEmpty() const { return Size() == 0; }
  virtual bool IsRandomAccess() const = 0;

  virtual bool PushBack(const T& value) = 0;
  virtual bool PushFront(const T& value) = 0;
  virtual bool PopBack() = 0;
  virtual bool PopFront() = 0;
  /// Takes a forward iterator of this list.
  virtual bool Insert(const Iterator& before, const T& value) = 0;
  /// Takes a forward iterator of this list, which is of no use afterwards.
  virtual bool Erase(const Iterator& position) = 0;
  virtual bool Clear() = 0;
  /// Stable, ascending.
  virtual bool Sort() = 0;

  /// `other` must be another list.
  bool Append(const TQmList& other) {
    for (const T& value : other) {
      if (!PushBack(value)) return false;
    }
    return true;
  }

 protected:
  enum class Place { kBegin, kEnd, kReverseBegin, kReverseEnd };

  virtual std::unique_ptr<TIteratorData> IteratorAt(Place place) const = 0;
};

/// What the two implementations share: a `TQmList` over a standard container.
template <typename T, typename Container>
class TQmContainerList : public TQmList<T> {
 public:
  using typename TQmList<T>::Iterator;

  int Size() const override { return static_cast<int>(items_.size()); }
  /// For a hot loop: the elements, to be walked without allocation or virtual calls.
  const Container& Items() const { return items_; }

  bool PushBack(const T& value) override {
    items_.push_back(value);
    return true;
  }
  bool PopBack() override {
    if (!items_.empty()) items_.pop_back();
    return true;
  }
  bool Insert(const Iterator& before, const T& value) override {
    items_.insert(PositionOf(before), value);
    return true;
  }
  bool Erase(const Iterator& position) override {
    items_.erase(PositionOf(position));
    return true;
  }
  bool Clear() override {
    items_.clear();
    return true;
  }

 protected:
  using typename TQmList<T>::Place;
  using typename TQmList<T>::TIteratorData;

  template <typename Position>
  struct Cursor final : TIteratorData {
    explicit Cursor(Position start) : position(start) {}
    std::unique_ptr<TIteratorData> Clone() const override { return CursorAt(position); }
    // Only a mutable list hands out an iterator that lets the element be changed.
    T* Get() const override { return const_cast<T*>(&*position); }
    void Next() override { ++position; }
    void Previous() override { --position; }
    bool Equals(const TIteratorData& other) const override {
      return position == static_cast<const Cursor&>(other).position;
    }

    Position position;
  };

  template <typename Position>
  static std::unique_ptr<TIteratorData> CursorAt(Position position) {
    return std::unique_ptr<TIteratorData>(new Cursor<Position>(position));
  }

  static typename Container::const_iterator PositionOf(const Iterator& iterator) {
    return static_cast<const Cursor<typename Container::const_iterator>&>(iterator.Data()).position;
  }

  std::unique_ptr<TIteratorData> IteratorAt(Place place) const override {
    if (place == Place::kBegin) return CursorAt(items_.cbegin());
    if (place == Place::kEnd) return CursorAt(items_.cend());
    return CursorAt(place == Place::kReverseBegin ? items_.crbegin() : items_.crend());
  }

  Container items_;
};

/// A doubly linked list: iterators stay valid while other elements come and go. `Less` is the order of `Sort`.
template <typename T, typename Less = std::less<>>
class TQmLinkList : public TQmContainerList<T, std::list<T>> {
 public:
  bool IsRandomAccess() const override { return false; }

  bool PushFront(const T& value) override {
    this->items_.push_front(value);
    return true;
  }
  bool PopFront() override {
    if (!this->items_.empty()) this->items_.pop_front();
    return true;
  }
  bool Sort() override {
    constexpr bool kOrdered = std::is_invocable_v<Less, const T&, const T&>;
    if constexpr (kOrdered) this->items_.sort(Less());
    return kOrdered;
  }

  /// Erases every element equal to `value`.
  void Remove(const T& value) { this->items_.remove(value); }
};

/// A contiguous list: any change invalidates its iterators. It cannot sort, nor push or pop at the front.
template <typename T>
class TQmVectorList : public TQmContainerList<T, std::vector<T>> {
 public:
  using typename TQmList<T>::Iterator;

  bool IsRandomAccess() const override { return true; }
  bool PushFront(const T&) override { return false; }
  bool PopFront() override { return false; }
  bool Sort() override { return false; }

  T& operator[](int index) { return this->items_[index]; }
  const T& operator[](int index) const { return this->items_[index]; }

  /// The iterator at an index; `end()` for an index outside the list.
  Iterator At(int index) {
    if (index < 0 || index >= this->Size()) return this->end();
    return Iterator(this->CursorAt(this->items_.cbegin() + index));
  }
};

}  // namespace FH50
