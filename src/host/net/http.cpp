#include "host/net/http.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/system/sharedlibrary.h"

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

/// The functions of libcurl that are used. The library brings two dozen others with it, which the dynamic linker would
/// otherwise load and search at every start, before the first frame; so it is opened with the first transfer.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) setopt = nullptr;
  decltype(&curl_easy_perform) perform = nullptr;
  decltype(&curl_easy_cleanup) cleanup = nullptr;
  decltype(&curl_slist_append) append = nullptr;
  decltype(&curl_slist_free_all) freeList = nullptr;
};

/// Null, with a line on standard error, if the library is missing or does not start.
const Curl* OpenCurl() {
  static Curl curl;
  static const bool opened = [] {
    const auto bind = [](const SharedLibrary& library) {
      return library.Bind(curl.globalInit, "curl_global_init") && library.Bind(curl.easyInit, "curl_easy_init") &&
             library.Bind(curl.setopt, "curl_easy_setopt") && library.Bind(curl.perform, "curl_easy_perform") &&
             library.Bind(curl.cleanup, "curl_easy_cleanup") && library.Bind(curl.append, "curl_slist_append") &&
             library.Bind(curl.freeList, "curl_slist_free_all");
    };
    std::string error;
    if (!SharedLibrary::OpenInstalled("libcurl.so.4", bind, error)) {
      std::fprintf(stderr, "Transfers are unavailable: %s\n", error.c_str());
      return false;
    }
    if (const CURLcode code = curl.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      std::fprintf(stderr, "Transfers are unavailable: libcurl did not start (error %d).\n", static_cast<int>(code));
      return false;
    }
    return true;
  }();
  return opened ? &curl : nullptr;
}

void SetLimits(const Curl& library, CURL* curl) {
  library.setopt(curl, CURLOPT_NOSIGNAL, 1L);
  library.setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
  library.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  library.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  library.setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  library.setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  library.setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  library.setopt(curl, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  library.setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
}

}  // namespace

HttpResult Fetch(const HttpRequest& request) {
  const Curl* const library = OpenCurl();
  const auto closeHandle = [library](CURL* curl) { library->cleanup(curl); };
  const std::unique_ptr<CURL, decltype(closeHandle)> handle(library ? library->easyInit() : nullptr, closeHandle);
  if (!handle) return {HttpOutcome::kNotConnected, CURLE_FAILED_INIT};
  CURL* curl = handle.get();

  // Without this a long form waits for a "100 Continue" that old servers never send.
  const auto freeList = [library](curl_slist* list) { library->freeList(list); };
  const std::unique_ptr<curl_slist, decltype(freeList)> headers(library->append(nullptr, "Expect:"), freeList);
  if (request.noCache && headers) library->append(headers.get(), "Pragma: no-cache");

  Transfer transfer{request};
  SetLimits(*library, curl);
  library->setopt(curl, CURLOPT_URL, EscapeUnsafeBytes(request.url).c_str());
  library->setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  library->setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  library->setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  library->setopt(curl, CURLOPT_WRITEDATA, &transfer);
  library->setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  library->setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  library->setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.form) {
    library->setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.form->size()));
    library->setopt(curl, CURLOPT_POSTFIELDS, request.form->data());
  }

  const CURLcode code = library->perform(curl);
  if (code == CURLE_OK) return {};
  if (transfer.endedByCaller) return {HttpOutcome::kEndedByCaller, code};
  return {transfer.answerBegan ? HttpOutcome::kBrokenOff : HttpOutcome::kNotConnected, code};
}

}  // namespace host
