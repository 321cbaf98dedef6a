#include "engine/core/base/list.h"

#include <gtest/gtest.h>

namespace FH50 {
namespace {

using Values = std::vector<int>;

Values Forwards(const TQmList<int>& list) { return {list.begin(), list.end()}; }

TEST(List, BothKindsEditAndIterateAlike) {
  TQmLinkList<int> linked;
  TQmVectorList<int> contiguous;
  for (TQmList<int>* list : std::initializer_list<TQmList<int>*>{&linked, &contiguous}) {
    EXPECT_TRUE(list->PopBack() && list->IsEmpty() && list->rbegin() == list->rend());
    for (const int value : {1, 2, 3}) list->PushBack(value);
    list->Insert(list->begin(), 9);
    list->Insert(list->end(), 5);
    list->Erase(std::next(list->begin(), 2));
    EXPECT_EQ(Forwards(*list), (Values{9, 1, 3, 5}));
    EXPECT_EQ(Values(list->rbegin(), list->rend()), (Values{5, 3, 1, 9}));
    list->PopBack();
    list->Back() += list->Front();
  }
  linked.Append(contiguous);
  EXPECT_EQ(Forwards(linked), (Values{9, 1, 12, 9, 1, 12}));

  EXPECT_TRUE(linked.PopFront() && linked.PushFront(7) && linked.Sort());
  EXPECT_EQ(Forwards(linked), (Values{1, 1, 7, 9, 12, 12}));
  EXPECT_FALSE(contiguous.PopFront() || contiguous.PushFront(7) || contiguous.Sort());
  EXPECT_EQ(Forwards(contiguous), (Values{9, 1, 12}));
  EXPECT_EQ(*contiguous.At(2), 12);
  EXPECT_TRUE(contiguous.At(3) == contiguous.end());
}

TEST(List, SortIsStableUnderItsOwnOrder) {
  struct ByTens {
    bool operator()(int a, int b) const { return a / 10 < b / 10; }
  };
  TQmLinkList<int, ByTens> list;
  for (const int value : {39, 10, 31, 20}) list.PushBack(value);
  list.Sort();
  EXPECT_EQ(Forwards(list), (Values{10, 20, 39, 31}));
}

}  // namespace
}  // namespace FH50
