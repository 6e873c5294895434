// The GET in a browser: the page's own synchronous request, which keeps the call blocking. The
// browser checks certificates and host names against its own store and decides TLS versions and
// proxies itself; a page's synchronous request can have no time limit, follows redirects before
// anyone can refuse them (a redirected answer is failed afterwards), and is read whole before
// the body cap is checked.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/net/https_transfer.h"

namespace engine {
namespace {

// Fills status and body (malloc'd, bodyBytes long) or, on a failure with no answer, error.
// failure: 0 none, 1 network, 2 redirected.
// clang-format off
EM_JS(void, BrowserGet, (const char* url, int* failure, int* status, char** body, int* bodyBytes, char** error), {
  const address = UTF8ToString(url);
  const request = new XMLHttpRequest();
  try {
    request.open('GET', address, false);
    // Bytes as they came: each character of the text holds one.
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
  } catch (e) {
    HEAP32[failure >> 2] = 1;
    HEAP32[error >> 2] = allocateUTF8(String(e && e.message || e) + ' (' + address + '; a page may only read ' +
                                      'answers that allow its origin)');
    return;
  }
  HEAP32[status >> 2] = request.status;
  if (request.status === 0) {
    HEAP32[failure >> 2] = 1;
    HEAP32[error >> 2] = allocateUTF8('no answer from ' + address);
    return;
  }
  if (request.responseURL && request.responseURL !== address) {
    HEAP32[failure >> 2] = 2;
    HEAP32[error >> 2] = allocateUTF8('redirected to ' + request.responseURL);
    return;
  }
  const text = request.responseText;
  const bytes = _malloc(text.length + 1);
  for (let i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i) & 0xff;
  HEAP32[body >> 2] = bytes;
  HEAP32[bodyBytes >> 2] = text.length;
});
// clang-format on

std::string Take(char* text, std::size_t bytes) {
  std::string taken(text, bytes);
  std::free(text);
  return taken;
}

}  // namespace

HttpsResponse Transfer(const HttpsRequest& request, const std::string& url) {
  int failure = 0, status = 0, bodyBytes = 0;
  char* body = nullptr;
  char* error = nullptr;
  BrowserGet(url.c_str(), &failure, &status, &body, &bodyBytes, &error);
  if (failure == 1) return FailedResponse(HttpsFailure::Network, Take(error, std::strlen(error)));
  if (failure == 2) {
    HttpsResponse failed = FailedResponse(HttpsFailure::Status, Take(error, std::strlen(error)) + " (" + url + ")");
    failed.status = status;
    return failed;
  }
  HttpsResponse response;
  response.status = status;
  response.body = Take(body, static_cast<std::size_t>(bodyBytes));
  if (status < 200 || status > 299) {
    HttpsResponse failed = FailedResponse(HttpsFailure::Status, "status " + std::to_string(status) + " (" + url + ")");
    failed.status = status;
    return failed;
  }
  if (response.body.size() > request.maxBodyBytes)
    return FailedResponse(HttpsFailure::Body, "the body is longer than " + std::to_string(request.maxBodyBytes) + " bytes");
  return response;
}

}  // namespace engine
