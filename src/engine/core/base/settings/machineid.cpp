#include "engine/core/base/settings/machineid.h"

#include <algorithm>

#include "host/net/hardwareaddress.h"
#include "host/system/machine.h"

namespace FH50 {
namespace {

constexpr int kLowBits = 5;
/// The 32 characters from here on run through the capitals to '_'.
constexpr char kFirstOfLow = '@';
constexpr char kFirstOfHigh = 'A';

}  // namespace

TString MachineIdentifierOf(const std::array<uint8_t, 6>& address) {
  const std::array<uint8_t, 8> source = {address[0], address[1], address[2], address[3],
                                         address[4], address[5], address[3], address[4]};
  TString identifier;
  for (size_t i = 0; i < source.size(); ++i) {
    const unsigned mixed = source[i] ^ source[(i + 1) % source.size()];
    identifier.AppendChar(kFirstOfLow + mixed % (1 << kLowBits));
    identifier.AppendChar(static_cast<char32_t>(kFirstOfHigh + (mixed >> kLowBits) + 2 * i));
  }
  return identifier;
}

TString GetMachineIdentifier() {
  if (const auto address = host::FirstHardwareAddress()) return MachineIdentifierOf(*address);
  host::HardwareAddress random;
  std::copy_n(host::NewGuid().begin(), random.size(), random.begin());
  return MachineIdentifierOf(random);
}

}  // namespace FH50
