#include "engine/platform/graphics/deviceerror.h"

#include <string>
#include <string_view>

#include "engine/core/base/log.h"
#include "engine/platform/app/platform.h"

namespace FH50 {

bool CheckDeviceCall(host::Result result, const char* file, int line) {
  if (host::Succeeded(result)) return true;
  if (result == host::Result::kOutOfVideoMemory) TPlatform::OnOutOfVideoMemory();

  std::string_view unit = file;
  unit.remove_prefix(unit.rfind('/') + 1);
  unit = unit.substr(0, unit.find('.'));
  const auto code = static_cast<uint32_t>(result);
  LogMessage(FormatDxError(GetDxErrorText(code), code, std::string(unit).c_str(), line));
  return false;
}

}  // namespace FH50
