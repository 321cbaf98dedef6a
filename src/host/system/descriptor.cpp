#include "host/system/descriptor.h"

#include <unistd.h>

namespace host {

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

}  // namespace host
