// The argument of a native ad report, as the ad manager decodes it.
#include <string>

#include "ads/call_back_info.h"
#include "fuzz_input.h"
#include "platform/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!tc::CallBackInfo::Decode(fuzz::Text(data, size), error)) static_cast<void>(engine::JsonText(error));
  return 0;
}
