#include "host/net/portallink.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>

namespace host {
namespace {

constexpr size_t kWordSize = 4;
constexpr size_t kMessageSize = 3 * kWordSize;
constexpr size_t kMaxBacklog = 1 << 20;

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (size_t i = 0; i < kWordSize; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t word = 0;
  for (size_t i = 0; i < kWordSize; ++i) word |= uint32_t{bytes[index * kWordSize + i]} << (8 * i);
  return word;
}

bool IsConnectedUnixSocket(int descriptor) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  return getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && peer.ss_family == AF_UNIX;
}

}  // namespace

std::unique_ptr<PortalLink> PortalLink::Open(uint64_t descriptor) {
  if (descriptor == 0 || descriptor > INT_MAX) return nullptr;
  const int inherited = static_cast<int>(descriptor);
  if (!IsConnectedUnixSocket(inherited)) return nullptr;
  // A browser that the game starts must not get the line.
  fcntl(inherited, F_SETFD, FD_CLOEXEC);
  Descriptor socket(fcntl(inherited, F_DUPFD_CLOEXEC, 0));
  return socket ? std::unique_ptr<PortalLink>(new PortalLink(std::move(socket))) : nullptr;
}

bool PortalLink::Send(const PortalMessage& message) {
  if (!Flush() || outgoing_.size() >= kMaxBacklog) return false;
  for (const uint32_t word : {message.message, message.first, message.second}) AppendWord(outgoing_, word);
  return Flush();
}

std::optional<PortalMessage> PortalLink::Receive() {
  Flush();
  uint8_t bytes[kMessageSize];
  const ssize_t count = recv(socket_.Get(), bytes, kMessageSize - incoming_.size(), MSG_DONTWAIT);
  if (count > 0) incoming_.insert(incoming_.end(), bytes, bytes + count);
  if (incoming_.size() < kMessageSize) return std::nullopt;

  const PortalMessage message{WordAt(incoming_, 0), WordAt(incoming_, 1), WordAt(incoming_, 2)};
  incoming_.clear();
  return message;
}

bool PortalLink::Flush() {
  while (!outgoing_.empty()) {
    // One message a call, so that a packet socket keeps them apart.
    const size_t rest = (outgoing_.size() - 1) % kMessageSize + 1;
    const ssize_t sent = send(socket_.Get(), outgoing_.data(), rest, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EINTR) return true;
      outgoing_.clear();
      return false;
    }
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
  }
  return true;
}

}  // namespace host
