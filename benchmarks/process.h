#pragma once

#include <string>

namespace bench {

/// The most memory that this process has held so far, in MiB.
double PeakMebibytes();
/// The same for a run of the floor's program. A child inherits its parent's peak, so ask before anything is loaded.
double PeakMebibytesOfFloor();
/// The same for a run of one of the rows of this program.
double PeakMebibytesOfRow(const std::string& name);
/// What this process has allocated and not freed.
double AllocatedMebibytes();

}  // namespace bench
