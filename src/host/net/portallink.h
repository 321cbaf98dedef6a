#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/system/descriptor.h"

namespace host {

/// On the wire: three little-endian 32-bit words, in this order.
struct PortalMessage {
  uint32_t message = 0;
  uint32_t first = 0;
  uint32_t second = 0;

  bool operator==(const PortalMessage&) const = default;
};

/// The line to a program that embeds the game: a connected Unix socket that this process inherited from it. No call
/// blocks, and a peer that has gone does no harm.
class PortalLink {
 public:
  /// Null unless `descriptor` is above 0 and is a connected Unix socket. The link works on its own duplicate.
  static std::unique_ptr<PortalLink> Open(uint64_t descriptor);

  /// What the socket cannot take now goes out, in order, with a later `Send` or `Receive`. False when the peer has
  /// gone or has long stopped reading.
  bool Send(const PortalMessage& message);
  /// The next whole message, if one has arrived.
  std::optional<PortalMessage> Receive();

 private:
  explicit PortalLink(Descriptor socket) : socket_(std::move(socket)) {}
  bool Flush();

  Descriptor socket_;
  std::vector<uint8_t> outgoing_;
  std::vector<uint8_t> incoming_;
};

}  // namespace host
