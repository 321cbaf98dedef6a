#include "host/net/http.h"

#include <curl/curl.h>

#include <memory>

#include "host/system/closer.h"

namespace host {
namespace {

constexpr long kConnectSeconds = 5;
constexpr long kSilenceSeconds = 10;
constexpr long kTotalSeconds = 60;
constexpr long kMaxRedirects = 8;
constexpr const char* kProtocols = "http,https";

struct Transfer {
  const HttpRequest& request;
  bool answerBegan = false;
  bool endedByCaller = false;
};

std::string EscapeUnsafeBytes(const std::string& url) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char byte : url) {
    if (byte > ' ' && byte <= '~') {
      escaped += static_cast<char>(byte);
    } else {
      escaped += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
  }
  return escaped;
}

size_t OnBody(char* bytes, size_t, size_t count, void* context) {
  Transfer& transfer = *static_cast<Transfer*>(context);
  transfer.answerBegan = true;
  if (transfer.request.receive && !transfer.request.receive({reinterpret_cast<const uint8_t*>(bytes), count})) {
    transfer.endedByCaller = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return count;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  Transfer& transfer = *static_cast<Transfer*>(context);
  if (transfer.request.isAbandoned && transfer.request.isAbandoned()) transfer.endedByCaller = true;
  return transfer.endedByCaller;
}

void SetLimits(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
}

}  // namespace

HttpResult Fetch(const HttpRequest& request) {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, Closer<curl_easy_cleanup>> handle(started == CURLE_OK ? curl_easy_init() : nullptr);
  if (!handle) return {HttpOutcome::kNotConnected, CURLE_FAILED_INIT};
  CURL* curl = handle.get();

  // Without this a long form waits for a "100 Continue" that old servers never send.
  const std::unique_ptr<curl_slist, Closer<curl_slist_free_all>> headers(curl_slist_append(nullptr, "Expect:"));
  if (request.noCache && headers) curl_slist_append(headers.get(), "Pragma: no-cache");

  Transfer transfer{request};
  SetLimits(curl);
  curl_easy_setopt(curl, CURLOPT_URL, EscapeUnsafeBytes(request.url).c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.form) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.form->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.form->data());
  }

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) return {};
  if (transfer.endedByCaller) return {HttpOutcome::kEndedByCaller, code};
  return {transfer.answerBegan ? HttpOutcome::kBrokenOff : HttpOutcome::kNotConnected, code};
}

}  // namespace host
