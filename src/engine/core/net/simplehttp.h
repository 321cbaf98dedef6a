#pragma once

#include <memory>
#include <thread>

#include "engine/core/base/string.h"

namespace FH50 {

/// Writes the blank and `"#$%&+,/:;<=>?@[\]^`{|}` as "%XX". Everything else stays as it is.
TString UrlEncode(const TString& text);

enum class THttpMethod { kGet, kPost };
enum class THttpCache { kAllow = 0, kNoStore = 1 };

enum class THttpStatus {
  kRunning = 0,
  kDone = 1,  ///< A whole answer arrived, even if it is an error page.
  kFailed = 2,
  kFileError = 3,  ///< The output file could not be written.
};

/// One HTTP request at a time, on a thread of its own: `Begin`, `AddParameter`, `Send`, then poll `GetStatus`.
class TSimpleHttp {
 public:
  TSimpleHttp() = default;
  TSimpleHttp(const TSimpleHttp&) = delete;
  TSimpleHttp& operator=(const TSimpleHttp&) = delete;
  /// Abandons a running request without waiting for it, as `Begin` and `Send` do; `WaitForAbandonedRequests` does.
  ~TSimpleHttp();

  /// The answer goes to `outputFile`, a virtual name; without one it is kept in memory.
  void Begin(const TString& url, THttpMethod method, const TString& outputFile = {});
  /// Goes into the URL of a GET or the form of a POST. Only the value is encoded.
  void AddParameter(const TString& name, const TString& value);
  void Send(THttpCache cache);

  /// `kFailed` when nothing has been sent.
  THttpStatus GetStatus() const;
  /// The answer of a finished request that has no output file.
  TString GetReply() const;

 private:
  struct TSimpleHttpRequest;

  void Abandon();

  TString url_;
  TString outputFile_;
  TString form_;
  THttpMethod method_ = THttpMethod::kGet;
  bool firstParameter_ = true;
  std::shared_ptr<TSimpleHttpRequest> request_;
  std::thread worker_;
};

/// Returns once the threads of all abandoned requests have ended, which takes them a moment after they are abandoned.
/// The program calls it before it takes down the file system and the log, which a transfer may still write through,
/// and again before it ends.
void WaitForAbandonedRequests();

}  // namespace FH50
