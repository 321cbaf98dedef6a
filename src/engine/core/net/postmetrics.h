#pragma once

// The exchanges with the metrics server that the setting "site" names. Each blocks until it is over.

namespace FH50 {

/// Whether the server's last answer, "user:postsettings.xml", forbids uploads today.
bool IsPostMetricsDisabled();

/// Whether metrics may be posted: the setting "postmetrics" is on and the server has not forbidden it. With `request`,
/// and only if they may so far, asks the server afresh.
bool PostSettings(bool request);

/// Posts the first 64 KiB of "user:metrics.txt" with the game's identity, if there is anything in it.
void PostExitMetrics();

}  // namespace FH50
