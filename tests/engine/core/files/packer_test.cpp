#include <gmock/gmock.h>

#include "packer/output.h"
#include "support/faultydisk.h"
#include "support/tempfolder.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

TEST(Packer, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  using Fault = support::FaultyDisk::Fault;
  const support::TempFolder folder;
  const std::string pack = (folder / "a.qmp").string();
  folder.Write("a.qmp", "old");
  support::FaultyDisk disk;
  const struct {
    Fault fault;
    const char* reason;
  } faults[] = {
      {Fault::kWrite, "the disk took 3 of 9 bytes (No space left on device)"},
      {Fault::kSync, "not all of it reached the disk (Input/output error)"},
      {Fault::kClose, "not all of it reached the disk (Input/output error)"},
      {Fault::kOpenForWriting, "no new file can be made beside it (Permission denied)"},
      {Fault::kRename, "it cannot take the place of the old file (Permission denied)"},
  };
  for (const auto& [fault, reason] : faults) {
    SCOPED_TRACE(reason);
    disk.Fail(fault, "a.qmp", 3);
    std::string why;
    EXPECT_FALSE(WriteInPlace(pack, "new bytes", why));
    EXPECT_THAT(why, HasSubstr(reason));
    EXPECT_EQ(folder.Read("a.qmp"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "no draft is left";
  }
  disk.Heal();
  std::string why;
  EXPECT_TRUE(WriteInPlace(pack, "new bytes", why));
  EXPECT_EQ(folder.Read("a.qmp"), "new bytes");
}

}  // namespace
}  // namespace packer
