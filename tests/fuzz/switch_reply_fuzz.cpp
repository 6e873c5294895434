// A reply of the switch service; the reader answers with an error text, never an exception, and a
// rate it keeps is a finite number.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "services/http_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<tc::HttpRes> reply = tc::HttpRes::Parse(fuzz::Text(data, size), error);
  if (reply && !std::isfinite(reply->data.rate)) std::abort();
  if (reply) static_cast<void>(reply->ToJson().dump());
  return 0;
}
