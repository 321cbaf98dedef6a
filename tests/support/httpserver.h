#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/system/descriptor.h"

namespace support {

/// A real HTTP server on loopback, on a thread of its own.
class HttpServer {
 public:
  struct Request {
    std::string method;
    /// The path and query as they were sent.
    std::string target;
    /// The header lines.
    std::string headers;
    std::string body;
  };

  /// Runs on the server's thread and gives the whole answer as it goes on the wire; see `Answer`.
  using Handler = std::function<std::string(const Request&)>;

  explicit HttpServer(Handler handler);
  ~HttpServer();

  /// A well-formed answer. `headers` are further lines, each ended by CR LF.
  static std::string Answer(const std::string& body, int status = 200, const std::string& headers = "");

  /// "127.0.0.1:<port>".
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& target = "") const { return "http://" + Address() + target; }
  /// Those received so far, in order.
  std::vector<Request> Requests() const;

 private:
  void Serve(int connection);

  Handler handler_;
  host::Descriptor listener_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace support
