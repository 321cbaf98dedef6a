#include "host/net/portallink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace host {
namespace {

class PortalLinkTest : public testing::Test {
 protected:
  PortalLinkTest() {
    int ends[2] = {};
    socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    link_ = PortalLink::Open(Descriptor(ends[0]).Get());
    peer_ = Descriptor(ends[1]);
  }

  std::unique_ptr<PortalLink> link_;
  Descriptor peer_;
};

TEST_F(PortalLinkTest, OnlyAConnectedUnixSocketOpens) {
  const Descriptor file(open("/dev/null", O_RDONLY));
  const Descriptor unconnected(socket(AF_UNIX, SOCK_STREAM, 0));
  for (const uint64_t number : {0, 9999, file.Get(), unconnected.Get()}) EXPECT_FALSE(PortalLink::Open(number));
  EXPECT_FALSE(PortalLink::Open((uint64_t{1} << 32) + peer_.Get()));
}

TEST_F(PortalLinkTest, AMessageMayArriveInPieces) {
  const uint8_t bytes[] = {0, 4, 0, 0, 7, 0, 0, 0, 1, 2, 3, 0xFF};
  send(peer_.Get(), bytes, 5, 0);
  EXPECT_FALSE(link_->Receive());
  send(peer_.Get(), bytes + 5, 7, 0);
  EXPECT_EQ(link_->Receive(), (PortalMessage{0x400, 7, 0xFF030201}));
  EXPECT_FALSE(link_->Receive());
}

TEST_F(PortalLinkTest, ASlowPeerLosesNothingAndAGoneOneDoesNoHarm) {
  constexpr uint32_t kMoreThanTheSocketHolds = 5000;
  for (uint32_t i = 0; i < kMoreThanTheSocketHolds; ++i) ASSERT_TRUE(link_->Send({1, i, 2}));
  const auto reader = PortalLink::Open(std::exchange(peer_, Descriptor()).Get());
  for (uint32_t i = 0; i < kMoreThanTheSocketHolds; ++i) {
    link_->Receive();
    ASSERT_EQ(reader->Receive(), (PortalMessage{1, i, 2}));
  }
  link_.reset();
  EXPECT_FALSE(reader->Send({}));
  EXPECT_FALSE(reader->Receive());
}

}  // namespace
}  // namespace host
