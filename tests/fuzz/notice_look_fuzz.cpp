// A notice panel's look; the reader answers with an error text, never an exception, and every
// margin it keeps can be negated.
#include <cstdlib>
#include <limits>
#include <string>

#include "fuzz_input.h"
#include "services/mox_panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<tc::MOXPanelConfig> look = tc::MOXPanelConfig::Parse(fuzz::Text(data, size), error);
  if (!look) return 0;
  for (const std::int32_t margin : {look->top, look->bottom, look->right, look->left})
    if (margin == std::numeric_limits<std::int32_t>::min()) std::abort();
  return 0;
}
