#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "engine/core/base/settings/settings.h"
#include "engine/core/base/threads/semaphore.h"
#include "engine/core/net/postmetrics.h"
#include "engine/core/net/simplehttp.h"
#include "host/system/clock.h"
#include "support/filefixture.h"
#include "support/httpserver.h"
#include "support/steppedclock.h"

namespace FH50 {
namespace {

using support::HttpServer;
using testing::HasSubstr;

size_t CountThreads() {
  const std::filesystem::directory_iterator threads("/proc/self/task");
  return std::distance(begin(threads), end(threads));
}

std::string Ban(const std::string& until) { return "<any><disablepostmetrics until='" + until + "'/></any>"; }

class Http : public support::FileFixture {
 protected:
  THttpStatus Exchange() {
    http.Send(THttpCache::kNoStore);
    while (http.GetStatus() == THttpStatus::kRunning) clock.Sleep(1);
    return http.GetStatus();
  }

  void AnswerWith(const std::string& wire) {
    const std::lock_guard lock(mutex_);
    answer_ = wire;
  }

 private:
  std::mutex mutex_;
  std::string answer_ = HttpServer::Answer("fine");

 protected:
  support::SteppedClock clock;
  HttpServer server{[this](const HttpServer::Request&) {
    const std::lock_guard lock(mutex_);
    return answer_;
  }};
  TSimpleHttp http;
};

TEST(UrlEncoding, TouchesOnlyItsOwnCharacters) {
  EXPECT_EQ(UrlEncode(" \"#$%&+,/:;<=>?@[\\]^`{|}"),
            "%20%22%23%24%25%26%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D");
  EXPECT_EQ(UrlEncode("aZ9~!*'()-._\né"), "aZ9~!*'()-._\né");
}

TEST_F(Http, ParametersGoIntoTheUrlOrTheForm) {
  EXPECT_EQ(http.GetStatus(), THttpStatus::kFailed);
  for (const THttpMethod method : {THttpMethod::kGet, THttpMethod::kPost}) {
    http.Begin(server.Url("/p"), method);
    http.AddParameter("a", "1");
    http.AddParameter("b", "x y");
    EXPECT_EQ(Exchange(), THttpStatus::kDone);
    EXPECT_EQ(http.GetReply(), "fine");
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method + requests[0].target, "GET/p?a=1&b=x%20y");
  EXPECT_EQ(requests[1].method + requests[1].target + " " + requests[1].body, "POST/p a=1&b=x%20y");
  EXPECT_THAT(requests[1].headers, HasSubstr("application/x-www-form-urlencoded"));
}

TEST_F(Http, AnyWholeAnswerReplacesTheOutputFile) {
  http.Begin(server.Url(), THttpMethod::kGet, "user:new/answer");
  for (const std::string& body : {std::string(100000, 'x'), std::string()}) {
    AnswerWith(HttpServer::Answer(body, 404));
    EXPECT_EQ(Exchange(), THttpStatus::kDone);
    EXPECT_EQ(folder.Read("user/new/answer"), body);
  }
}

TEST_F(Http, FailuresHaveTheirStatus) {
  http.Begin(server.Url(), THttpMethod::kGet, "nowhere");
  EXPECT_EQ(Exchange(), THttpStatus::kFileError);

  AnswerWith("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
  http.Begin(server.Url(), THttpMethod::kGet, "user:answer");
  EXPECT_EQ(Exchange(), THttpStatus::kFailed);

  http.Begin("http://127.0.0.1:1/", THttpMethod::kPost, "user:answer");
  EXPECT_EQ(Exchange(), THttpStatus::kFailed);
  EXPECT_EQ(folder.Read("user/answer"), "half");
  EXPECT_THAT(Log(), HasSubstr("Error creating connection (POST) "));
}

TEST_F(Http, AnAbandonedRequestHoldsUpNeitherANewOneNorTheEnd) {
  TQmSemaphore arrived;
  TQmSemaphore mayAnswer;
  const HttpServer slow([&](const HttpServer::Request&) {
    arrived.Release();
    mayAnswer.Acquire();
    return HttpServer::Answer("late");
  });
  http.Begin(slow.Url(), THttpMethod::kGet);
  http.Send(THttpCache::kAllow);
  arrived.Acquire();
  const size_t threads = CountThreads();
  http.Begin(server.Url(), THttpMethod::kGet);
  EXPECT_EQ(Exchange(), THttpStatus::kDone);
  EXPECT_EQ(http.GetReply(), "fine");

  http.Begin(server.Url(), THttpMethod::kGet);  // Lets go of the finished one.
  WaitForAbandonedRequests();
  EXPECT_EQ(CountThreads(), threads - 1) << "the abandoned request's thread is still there";
  mayAnswer.Release();
}

class Metrics : public Http {
 protected:
  Metrics() {
    SetSetting("postmetrics", "1");
    SetSetting("site", server.Address());
  }
};

TEST_F(Metrics, TheExitExchangesFollowTheServersContract) {
  SetSetting("gamename", "Trail Warden 2");
  SetSetting("qmgamehandle", "tw2");
  SetSetting("version", "1.0.0.1");
  SetSetting("portalname", "web");
  SetSetting("computerid", "A[B");
  folder.Write("user/metrics.txt", "a=" + std::string(70000, 'x'));
  ASSERT_TRUE(PostSettings(true));
  PostExitMetrics();

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method + requests[0].target, "GET/servlet/postSettings?game=Trail%20Warden%202");
  EXPECT_EQ(requests[1].method + requests[1].target, "POST/servlet/exitStats");
  EXPECT_EQ(requests[1].body,
            "game=tw2&game_version=1.0.0.1&game_variant=windows&portalname=web&guid=A%5BB&game_data=a%3D" +
                std::string(65534, 'x'));
  EXPECT_THAT(Log(), HasSubstr("PostMetrics{ game = 'tw2', game_version = '1.0.0.1', game_variant = 'windows', "
                               "portalname = 'web', guid = 'A[B' }"));
}

TEST_F(Metrics, NothingIsSentUnasked) {
  EXPECT_TRUE(PostSettings(false));
  folder.Write("user/metrics.txt", "");
  PostExitMetrics();
  SetSetting("postmetrics", "0");
  EXPECT_FALSE(PostSettings(true));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Metrics, ABanForGoodAlsoStopsLaterRequests) {
  AnswerWith(HttpServer::Answer(Ban("-1")));
  EXPECT_FALSE(PostSettings(true));
  EXPECT_FALSE(PostSettings(true));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(Metrics, ADatedBanEndsOnItsDay) {
  const int today = std::stoi(host::FormatLocalTime("%Y%m%d"));
  for (const auto& [answer, disabled] : {std::pair{Ban(std::to_string(today + 1)), true},
                                         {Ban(std::to_string(today)), false},
                                         {Ban("soon"), false},
                                         {"<any/>", false},
                                         {"Not found", false}}) {
    folder.Write("user/postsettings.xml", answer);
    EXPECT_EQ(IsPostMetricsDisabled(), disabled) << answer;
  }
}

}  // namespace
}  // namespace FH50
