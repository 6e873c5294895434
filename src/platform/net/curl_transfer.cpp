#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/net/https_transfer.h"

namespace engine {
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Collector {
  std::string body;
  std::size_t maxBytes = 0;
  bool overflowed = false;
};

// The reply's header lines as they come, counted against the header cap.
struct HeaderCounter {
  std::size_t bytes = 0;
  std::size_t maxBytes = 0;
  bool overflowed = false;
  // The blank line after the last header line came: what follows is the body.
  bool ended = false;
};

std::size_t CountHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& counter = *static_cast<HeaderCounter*>(user);
  const std::size_t bytes = size * count;
  counter.bytes += bytes;
  if (counter.bytes > counter.maxBytes) {
    counter.overflowed = true;
    return 0;
  }
  const std::string_view line(data, bytes);
  // An interim answer (100 Continue) is followed by the real one, with a header of its own.
  if (line.starts_with("HTTP/")) counter.ended = false;
  else if (line == "\r\n" || line == "\n") counter.ended = true;
  return bytes;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& collector = *static_cast<Collector*>(user);
  const std::size_t bytes = size * count;
  if (collector.body.size() + bytes > collector.maxBytes) {
    collector.overflowed = true;
    // Fewer bytes taken than offered makes curl stop with a write error.
    return 0;
  }
  collector.body.append(data, bytes);
  return bytes;
}

// Whether curl stopped on a header too large for it or for the cap. curl keeps one header line
// of at most CURL_MAX_HTTP_HEADER bytes and reports a longer one as out of memory, before any of
// it reaches the counter; a reply whose header has not ended is the one thing it was reading.
bool HeaderTooLarge(CURLcode code, const HeaderCounter& header) {
  return header.overflowed || (code == CURLE_OUT_OF_MEMORY && !header.ended);
}

HttpsFailure Classify(CURLcode code, bool overflowed) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpsFailure::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpsFailure::Body;
    case CURLE_WRITE_ERROR: return overflowed ? HttpsFailure::Body : HttpsFailure::Network;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED: return HttpsFailure::Tls;
    default: return HttpsFailure::Network;
  }
}

long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

HttpsResponse Transfer(const HttpsRequest& request, const std::string& url) {
  InitialiseCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return FailedResponse(HttpsFailure::Network, "the HTTP client could not start");

  Collector collector;
  collector.maxBytes = request.maxBodyBytes;
  HeaderCounter header;
  // curl refuses a longer line itself; within it the cap is ours to say.
  header.maxBytes = std::min<std::size_t>(request.maxHeaderBytes, CURL_MAX_HTTP_HEADER);
  char curlError[CURL_ERROR_SIZE] = "";

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // An empty proxy and a no-proxy list of everything: https_proxy and its kin are never read.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalSeconds));
  // Time limits without signals: the call may run on any thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collector);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CountHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &header);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "trenchcrowd");

  const CURLcode code = curl_easy_perform(curl);
  HttpsResponse response;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK && HeaderTooLarge(code, header))
    return FailedResponse(HttpsFailure::Body, "the reply's header is longer than " + std::to_string(header.maxBytes) + " bytes");
  if (code != CURLE_OK) {
    const HttpsFailure failure = Classify(code, collector.overflowed);
    if (failure == HttpsFailure::Body)
      return FailedResponse(failure, "the body is longer than " + std::to_string(request.maxBodyBytes) + " bytes");
    return FailedResponse(failure, std::string(curlError[0] ? curlError : curl_easy_strerror(code)) + " (" + url + ")");
  }
  if (response.status < 200 || response.status > 299) {
    HttpsResponse failed = FailedResponse(HttpsFailure::Status, "status " + std::to_string(response.status) + " (" + url + ")");
    failed.status = response.status;
    return failed;
  }
  response.body = std::move(collector.body);
  return response;
}

}  // namespace engine
