#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "engine/core/assets/assetmanager.h"
#include "engine/core/math/matrix.h"
#include "engine/core/models/containers/containerfile.h"
#include "support/rendertest.h"

namespace FH50 {

inline void PrintTo(const TVec4& v, std::ostream* out) { *out << v.x << ", " << v.y << ", " << v.z << ", " << v.w; }
inline void PrintTo(const TVec3& v, std::ostream* out) { *out << v.x << ", " << v.y << ", " << v.z; }

MATCHER_P(IsNear, expected, "") { return (arg - expected).Length() < 1e-3f; }

/// A running engine.
class ModelTest : public support::RenderTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  std::shared_ptr<TContainerFile> Load(const std::string& name, const std::string& bytes) {
    WriteAsset(name, bytes);
    return TContainerFile::Get(name, true);
  }
};

}  // namespace FH50
