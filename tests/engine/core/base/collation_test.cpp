#include "engine/core/base/collation.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

namespace FH50 {
namespace {

TEST(Collation, TheModuleBesideTheProgramComesBeforeOneInTheAssets) {
  const support::TempFolder folder;
  const std::string program = folder / "game";
  EXPECT_EQ(TDllCollateHandler::Create(program), nullptr);

  folder.Write("assets/qmlocale.dll", support::ReadFile(support::BuildPath("bin/libtest_locale.so")));
  const auto handler = TDllCollateHandler::Create(program);
  ASSERT_NE(handler, nullptr);
  EXPECT_GT(handler->Compare("B", "a"), 0);
  EXPECT_EQ(handler->Compare("A", "a"), 0);

  folder.Write("qmlocale.dll", support::ReadFile(support::BuildPath("bin/libtest_locale_misnamed.so")));
  EXPECT_EQ(TDllCollateHandler::Create(program), nullptr);
}

}  // namespace
}  // namespace FH50
