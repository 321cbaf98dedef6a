#include "engine/core/base/classid.h"

#include <gtest/gtest.h>

namespace FH50 {
namespace {

struct TShape : TObject {
  FH50_CLASS(TShape, TObject);
};

struct TCircle : TShape {
  FH50_CLASS(TCircle, TShape);
};

struct TCircleProxy : TShape {
  FH50_CLASS(TCircleProxy, TShape);
  bool IsKindOf(TClassId id) const override { return IsInstanceOf(id) || TCircle().IsKindOf(id); }
};

TEST(ClassIdentity, CastsFollowTheRealClass) {
  const std::shared_ptr<TShape> circle = std::make_shared<TCircle>();
  EXPECT_STREQ(circle->GetClassName(), "TCircle");
  EXPECT_TRUE(circle->IsKindOf(TShape::ClassId()));
  EXPECT_EQ(ClassCast<TCircle>(circle), circle);
  EXPECT_EQ(ClassCast<TCircleProxy>(circle), nullptr);
  EXPECT_EQ(ClassCast<TCircle>(std::shared_ptr<TShape>()), nullptr);

  TCircleProxy proxy;
  EXPECT_TRUE(proxy.IsKindOf(TCircle::ClassId()));
  EXPECT_EQ(ClassCast<TCircle>(&proxy), nullptr);
}

}  // namespace
}  // namespace FH50
