#include "engine/core/base/collation.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(Collation, AnInstalledModuleDecidesOrderAndEquality) {
  const support::TempFolder folder;
  std::filesystem::copy_file(support::BuildPath("bin/test_locale_compare"), folder / "game");
  const auto run = [&folder] {
    EXPECT_EQ(std::system(("cd '" + std::string(folder.Path()) + "' && ./game > answer").c_str()), 0);
    return folder.Read("answer");
  };
  EXPECT_EQ(run(), "-1 0");
  std::filesystem::copy_file(support::BuildPath("bin/libtest_locale.so"), folder / "qmlocale.dll");
  EXPECT_EQ(run(), "1 1");
}

}  // namespace
}  // namespace FH50
