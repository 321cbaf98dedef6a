#include "engine/core/base/bytereader.h"

#include <gtest/gtest.h>

namespace FH50 {
namespace {

TEST(ByteReader, ReadsLittleEndianAndFailsForGoodAtTheEnd) {
  const TBytes bytes = {0xFE, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 'o', 'k', 1, 2, 3};
  TByteReader reader(bytes);
  EXPECT_EQ(reader.ReadI16(), -2);
  EXPECT_EQ(reader.ReadFloat(), 1.5f);
  EXPECT_EQ(reader.ReadText(2), "ok");
  EXPECT_TRUE(reader.Holds(3));
  EXPECT_FALSE(reader.Holds(SIZE_MAX / 2 + 1, 2));

  EXPECT_EQ(reader.ReadU32(), 0u);
  reader.Seek(0);
  EXPECT_EQ(reader.ReadU8(), 0);
  EXPECT_FALSE(reader.Ok());
}

}  // namespace
}  // namespace FH50
