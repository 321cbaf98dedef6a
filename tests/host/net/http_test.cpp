#include "host/net/http.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include "support/httpserver.h"

namespace host {
namespace {

using support::HttpServer;
using testing::HasSubstr;

struct Fetched {
  HttpOutcome outcome;
  std::string body;
};

Fetched FetchAll(HttpRequest request) {
  std::string body;
  request.receive = [&body](std::span<const uint8_t> piece) {
    EXPECT_LE(piece.size(), 32768u);
    body.append(piece.begin(), piece.end());
    return true;
  };
  const HttpOutcome outcome = Fetch(request).outcome;
  return {outcome, body};
}

TEST(Http, GetEscapesItsAddressFollowsRedirectsAndTakesAnyStatus) {
  const std::string page(100000, 'p');
  const HttpServer server([&](const HttpServer::Request& request) {
    return request.target == "/moved" ? HttpServer::Answer(page, 404)
                                      : HttpServer::Answer("x", 302, "Location: /moved\r\n");
  });
  const Fetched fetched =
      FetchAll({.url = server.Url("/s?game=Trail Zoë\r\n&a=%41"), .userAgent = "agent", .noCache = true});
  EXPECT_EQ(fetched.outcome, HttpOutcome::kComplete);
  EXPECT_EQ(fetched.body, page);

  const HttpServer::Request first = server.Requests().at(0);
  EXPECT_EQ(first.method + first.target, "GET/s?game=Trail%20Zo%C3%AB%0D%0A&a=%41");
  EXPECT_THAT(first.headers, AllOf(HasSubstr("User-Agent: agent"), HasSubstr("Pragma: no-cache")));
}

TEST(Http, PostSendsAForm) {
  const HttpServer server(
      [](const HttpServer::Request& request) { return HttpServer::Answer(request.method + request.body); });
  for (const std::string& form : {std::string(), "a=1&b=" + std::string(70000, 'x')}) {
    EXPECT_EQ(FetchAll({.url = server.Url("/"), .form = form}).body, "POST" + form);
    EXPECT_THAT(server.Requests().back().headers, HasSubstr("Content-Type: application/x-www-form-urlencoded"));
  }
}

TEST(Http, FailuresAreToldApartAndLocalFilesAreOutOfReach) {
  const HttpServer server([](const HttpServer::Request& request) {
    if (request.target == "/local") return HttpServer::Answer("", 302, "Location: file:///etc/passwd\r\n");
    std::string answer = HttpServer::Answer("whole answer");
    return answer.substr(0, answer.size() - 3);
  });
  EXPECT_EQ(FetchAll({.url = server.Url("/cut")}).outcome, HttpOutcome::kBrokenOff);
  for (const std::string& url :
       {server.Url("/local"), std::string("file:///etc/passwd"), std::string("http://127.0.0.1:1/")}) {
    const Fetched fetched = FetchAll({.url = url});
    EXPECT_EQ(fetched.outcome, HttpOutcome::kNotConnected) << url;
    EXPECT_EQ(fetched.body, "");
  }
  EXPECT_EQ(Fetch({.url = server.Url("/"), .receive = [](auto) { return false; }}).outcome,
            HttpOutcome::kEndedByCaller);
}

TEST(Http, ARequestCanBeAbandonedWhileTheServerIsSilent) {
  std::atomic<bool> arrived = false;
  std::promise<void> release;
  const HttpServer server([&](const HttpServer::Request&) {
    arrived = true;
    release.get_future().wait();
    return HttpServer::Answer("late");
  });
  EXPECT_EQ(FetchAll({.url = server.Url("/"), .isAbandoned = [&] { return arrived.load(); }}).outcome,
            HttpOutcome::kEndedByCaller);
  release.set_value();
}

}  // namespace
}  // namespace host
