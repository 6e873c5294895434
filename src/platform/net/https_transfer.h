#pragma once
#include <string>

#include "platform/net/https_get.h"

namespace engine {

// The GET itself, on the platform's HTTP client, for a request already checked to be a plain
// host and target; url is the two joined.
HttpsResponse Transfer(const HttpsRequest& request, const std::string& url);

// A response that failed in the given way.
HttpsResponse FailedResponse(HttpsFailure failure, std::string error);

}  // namespace engine
