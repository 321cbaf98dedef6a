#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace host {

struct HttpRequest {
  /// "http:" or "https:". Blanks, control and non-ASCII bytes are percent-encoded on the way out.
  std::string url;
  /// When present the request is a POST of this URL-encoded form; otherwise it is a GET.
  std::optional<std::string> form;
  std::string userAgent;
  /// Asks proxies for a fresh answer.
  bool noCache = false;
  /// Takes the answer's body in pieces of at most 32 KiB. Returning false ends the transfer.
  std::function<bool(std::span<const uint8_t>)> receive;
  /// Asked several times a second, if set. Returning true ends the transfer.
  std::function<bool()> isAbandoned;
};

enum class HttpOutcome {
  kComplete,       ///< The whole answer arrived, whatever its status code.
  kNotConnected,   ///< Nothing arrived: a bad address, no server, or a certificate that fails its check.
  kBrokenOff,      ///< The answer began and did not end.
  kEndedByCaller,  ///< Through `receive` or `isAbandoned`.
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::kComplete;
  /// The transport's error number, for the log; 0 when complete.
  int error = 0;
};

/// Runs one request on the calling thread, following redirects. A server that is unreachable or falls silent ends it
/// within seconds.
HttpResult Fetch(const HttpRequest& request);

}  // namespace host
