#include "engine/platform/app/unexpectedend.h"

#include <gmock/gmock.h>

#include <csignal>
#include <vector>

#include "engine/core/base/log.h"
#include "support/tempfolder.h"

namespace FH50 {
namespace {

TEST(UnexpectedEnd, AnExceptionThatNothingCatchesIsLogged) {
  const support::TempFolder folder;
  EXPECT_EXIT(
      {
        SetLogFile(folder.Path().c_str());
        ReportUnexpectedEnds();
        []() noexcept { return std::vector<int>(6).at(6); }();
      },
      testing::KilledBySignal(SIGABRT), "The game crashed on SIGABRT");
  const std::string log = folder.Read("logfile.txt");
  EXPECT_THAT(log,
              testing::HasSubstr("ERROR: The game ends on an exception that nothing caught: vector::_M_range_check"));
  EXPECT_THAT(log, testing::EndsWith("ERROR: The game crashed on SIGABRT.\r\n"));
}

}  // namespace
}  // namespace FH50
