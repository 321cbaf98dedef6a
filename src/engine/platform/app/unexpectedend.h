#pragma once

namespace FH50 {

/// From now on a crash, and an exception that nothing catches, leave a line in the log that says how the program
/// ended. Call it again when the log moves.
void ReportUnexpectedEnds();

}  // namespace FH50
