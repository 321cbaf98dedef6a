#include "support/httpserver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdlib>
#include <sstream>

namespace support {
namespace {

bool ReceiveMore(int connection, std::string& text) {
  char bytes[4096];
  const ssize_t count = recv(connection, bytes, sizeof bytes, 0);
  if (count > 0) text.append(bytes, count);
  return count > 0;
}

size_t ContentLength(const std::string& headers) {
  constexpr std::string_view kName = "Content-Length: ";
  const size_t at = headers.find(kName);
  return at == std::string::npos ? 0 : std::stoul(headers.substr(at + kName.size()));
}

}  // namespace

HttpServer::HttpServer(Handler handler)
    : handler_(std::move(handler)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  setenv("no_proxy", "127.0.0.1", 1);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* general = reinterpret_cast<sockaddr*>(&address);
  EXPECT_TRUE(bind(listener_.Get(), general, size) == 0 && listen(listener_.Get(), SOMAXCONN) == 0 &&
              getsockname(listener_.Get(), general, &size) == 0);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] {
    while (const host::Descriptor connection{accept(listener_.Get(), nullptr, nullptr)}) Serve(connection.Get());
  });
}

HttpServer::~HttpServer() {
  shutdown(listener_.Get(), SHUT_RDWR);
  thread_.join();
}

std::string HttpServer::Answer(const std::string& body, int status, const std::string& headers) {
  return "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void HttpServer::Serve(int connection) {
  constexpr std::string_view kBlankLine = "\r\n\r\n";
  std::string text;
  while (text.find(kBlankLine) == std::string::npos) {
    if (!ReceiveMore(connection, text)) return;
  }
  const size_t headersStart = text.find('\n') + 1;
  const size_t bodyStart = text.find(kBlankLine) + kBlankLine.size();

  Request request;
  std::istringstream(text) >> request.method >> request.target;
  request.headers = text.substr(headersStart, bodyStart - headersStart);
  request.body = text.substr(bodyStart);
  while (request.body.size() < ContentLength(request.headers)) {
    if (!ReceiveMore(connection, request.body)) return;
  }
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  const std::string answer = handler_(request);
  send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace support
