#include "engine/core/net/simplehttp.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/base/log.h"
#include "engine/core/base/threads/thread.h"
#include "engine/core/files/file.h"
#include "host/net/http.h"

namespace FH50 {
namespace {

constexpr char kAgentName[] = "rodad";
constexpr std::string_view kEncodedCharacters = " \"#$%&+,/:;<=>?@[\\]^`{|}";

bool IsSecure(const host::HttpRequest& request) { return request.url.starts_with("https:"); }

const char* ConnectionErrorFormat(const host::HttpRequest& request) {
  if (IsSecure(request)) return "Error creating connection (HTTPS) %d";
  return request.form ? "Error creating connection (POST) %d" : "Error creating connection (InternetOpenUrl) %d";
}

/// The threads of requests that were abandoned while they ran. Each ends soon after, as its transfer notices; they are
/// joined as they are found finished, and all of them before the program ends.
class TAbandonedWorkers {
 public:
  ~TAbandonedWorkers() { JoinAll(); }

  void Add(std::thread worker, std::function<bool()> isFinished) {
    const std::lock_guard lock(mutex_);
    std::erase_if(workers_, [](TWorker& kept) {
      if (!kept.isFinished()) return false;
      kept.thread.join();
      return true;
    });
    workers_.push_back({std::move(worker), std::move(isFinished)});
  }

  void JoinAll() {
    std::vector<TWorker> workers;
    {
      const std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (TWorker& worker : workers) worker.thread.join();
  }

 private:
  struct TWorker {
    std::thread thread;
    std::function<bool()> isFinished;
  };

  std::mutex mutex_;
  std::vector<TWorker> workers_;
};

TAbandonedWorkers& AbandonedWorkers() {
  static TAbandonedWorkers workers;
  return workers;
}

}  // namespace

/// Shared by the owner and the worker thread; whichever lets go last frees it.
struct TSimpleHttp::TSimpleHttpRequest {
  THttpStatus Perform();
  bool Receive(TByteSpan bytes);

  host::HttpRequest request;
  TString outputName;
  TFile output;
  /// The worker's until the status says that it is done.
  std::string reply;
  std::atomic<bool> abandoned = false;
  std::atomic<THttpStatus> status = THttpStatus::kRunning;
};

THttpStatus TSimpleHttp::TSimpleHttpRequest::Perform() {
  bool stored = true;
  request.receive = [&](TByteSpan bytes) { return !abandoned && (stored = Receive(bytes)); };
  request.isAbandoned = [this] { return abandoned.load(); };
  const host::HttpResult result = host::Fetch(request);

  const bool complete = result.outcome == host::HttpOutcome::kComplete;
  // An answer without a body still replaces the file.
  if (complete && !abandoned) stored = Receive({});
  if (result.outcome == host::HttpOutcome::kNotConnected) LogFormat(ConnectionErrorFormat(request), result.error);
  if (!output.Close() || !stored) return THttpStatus::kFileError;
  return complete ? THttpStatus::kDone : THttpStatus::kFailed;
}

bool TSimpleHttp::TSimpleHttpRequest::Receive(TByteSpan bytes) {
  if (outputName.IsEmpty()) {
    reply += AsText(bytes);
    return true;
  }
  // Opened only now, so that a server that cannot be reached leaves the old file as it is.
  return (output.IsOpen() || output.Open(outputName, TFileMode::kWrite)) && output.WriteAll(bytes);
}

TString UrlEncode(const TString& text) {
  std::string encoded;
  for (const char byte : text.View()) {
    if (kEncodedCharacters.find(byte) == std::string_view::npos) {
      encoded += byte;
    } else {
      encoded += TString::FormatPrintf("%%%02X", byte).View();
    }
  }
  return encoded;
}

TSimpleHttp::~TSimpleHttp() { Abandon(); }

void TSimpleHttp::Begin(const TString& url, THttpMethod method, const TString& outputFile) {
  Abandon();
  url_ = url;
  method_ = method;
  outputFile_ = outputFile;
  form_ = {};
  firstParameter_ = true;
}

void TSimpleHttp::AddParameter(const TString& name, const TString& value) {
  const TString parameter = name + "=" + UrlEncode(value);
  if (method_ == THttpMethod::kPost) {
    form_ += (firstParameter_ ? "" : "&") + parameter;
  } else {
    url_ += (firstParameter_ ? "?" : "&") + parameter;
  }
  firstParameter_ = false;
}

void TSimpleHttp::Send(THttpCache cache) {
  Abandon();
  request_ = std::make_shared<TSimpleHttpRequest>();
  request_->outputName = outputFile_;
  host::HttpRequest& request = request_->request;
  request.url = url_.Str();
  request.userAgent = kAgentName;
  if (method_ == THttpMethod::kPost) request.form = form_.CStr();
  request.noCache = cache == THttpCache::kNoStore || request.form || IsSecure(request);

  worker_ = std::thread([record = request_] {
    AssignThreadIndex();
    record->status = record->Perform();
  });
}

THttpStatus TSimpleHttp::GetStatus() const { return request_ ? request_->status.load() : THttpStatus::kFailed; }

TString TSimpleHttp::GetReply() const { return GetStatus() == THttpStatus::kDone ? request_->reply : ""; }

void TSimpleHttp::Abandon() {
  if (!request_) return;
  request_->abandoned = true;
  if (GetStatus() == THttpStatus::kRunning) {
    AbandonedWorkers().Add(std::move(worker_), [record = request_] { return record->status != THttpStatus::kRunning; });
  } else {
    worker_.join();  // It has only to let go of the request.
  }
  request_.reset();
}

void WaitForAbandonedRequests() { AbandonedWorkers().JoinAll(); }

}  // namespace FH50
