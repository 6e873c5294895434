#include "platform/net/https_get.h"

#include <algorithm>

#include "platform/net/https_transfer.h"

namespace engine {
namespace {

// Spaces and control characters, line breaks among them, could break up the request line, and "#"
// starts a fragment, which is not sent. Bytes outside ASCII have to arrive percent-encoded.
bool IsPlainTarget(const std::string& target) {
  return !target.empty() && target.front() == '/' &&
         std::none_of(target.begin(), target.end(), [](unsigned char c) { return c <= ' ' || c == '#' || c >= 0x7f; });
}

}  // namespace

HttpsResponse FailedResponse(HttpsFailure failure, std::string error) {
  HttpsResponse response;
  response.failure = failure;
  response.error = std::move(error);
  return response;
}

const char* FailureName(HttpsFailure failure) {
  switch (failure) {
    case HttpsFailure::None: return "none";
    case HttpsFailure::Network: return "network";
    case HttpsFailure::Timeout: return "timeout";
    case HttpsFailure::Tls: return "tls";
    case HttpsFailure::Status: return "status";
    case HttpsFailure::Body: return "body";
  }
  return "network";
}

// Anything else in a host setting (a user part, a path, a query, spaces) would let the setting
// change what is asked of whom.
bool IsPlainHost(const std::string& host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
}

HttpsResponse HttpsGet(const HttpsRequest& request) {
  if (!IsPlainHost(request.host))
    return FailedResponse(HttpsFailure::Network, "not a host name: \"" + request.host + "\"");
  if (!IsPlainTarget(request.target))
    return FailedResponse(HttpsFailure::Network, "not a path and query: \"" + request.target + "\"");
  return Transfer(request, "https://" + request.host + request.target);
}

}  // namespace engine
