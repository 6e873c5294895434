#pragma once
#include <cstddef>
#include <string>

namespace engine {

// One blocking HTTPS GET. The peer's certificate and host name are always checked (against the
// system's CA store, or the CA file when one is named), TLS is 1.2 or later, no proxy is used
// whatever the environment says, redirects are not followed, and both time limits and both caps
// (header and body) hold, because the call stands the calling thread still.
// In a browser the browser's request does the work: certificates are checked against its own
// store (the CA file is not used), TLS versions, proxies and header limits are its own, the time
// limits do not hold, a redirect is followed and then failed, and the body is read whole before
// the cap fails it; the server must allow the page's origin (CORS).
struct HttpsRequest {
  // Host name or address, with an optional ":port".
  std::string host;
  // The path and query, starting with "/", sent as they are.
  std::string target = "/";
  // A PEM file of trusted CA certificates; empty: the system's store.
  std::string caFile;
  // Seconds allowed to connect (TLS handshake included), and for the whole exchange.
  double connectSeconds = 3.0;
  double totalSeconds = 5.0;
  // Bodies longer than this fail.
  std::size_t maxBodyBytes = 64 * 1024;
  // Headers longer than this, status line included, fail. At most the HTTP client's own limit
  // for one header line, 100 KiB.
  std::size_t maxHeaderBytes = 32 * 1024;
};

// Why a request failed.
enum class HttpsFailure {
  None,
  Network,  // no connection, unknown host, connection lost, a malformed address
  Timeout,  // a time limit ran out
  Tls,      // the handshake failed or the peer's certificate or host name did not check out
  Status,   // the server answered with a status other than 2xx (a redirect included)
  Body,     // the reply was longer than a cap: its body, or its header
};

// The lower-case name of a failure ("network", "timeout", "tls", "status", "body"; "none").
const char* FailureName(HttpsFailure failure);

struct HttpsResponse {
  HttpsFailure failure = HttpsFailure::None;
  // What went wrong, in words, when the request failed.
  std::string error;
  // The HTTP status, when one arrived.
  long status = 0;
  std::string body;

  bool ok() const { return failure == HttpsFailure::None; }
};

// Whether the text is a host name or address with an optional ":port" and nothing else.
bool IsPlainHost(const std::string& host);

// Performs the request on the calling thread and returns when it has the whole body or failed.
HttpsResponse HttpsGet(const HttpsRequest& request);

}  // namespace engine
