#include "host/system/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "host/system/paths.h"

namespace host {
namespace {

Descriptor NewSocket() { return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)); }

std::optional<sockaddr_un> AddressOf(const std::string& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  path.copy(address.sun_path, path.size());
  return address;
}

/// The connection is the whole message.
void Knock(const sockaddr_un& address) {
  const Descriptor caller = NewSocket();
  connect(caller.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

Descriptor Listen(const sockaddr_un& address) {
  constexpr int kBacklog = 8;
  // An earlier run leaves its socket behind.
  unlink(address.sun_path);
  Descriptor listener = NewSocket();
  const bool listening = bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                         listen(listener.Get(), kBacklog) == 0;
  return listening ? std::move(listener) : Descriptor();
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::string& name) {
  std::unique_ptr<SingleInstance> claim(new SingleInstance);
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return claim;

  const std::string stem = folder + "/game-" + std::to_string(std::hash<std::string>()(name));
  const std::optional<sockaddr_un> address = AddressOf(stem + ".socket");
  claim->lock_ =
      Descriptor(open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
  if (flock(claim->lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return claim;
    if (address) Knock(*address);
    return nullptr;
  }
  if (address) claim->listener_ = Listen(*address);
  return claim;
}

bool SingleInstance::TakeRaiseRequest() {
  bool asked = false;
  while (listener_ && Descriptor(accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC))) asked = true;
  return asked;
}

}  // namespace host
