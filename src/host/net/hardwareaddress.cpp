#include "host/net/hardwareaddress.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "host/system/closer.h"
#include "host/system/disk.h"

namespace host {

std::optional<HardwareAddress> FirstHardwareAddress() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return std::nullopt;
  const std::unique_ptr<ifaddrs, Closer<freeifaddrs>> list(first);

  std::map<std::pair<bool, std::string>, HardwareAddress> ordered;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    HardwareAddress address{};
    if (link->sll_halen < address.size()) continue;
    std::copy_n(link->sll_addr, address.size(), address.begin());
    if (address == HardwareAddress{}) continue;

    const std::string name = entry->ifa_name;
    const bool isVirtual = !IsFolder("/sys/class/net/" + name + "/device");
    ordered[{isVirtual, name}] = address;
  }
  if (ordered.empty()) return std::nullopt;
  return ordered.begin()->second;
}

}  // namespace host
